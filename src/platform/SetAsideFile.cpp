/*
 * A take() reserves a free name by creating an empty file and renames the original over it,
 * remembering both absolute paths. A caller then ends with either putBack(), which renames in the
 * other direction, or discard(), which unlinks the set-aside file.
 */
#include "platform/SetAsideFile.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

AppError accessError(const QString& path, int err) {
    return AppError::fileAccess(path, QString::fromLocal8Bit(strerror(err)));
}

}  // namespace

std::optional<SetAsideFile> SetAsideFile::take(const QString& path, AppError* error) {
    const QFileInfo info(path);
    // A name of its own in the same folder, so that the move is one rename.
    QByteArray aside =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) +
        ".aside.XXXXXX";
    // mkstemp fills in the X's in place and creates the file, so no other process can claim the
    // name before the rename replaces it.
    const int fd = mkstemp(aside.data());
    if (fd < 0) {
        *error = accessError(path, errno);
        return std::nullopt;
    }
    ::close(fd);
    if (std::rename(QFile::encodeName(info.absoluteFilePath()).constData(), aside.constData()) !=
        0) {
        *error = accessError(path, errno);
        ::unlink(aside.constData());
        return std::nullopt;
    }
    SetAsideFile taken;
    taken.original_ = info.absoluteFilePath();
    taken.aside_ = QFile::decodeName(aside);
    return taken;
}

// Rename replaces a file that meanwhile appeared under the original name.
std::optional<AppError> SetAsideFile::putBack() const {
    if (std::rename(QFile::encodeName(aside_).constData(),
                    QFile::encodeName(original_).constData()) != 0)
        return accessError(aside_, errno);
    return std::nullopt;
}

void SetAsideFile::discard() const {
    ::unlink(QFile::encodeName(aside_).constData());
}

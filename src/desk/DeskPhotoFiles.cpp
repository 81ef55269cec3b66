/*
 * Finds and deletes photo files; remove takes its path from regularFile, so the same check covers
 * both.
 */
#include "desk/DeskPhotoFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/Paths.h"

QString DeskPhotoFiles::regularFile(const QString& folder, const QString& name, AppError* error) {
    const QString path = Paths::findPath(folder, name);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // isFile follows links, so a link to a picture would pass without the first test.
    if (info.isSymLink() || !info.isFile()) {
        *error = AppError::fileAccess(path, QStringLiteral("not a photo file"));
        return {};
    }
    return path;
}

std::optional<AppError> DeskPhotoFiles::remove(const QString& folder, const QString& name) {
    AppError error;
    const QString path = regularFile(folder, name, &error);
    if (path.isEmpty()) {
        // An empty path has two meanings: an error number marks a refused entry, zero a missing
        // one.
        if (error.number != 0)
            return error;
        return AppError::fileNotFound(QDir(folder).filePath(name));
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return AppError::fileAccess(path, QString::fromLocal8Bit(strerror(errno)));
    return std::nullopt;
}

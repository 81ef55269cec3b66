#include "reports/ProgramBackup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reports/ConnectSteps.h"
#include "store/ConnectModule.h"

namespace {

QString systemError(int err) {
    return QString::fromLocal8Bit(strerror(err));
}

// The absolute path that `path` names, links and ".." resolved as the system resolves them,
// also where its end does not exist yet (that part is taken as written).
QString resolved(const QString& path) {
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    // The path is walked part by part, so ".." applies to where a link leads: with /srv/link
    // pointing to /data/x, /srv/link/../b becomes /data/b and not /srv/b.
    QString current = QStringLiteral("/");
    bool existing = true;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = QFileInfo(current).path();
            continue;
        }
        const QString next = current == QLatin1String("/") ? u'/' + part : current + u'/' + part;
        if (existing && QFileInfo::exists(next)) {
            current = QFileInfo(next).canonicalFilePath();
        } else {
            existing = false;
            current = next;
        }
    }
    return current;
}

bool sameOrInside(const QString& path, const QString& folder) {
    // The added slash keeps /opt/app2 from counting as inside /opt/app. The root already ends in
    // one, and "//" would match nothing.
    return path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + u'/');
}

// isDir() follows links, so a link to a folder needs the second test. It then counts as a file and
// is replaced, not entered.
bool isRealFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// Hidden entries are included so that the copy is complete, and System also brings in links whose
// target is gone.
QFileInfoList entriesOf(const QString& folder) {
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::optional<AppError> copyFile(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return AppError::fileAccess(from, systemError(errno));
    // O_EXCL makes an existing target an error, so nothing is overwritten here; replacing is left
    // to moveInto().
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        // Saved first, since close() may change errno.
        const int err = errno;
        ::close(in);
        return AppError::writeFailed(to, systemError(err));
    }
    std::optional<AppError> error;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = AppError::fileAccess(from, systemError(errno));
            break;
        }
        if (got == 0)
            break;
        // Every byte is checked: a full disk or a size limit must not pass as a copy.
        for (ssize_t done = 0; done < got && !error;) {
            const ssize_t n = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (n < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes sets no errno and is reported as EIO, since retrying it could
            // loop for ever.
            if (n <= 0)
                error = AppError::writeFailed(to, systemError(n < 0 ? errno : EIO));
            else
                done += n;
        }
        if (error)
            break;
    }
    ::close(in);
    if (!error && ::fsync(out) != 0)
        error = AppError::writeFailed(to, systemError(errno));
    // close() stands first in the condition so that the descriptor is released even after an
    // error. Its own failure counts only when none came before.
    if (::close(out) != 0 && !error)
        error = AppError::writeFailed(to, systemError(errno));
    return error;
}

// The tree below `from` into the existing folder `to`: folders owner-only, files owner-only,
// links as links (a link is not followed out of the program folder).
std::optional<AppError> copyTree(const QString& from, const QString& to) {
    for (const QFileInfo& entry : entriesOf(from)) {
        const QString target = to + u'/' + entry.fileName();
        // Links come first because isDir() would follow one and copy what it points to.
        if (entry.isSymLink()) {
            char buffer[4096];
            // readlink() adds no terminator, hence the byte held back. The link's text is copied
            // unchanged, so a relative link is then read from its new place.
            const ssize_t length = ::readlink(QFile::encodeName(entry.filePath()).constData(),
                                              buffer, sizeof buffer - 1);
            if (length < 0)
                return AppError::fileAccess(entry.filePath(), systemError(errno));
            buffer[length] = '\0';
            if (::symlink(buffer, QFile::encodeName(target).constData()) != 0)
                return AppError::writeFailed(target, systemError(errno));
        } else if (entry.isDir()) {
            if (::mkdir(QFile::encodeName(target).constData(), 0700) != 0)
                return AppError::writeFailed(target, systemError(errno));
            if (auto error = copyTree(entry.filePath(), target))
                return error;
        } else if (auto error = copyFile(entry.filePath(), target)) {
            return error;
        }
    }
    return std::nullopt;
}

// A folder of the copy meets a file of the target, or the other way round: renaming one over
// the other would fail half way.
std::optional<AppError> findConflict(const QString& copy, const QString& target) {
    for (const QFileInfo& entry : entriesOf(copy)) {
        const QString there = target + u'/' + entry.fileName();
        const QFileInfo existing(there);
        // exists() follows links, so a link without a target needs the second test to be noticed.
        if (!existing.exists() && !existing.isSymLink())
            continue;
        const bool folder = isRealFolder(entry.filePath());
        if (folder != isRealFolder(there))
            return AppError::fileAccess(
                there, folder ? QStringLiteral("a file stands where the backup has a folder")
                              : QStringLiteral("a folder stands where the backup has a file"));
        if (folder) {
            if (auto error = findConflict(entry.filePath(), there))
                return error;
        }
    }
    return std::nullopt;
}

// Merges folders present on both sides and renames everything else, which replaces a namesake in
// one step. A clash of file and folder must have been ruled out by findConflict() first. The
// merged folders stay behind in the copy until copy() removes it.
std::optional<AppError> moveInto(const QString& copy, const QString& target) {
    for (const QFileInfo& entry : entriesOf(copy)) {
        const QString there = target + u'/' + entry.fileName();
        if (isRealFolder(entry.filePath()) && isRealFolder(there)) {
            if (auto error = moveInto(entry.filePath(), there))
                return error;
            continue;
        }
        if (::rename(QFile::encodeName(entry.filePath()).constData(),
                     QFile::encodeName(there).constData()) != 0)
            return AppError::writeFailed(there, systemError(errno));
    }
    return std::nullopt;
}

}  // namespace

QString ProgramBackup::target(const QString& boxText) {
    return trimBlanks(boxText);
}

// With the program in /opt/app, "/mnt/usb/" gives /mnt/usb/app, while "/mnt/usb/bk" is taken as it
// is.
QString ProgramBackup::destination(const QString& target) {
    if (target.endsWith(u'/'))
        return target + QFileInfo(Paths::programFolder()).fileName();
    return target;
}

ProgramBackup::Refusal ProgramBackup::check(const QString& target) {
    if (target.isEmpty())
        return Refusal::NoFolder;
    const QString program = resolved(Paths::programFolder());
    // Both forms are needed: with the program in /opt/app the target "/opt/" lies outside it, but
    // its destination /opt/app is the program folder itself.
    if (sameOrInside(resolved(target), program) ||
        sameOrInside(resolved(destination(target)), program))
        return Refusal::SameFolder;
    return Refusal::None;
}

std::optional<AppError> ProgramBackup::copy(const QString& target) {
    const QString source = resolved(Paths::programFolder());
    const QString destination = resolved(ProgramBackup::destination(target));
    const QFileInfo existing(destination);
    if (existing.exists() && !existing.isDir())
        return AppError::fileAccess(destination, QStringLiteral("it is not a folder"));

    // Beside the destination, so that moving the copy into place is a rename.
    const QString parent = QFileInfo(destination).path();
    if (!Paths::ensureFolder(parent))
        return AppError::pathNotFound(parent);
    QByteArray temp =
        QFile::encodeName(parent + QStringLiteral("/.") + QFileInfo(destination).fileName() +
                          QStringLiteral(".backup-XXXXXX"));
    // mkdtemp() replaces the six X in place, so temp holds the real name from here on, for
    // instance /mnt/usb/.app.backup- and six characters.
    if (!mkdtemp(temp.data()))
        return AppError::writeFailed(destination, systemError(errno));
    const QString copyFolder = QFile::decodeName(temp);

    std::optional<AppError> error = copyTree(source, copyFolder);
    if (!error) {
        if (!existing.exists()) {
            if (::rename(temp.constData(), QFile::encodeName(destination).constData()) != 0)
                error = AppError::writeFailed(destination, systemError(errno));
        } else {
            error = findConflict(copyFolder, destination);
            if (!error)
                error = moveInto(copyFolder, destination);
        }
    }
    // After a whole rename the temporary folder is gone. A merge or an error leaves it, so it is
    // cleared here for both.
    if (QFileInfo::exists(copyFolder))
        QDir(copyFolder).removeRecursively();
    return error;
}

void ProgramBackup::run(const QString& boxText) {
    const QString folder = target(boxText);
    switch (check(folder)) {
        case Refusal::NoFolder:
            Dialogs::message(QStringLiteral("백업 받을 폴더를 선택 후 작업 하십시요."));
            return;
        case Refusal::SameFolder:
            Dialogs::message(QStringLiteral(
                "백업 받을 폴더가 현재 폴더와 같습니다.\n다시 선택 후 작업 하십시요."));
            return;
        case Refusal::None:
            break;
    }
    if (Dialogs::message(folder + QStringLiteral("폴더에 현재 프로젝트를 백업하시겠습니까?"),
                         MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ConnectModule::closeConnections();
    const std::optional<AppError> error = copy(folder);
    QGuiApplication::restoreOverrideCursor();
    if (error) {
        // The program goes on with its connections, whatever the copy left undone.
        ConnectSteps::DBConnect();
        Dialogs::message(numberedText(*error, 1));
        return;
    }
    Dialogs::message(QStringLiteral("백업 작업이 완료되었습니다."));
    ConnectSteps::DBConnect();
}

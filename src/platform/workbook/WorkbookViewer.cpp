/*
 * Makes names for new workbooks in a folder kept to the current user, has them written there, and
 * opens them in the desktop's program or through a handler set in its place. writeAndShow runs the
 * whole path: newPath, which first checks the folder through privateFolder, then the caller's
 * fill, the writer's commit, and show.
 */
#include "platform/workbook/WorkbookViewer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookWriter.h"

namespace {

WorkbookViewer::Handler& handler() {
    static WorkbookViewer::Handler instance;
    return instance;
}

}  // namespace

std::optional<QString> WorkbookViewer::privateFolder(AppError* error) {
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                               .filePath(QStringLiteral("carddesk-%1").arg(getuid()));
    const QByteArray name = QFile::encodeName(folder);
    auto fail = [&](const QString& reason) -> std::optional<QString> {
        if (error)
            *error = AppError::fileAccess(folder, reason);
        return std::nullopt;
    };
    // A folder that already exists is no failure here, but nothing is known of it yet; the checks
    // below decide whether it is used.
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    struct stat info {};
    // lstat does not follow a symbolic link, so a link under this name fails the folder test below
    // instead of leading elsewhere.
    if (::lstat(name.constData(), &info) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return fail(QStringLiteral("not a folder of this user"));
    // Only a folder this user owns gets here; if group or others have any right to it, it is
    // narrowed to owner-only.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(name.constData(), S_IRWXU) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    return folder;
}

namespace {

QString randomPart() {
    static const char16_t letters[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    // Each character is one of 26 letters and 10 digits, so 8 of them give 36^8, about 2.8 million
    // million, names per stem.
    for (int i = 0; i < 8; ++i)
        part += QChar(letters[QRandomGenerator::global()->bounded(36)]);
    return part;
}

}  // namespace

std::optional<QString> WorkbookViewer::newPath(const QString& stem, AppError* error) {
    const std::optional<QString> folder = privateFolder(error);
    if (!folder)
        return std::nullopt;
    QString safeStem = stem;
    // A slash would make part of the stem a folder: "a/b" becomes "a_b".
    safeStem.replace(u'/', u'_');
    for (;;) {
        const QString path =
            QDir(*folder).filePath(safeStem + u'-' + randomPart() + QStringLiteral(".xlsx"));
        // The name is only looked up, not reserved; no file is made here.
        if (!QFile::exists(path))
            return path;
    }
}

bool WorkbookViewer::show(const QString& path, AppError* error) {
    const bool opened =
        handler() ? handler()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened && error)
        *error = {WorkbookError::CannotShow,
                  QStringLiteral("No spreadsheet program could open the workbook %1").arg(path)};
    return opened;
}

bool WorkbookViewer::writeAndShow(const QString& stem, const Fill& fill, AppError* error) {
    const std::optional<QString> path = newPath(stem, error);
    if (!path)
        return false;
    WorkbookWriter sheet(*path);
    // Each step runs only if the one before it succeeded. When fill or commit fails, the writer's
    // destructor finds the workbook uncommitted and removes any temporary file left.
    return fill(sheet, error) && sheet.commit(error) && show(*path, error);
}

void WorkbookViewer::setHandler(Handler handler_) {
    handler() = std::move(handler_);
}

void WorkbookViewer::clearHandler() {
    handler() = nullptr;
}

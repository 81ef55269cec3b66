/*
 * Maps fixed Windows paths onto one folder below the user's data location, creates folders there
 * for their owner and finds names whatever their letter case. The mapping functions only build
 * text and do not touch the disk. The look-ups are stacked: lookUp calls findPath, which calls
 * findInFolder, so the rule for choosing among case variants sits in one place.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString Paths::driveRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/carddesk");
}

QString Paths::programFolder() {
    return driveRoot() + QStringLiteral("/Vq");
}

QString Paths::mapWindowsPath(const QString& windowsPath) {
    QString path = windowsPath;
    path.replace(u'\\', u'/');
    // The drive letter is dropped whichever it is: "C:\Vq\image.jpg" becomes "/Vq/image.jpg" and
    // lands below driveRoot().
    if (path.size() >= 2 && path.at(1) == u':')
        path = path.mid(2);
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return driveRoot() + path;
}

QString Paths::inProgramFolder(const QString& relative) {
    QString path = relative;
    path.replace(u'\\', u'/');
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return programFolder() + u'/' + path;
}

// The execute bits let the owner enter the folder and open what lies in it.
static const QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner |
                                               QFile::ExeOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ExeUser;

bool Paths::ensureFolder(const QString& path) {
    QDir dir(path);
    if (dir.exists())
        return true;
    // Each created level is owner-only, not only the last one.
    QStringList missing;
    QString level = QDir::cleanPath(QDir(path).absolutePath());
    // Climbs to the nearest existing level. Prepending puts the outermost folder first, the order
    // mkdir needs: with only /a present, /a/b/c gives /a/b, then /a/b/c.
    while (!QFileInfo::exists(level)) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).absolutePath();
        // The root is its own parent, so this ends the climb there.
        if (parent == level)
            break;
        level = parent;
    }
    for (const QString& m : missing) {
        // A failed mkdir still counts as success when the folder is there by now, for instance
        // because another process created it in between.
        if (!QDir().mkdir(m) && !QDir(m).exists())
            return false;
        QFile::setPermissions(m, kOwnerFolder);
    }
    return QDir(path).exists();
}

bool Paths::createFolderOneLevel(const QString& path, QString* error) {
    if (QDir(path).exists())
        return true;
    if (!QDir().mkdir(path)) {
        if (error)
            *error = QStringLiteral("Path not found");
        return false;
    }
    QFile::setPermissions(path, kOwnerFolder);
    return true;
}

void Paths::makeOwnerOnly(const QString& filePath) {
    QFile::setPermissions(
        filePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

QString Paths::findInFolder(const QString& folder, const QString& name) {
    QDir dir(folder);
    if (!dir.exists() || name.isEmpty())
        return {};
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    // Sorted by their exact names, so that among several variants the same one is found
    // every time.
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString Paths::findPath(const QString& folder, const QString& name) {
    const QString found = findInFolder(folder, name);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found);
}

QString Paths::lookUp(const QString& folder, const QString& name) {
    const QString found = findPath(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

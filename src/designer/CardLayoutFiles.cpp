/*
 * Lists, classifies and deletes the card layout files, addressing each by its name in the cards
 * folder.
 */
#include "designer/CardLayoutFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "designer/LayoutNames.h"
#include "platform/Codepage.h"

QString CardLayoutFiles::folder() {
    return LayoutNames::cardsFolder();
}

QStringList CardLayoutFiles::names() {
    const QDir cards(folder());
    // Hidden files are listed too, so a layout with that attribute stays selectable.
    return cards.entryList({QStringLiteral("*.cdf")}, QDir::Files | QDir::Hidden,
                           QDir::Name | QDir::IgnoreCase);
}

QString CardLayoutFiles::pathOf(const QString& name) {
    return LayoutNames::designFilePath(name);
}

bool CardLayoutFiles::isBackSide(const QString& name) {
    return trimBlanks(name).endsWith(QStringLiteral("뒤.cdf"));
}

std::optional<AppError> CardLayoutFiles::remove(const QString& name) {
    const QString path = pathOf(name);
    QFile file(path);
    // Tested first so that a missing file and a refused deletion give different errors; a folder
    // of that name counts as missing.
    if (!QFileInfo(path).isFile())
        return AppError::fileNotFound(path);
    if (!file.remove())
        return AppError{AppError::PermissionDenied,
                        QStringLiteral("Permission denied: %1 (%2)").arg(path, file.errorString())};
    return std::nullopt;
}

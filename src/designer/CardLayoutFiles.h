#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/AppError.h"

// The layout files of the installation: every "*.cdf" in the folder Cards of the program
// folder; a front and its back ("뒤.cdf") are two entries.
namespace CardLayoutFiles {
QString folder();
// The file names, in name order ignoring letter case; empty when the folder is missing.
QStringList names();
QString pathOf(const QString& name);
// Whether the name (blanks at both ends removed) is a back side's: it ends in "뒤.cdf".
bool isBackSide(const QString& name);
// Deletes the file; the error says why it could not be.
std::optional<AppError> remove(const QString& name);
}  // namespace CardLayoutFiles

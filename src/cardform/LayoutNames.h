#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/AppError.h"

// The layout files of the installation: a layout "name" keeps its front side in "name.cdf" and
// its back side in "name뒤.cdf", both in the folder Cards of the program folder. A front and its
// back are two files.
namespace LayoutNames {

QString cardsFolder();
// The full path of a layout file in the folder Cards (DesignFilePath, CardFormPath).
QString pathOf(const QString& fileName);
// The file of the other side: a back file leads to its front and any other file to its back.
QString otherSide(const QString& fileName);
// Whether the file name (blanks at both ends removed) is a back side's: it ends in "뒤.cdf".
bool isBackSide(const QString& fileName);

// Every "*.cdf" in the folder Cards, in name order ignoring letter case; empty when the
// folder is missing.
QStringList files();
// Deletes the file; the error says why it could not be.
std::optional<AppError> remove(const QString& fileName);

// Why a layout name (already trimmed) cannot name a layout file; nothing when it can. The
// empty name is left to the caller.
std::optional<QString> refusal(const QString& name);
// Whether "name.cdf" already lies in the folder Cards, in any letter case.
bool taken(const QString& name);

}  // namespace LayoutNames

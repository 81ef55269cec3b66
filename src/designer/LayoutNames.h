#pragma once

#include <QString>

#include <optional>

// The names of layout files: a layout "name" keeps its front side in "name.cdf" and its back
// side in "name뒤.cdf", both in the folder Cards of the program folder.
namespace LayoutNames {

QString cardsFolder();
// DesignFilePath for a layout file name.
QString designFilePath(const QString& cardFileName);
// The file of the other side: a back file leads to its front and any other file to its back.
QString otherSide(const QString& cardFileName);

// Why a layout name (already trimmed) cannot name a layout file; nothing when it can. The
// empty name is left to the caller.
std::optional<QString> refusal(const QString& name);
// Whether "name.cdf" already lies in the folder Cards, in any letter case.
bool taken(const QString& name);

}  // namespace LayoutNames

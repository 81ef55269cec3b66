#pragma once

#include <QIcon>
#include <QString>

// What the program sets on the desktop before its first window shows: the title its message
// boxes carry, Qt's own texts (file, print and message dialogs) in Korean, the icon of its
// windows, and an icon theme to fall back on for the buttons' pictures.
namespace DesktopSetup {

void install(const QString& title);

// Loads Qt's Korean translation into the application; false when it is not installed.
bool loadQtTranslation();

// The program's own icon: a card with a photo and text lines.
QIcon applicationIcon();

}  // namespace DesktopSetup

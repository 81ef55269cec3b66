#pragma once

#include <QStringList>

// Layout files name the Korean Windows fonts ("굴림체", "바탕", ...). Qt is told which
// installed font stands in for each, so that a QFont made from such a name finds it.
namespace WindowsFonts {
// Registers the stand-ins once; later calls do nothing.
void installSubstitutes();

// The installed font families by the names a user knows, sorted, each once: without the
// foundry that fontconfig adds in brackets where two foundries make a family ("C059 [UKWN]").
QStringList screenFonts();
}  // namespace WindowsFonts

#pragma once

// Layout files name the Korean Windows fonts ("굴림체", "바탕", ...). Qt is told which
// installed font stands in for each, so that a QFont made from such a name finds it.
namespace WindowsFonts {
// Registers the stand-ins once; later calls do nothing.
void installSubstitutes();
}  // namespace WindowsFonts

#pragma once

#include <QString>

// The card printer drivers' stripe fonts are not on a test machine: a free font is made into
// both ("Mag Track 2 XPS Card Printer", "Track 2 - Magnetic stripe") with python3-fonttools and
// added to the application's fonts, once per test program.
namespace StripeFonts {
// Whether both are installed now; `error` says why not.
bool install(QString* error = nullptr);
}  // namespace StripeFonts

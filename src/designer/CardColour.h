#pragma once

#include <QColor>
#include <QPalette>

// Colours as layout files hold them: signed 32-bit values. 0 to 16777215 is an RGB colour with
// red in the low byte (0x00BBGGRR); a negative value is a system colour, the top bit set and
// the system colour's index in the low byte, which the screen's palette supplies.
namespace CardColour {

constexpr qint32 White = 16777215;
constexpr qint32 WindowBackground = -2147483643;  // system colour 5
constexpr qint32 WindowText = -2147483640;        // system colour 8
constexpr qint32 ButtonText = -2147483630;        // system colour 18

// The colour a value stands for, system colours taken from `palette`; an invalid QColor for a
// value that is neither an RGB colour nor a known system colour.
QColor toColor(qint32 value, const QPalette& palette);
// The same with the application's palette.
QColor toColor(qint32 value);

// The RGB value of a colour chosen in a colour dialog.
qint32 fromColor(const QColor& color);

}  // namespace CardColour

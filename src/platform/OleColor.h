#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// The colour values that layout files and controls keep: signed 32-bit, 0x00BBGGRR for a
// plain colour, and 0x800000nn (negative) for system colour nn, which follows the palette.
namespace OleColor {
constexpr qint32 White = 16777215;
// System colour codes that the program uses by name.
constexpr qint32 WindowBackground = qint32(0x80000005u);
constexpr qint32 WindowText = qint32(0x80000008u);
constexpr qint32 ButtonFace = qint32(0x8000000Fu);
constexpr qint32 ButtonText = qint32(0x80000012u);

// The colour a value stands for, system colours taken from `palette`; an invalid QColor for a
// value that is neither an RGB colour nor a known system colour.
QColor toQColor(qint32 value, const QPalette& palette);
// The same with the application's palette.
QColor toQColor(qint32 value);
// A plain colour value (never a system colour).
qint32 fromQColor(const QColor& colour);
}  // namespace OleColor

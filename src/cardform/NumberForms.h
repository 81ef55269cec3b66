#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "platform/NumberReading.h"

// The written forms of the numbers of layout files and of the designer's centimetre boxes.
// Every form uses "." as the decimal mark whatever the locale, never an exponent, no group
// separator and no blank, and "-" before a negative value.
namespace NumberForms {

// Positions and sizes in a layout file: a single-precision value with at most 7
// significant digits, no trailing zeros and no "0" before the point (1200, 850.5, -105, .5).
QString positionText(float value);

// The general number form of the system (the font size in a layout file, the centimetre
// boxes, the text dialog's size box): at most 7 significant digits, with a "0" before the
// point (10, 10.5, 0.5).
QString systemText(float value);
// The same form for a double-precision value, with at most 15 significant digits.
QString systemText(double value);

// The barcode's printed-size form: at most 15 significant digits, no "0" before the point
// (4.76190476190476, .767195767195767).
QString printSizeText(double value);

// A length in twips as the property dialogs show it in centimetres: twips / 567 in single
// precision, in the system form (1200 twips give 2.116402).
QString cmText(double twips);
// The barcode's printed size in centimetres: twips / 567 in double precision, in the
// printed-size form (2700 twips give 4.76190476190476).
QString printSizeCmText(double twips);

// The layout code reads its numbers as the rest of the program does.
using NumberReading::exactNumber;
using NumberReading::leadingNumber;
using NumberReading::toSingle;
using NumberReading::whole16;
using NumberReading::whole16Saturated;
using NumberReading::whole32;
using NumberReading::whole32Saturated;

// A centimetre box read as the text and picture dialogs read it: the number at the start of
// the trimmed text times 567, rounded half to even to whole twips; nothing when the result
// lies outside -32768 to 32767.
std::optional<qint16> cmToTwips16(const QString& text);
// The barcode dialog's reading: the same product, unrounded.
double cmToTwips(const QString& text);

}  // namespace NumberForms

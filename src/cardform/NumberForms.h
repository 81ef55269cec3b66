#pragma once

#include <QString>
#include <QStringView>

#include <optional>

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

// The number at the start of a text, as layout readers and boxes take it: blanks before it
// skipped, an optional sign, digits with "." as the decimal mark; 0 when there is none (and
// for a number too large for a double).
double leadingNumber(QStringView text);
// A text converted strictly, as a colour is where it must be a number: blanks at both ends
// allowed, then nothing but such a number; nothing otherwise.
std::optional<double> exactNumber(const QString& text);

// The nearest whole number, a half going to the even neighbour, as a signed 16-bit or 32-bit
// number; nothing when it lies outside that range.
std::optional<qint16> wholeTwips16(double value);
std::optional<qint32> whole32(double value);
// The same, held to the range instead of failing (values the file may hold out of range).
qint16 whole16Saturated(double value);
qint32 whole32Saturated(double value);
// A double held to the single-precision range.
float toSingle(double value);

// A centimetre box read as the text and picture dialogs read it: the number at the start of
// the trimmed text times 567, rounded half to even to whole twips; nothing when the result
// lies outside -32768 to 32767.
std::optional<qint16> cmToTwips16(const QString& text);
// The barcode dialog's reading: the same product, unrounded.
double cmToTwips(const QString& text);

}  // namespace NumberForms

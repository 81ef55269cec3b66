#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How the program reads a number from a text and makes a whole number of it: one home for
// the readings that the layout files, the desk's boxes, the settings fields and the photo
// ratio share. Every reading takes "." as the decimal mark whatever the locale, no exponent,
// no group separator and only the ASCII digits.
namespace NumberReading {

// The number at the start of a text: blanks before it skipped, an optional sign, digits with
// one "."; 0 when there is none (and for a number too large for a double).
double leadingNumber(QStringView text);
// A text read strictly: blanks at both ends allowed, then nothing but such a number; nothing
// otherwise.
std::optional<double> exactNumber(const QString& text);
// The ASCII digits the blank-trimmed text begins with, no sign taken: 0 when it begins with
// none, the largest int when they name a larger number (the whole-number fields of records).
int leadingDigits(const QString& text);

// The nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);
// That whole number as a signed 16-bit or 32-bit number; nothing when it lies outside.
std::optional<qint16> whole16(double value);
std::optional<qint32> whole32(double value);
// The same, held to the range instead of failing (values a file may hold out of range).
qint16 whole16Saturated(double value);
qint32 whole32Saturated(double value);
// A double held to the single-precision range.
float toSingle(double value);

}  // namespace NumberReading

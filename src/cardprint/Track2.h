#pragma once

#include <QString>

#include "platform/AppError.h"

class ColumnValue;

// Magnetic track 2: between its start sentinel ";" and end sentinel "?" it holds 1 to 37
// characters, each a digit or "=". The card printer's driver encodes the stripe text printed
// in its stripe font; a value it cannot encode would leave the stripe wrong or blank.
class Track2 {
  public:
    static constexpr int MaxCharacters = 37;

    // Whether the value (blanks at both ends removed) fits; the sentinels, when present, do
    // not count. A null and an empty value do not fit.
    static bool fits(const ColumnValue& value);
    static bool fits(const QString& value);

    // Tells the operator that the stripe field's value cannot be encoded (critical icon), and
    // gives the error that stops the card.
    static AppError refuse(const QString& field, const QString& value);
};

#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"

class PersonRecord;

// The barcode's data from the layout's formula, the person's value in the barcode's data field
// (a column of the current person row), the count box and the layout's fixed text.
struct BarcodeCaption {
    // The formula is one of the seven offered for the field: the barcode carries the
    // person's data. Otherwise it keeps its sample text.
    bool matched = false;
    // The data; nothing when the formula matched none or the value could not be read.
    std::optional<QString> caption;
    // Why the person's value could not be read (40041 no such column, 40009 no current row,
    // 94 a null). It is read whatever the formula.
    std::optional<AppError> error;

    static BarcodeCaption compose(const QString& formula, const QString& field,
                                  const QString& fixedText, const PersonRecord& person);
};

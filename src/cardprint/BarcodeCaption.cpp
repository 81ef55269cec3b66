#include "cardprint/BarcodeCaption.h"

#include <QStringList>

#include "cardform/BarcodeFormulas.h"
#include "platform/Codepage.h"
#include "store/PersonRecord.h"

BarcodeCaption BarcodeCaption::compose(const QString& formula, const QString& field,
                                       const QString& fixedText, const PersonRecord& person) {
    const QString k = trimBlanks(person.countText());
    const QString f = trimBlanks(field);
    const QString u = trimBlanks(fixedText);
    BarcodeCaption result;
    const int found = int(BarcodeFormulas::forField(f).indexOf(trimBlanks(formula)));
    result.matched = found >= 0;

    const ColumnValue column = person.column(f);
    if (column.error()) {
        result.error = column.error();
        return result;
    }
    if (column.isNull()) {
        result.error = AppError{AppError::InvalidUseOfNull, QStringLiteral("Invalid use of Null")};
        return result;
    }
    const QString v = trimBlanks(column.toText());
    // In the order BarcodeFormulas lists them.
    const QStringList captions{v + k, v, k + v, u + v, v + u, u + v + k, v + u + k};
    if (result.matched)
        result.caption = captions.at(found);
    return result;
}

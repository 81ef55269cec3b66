/*
 * Hands card composition the columns of a person row, from a database result set or from memory,
 * as a text, a null or an error. Both sources answer with the same ColumnValue, so composition
 * need not know which it reads. The in-memory record creates its row with the first column stored.
 */
#include "store/PersonRecord.h"

#include "platform/odbc/DbError.h"
#include "platform/odbc/DbResultSet.h"

ColumnValue ColumnValue::ofText(const QString& text) {
    ColumnValue value;
    value.text_ = text;
    return value;
}

ColumnValue ColumnValue::ofNull() {
    // A value with neither text nor error is what isNull() tests for.
    return {};
}

ColumnValue ColumnValue::failed(const AppError& error) {
    ColumnValue value;
    value.error_ = error;
    return value;
}

ColumnValue ColumnValue::columnNotFound(const QString& name) {
    return failed({AppError::ColumnNotFound, QStringLiteral("No column named ") + name});
}

ColumnValue ColumnValue::noCurrentRow() {
    return failed({AppError::NoCurrentRow, QStringLiteral("No current row")});
}

// The column is looked up before the row, as the data control's column collection is.
ColumnValue ColumnValue::ofCurrentRow(const DbResultSet& rows, const QString& name) {
    const int position = rows.columnIndex(name);
    if (position < 0)
        return columnNotFound(name);
    // A database failure while reading travels on inside the value instead of as an exception. An
    // empty but non-null column stays a text.
    try {
        const QVariant value = rows.value(position);
        return value.isNull() ? ofNull() : ofText(value.toString());
    } catch (const DbError& error) {
        return failed(error.error());
    }
}

QString PlainPersonRecord::dataText(int slot) const {
    // Slot 1 is index 0; slots 0 and 11 give the empty text.
    return slot >= 1 && slot <= DataFields ? data_.at(slot - 1) : QString();
}

ColumnValue PlainPersonRecord::column(const QString& name) const {
    // The row is tested before the name here, so without a row even an unknown name gives the
    // no-current-row error.
    if (!row_)
        return ColumnValue::noCurrentRow();
    for (const Column& column : *row_) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return column.value ? ColumnValue::ofText(*column.value) : ColumnValue::ofNull();
    }
    return ColumnValue::columnNotFound(name);
}

void PlainPersonRecord::setDataText(int slot, const QString& text) {
    if (slot >= 1 && slot <= DataFields)
        data_.at(slot - 1) = text;
}

void PlainPersonRecord::setColumn(const QString& name, const QString& text) {
    store(name, text);
}

void PlainPersonRecord::setNullColumn(const QString& name) {
    store(name, std::nullopt);
}

void PlainPersonRecord::store(const QString& name, const std::optional<QString>& value) {
    if (!row_)
        row_.emplace();
    for (Column& column : *row_) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The entry keeps the spelling it was added with; names differing only in case share
            // one entry, so column() can stop at its first match.
            column.value = value;
            return;
        }
    }
    row_->append({name, value});
}

/*
 * Copies the desk's entries into a list of columns for a person row or an issue row, and shows a
 * message box when an entry cannot be converted. Both writers begin with the same common step; the
 * issue writer then adds its date, the fee and the layout name. No database row is touched until
 * applyTo passes the list to a result set. The writers show their own errors, so an empty result
 * needs no second message from the caller.
 */
#include "desk/DeskRowWriter.h"

#include "cardform/NumberForms.h"
#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/odbc/DbResultSet.h"
#include "store/Clock.h"
#include "store/SharedState.h"

namespace {

const QString kCount = QStringLiteral("차수");

// A box's text as a column holds it: never a null, also when only blanks were typed.
QString boxText(const QString& text) {
    const QString trimmed = trimBlanks(text);
    return trimmed.isEmpty() ? QStringLiteral("") : trimmed;
}

// Returning nullopt lets a writer show the error and leave in one statement.
std::nullopt_t failed(const AppError& error) {
    Dialogs::message(error.description, MsgIcon::Critical);
    return std::nullopt;
}

}  // namespace

bool PendingRow::has(const QString& column) const {
    for (const auto& [name, value] : columns) {
        if (name == column)
            return true;
    }
    return false;
}

// set appends without looking for an earlier entry, so for a column written twice this gives the
// first value.
QVariant PendingRow::value(const QString& column) const {
    for (const auto& [name, value] : columns) {
        if (name == column)
            return value;
    }
    return {};
}

void PendingRow::applyTo(DbResultSet& rows) const {
    for (const auto& [name, value] : columns)
        rows.setValue(name, value);
}

std::optional<qint32> DeskRowWriter::wholeNumber(const QString& text, AppError* error) {
    // A number that does not fit gives nothing here instead of being clamped to the nearest bound.
    const std::optional<qint32> whole =
        NumberForms::whole32(NumberForms::leadingNumber(trimBlanks(text)));
    if (!whole && error)
        *error = {AppError::Overflow, QStringLiteral("Overflow")};
    return whole;
}

std::optional<QString> DeskRowWriter::layoutName(const QString& layout, AppError* error) {
    const QString trimmed = trimBlanks(layout);
    if (trimmed.size() < 4) {
        if (error)
            *error = {AppError::InvalidCall, QStringLiteral("Invalid procedure call or argument")};
        return std::nullopt;
    }
    return boxText(trimmed.left(trimmed.size() - 4));
}

// The ten fields are set before the count is converted, so after false the row is partly filled
// and both callers drop it.
bool DeskRowWriter::writeCommon(const DeskEntry& entry, PendingRow& row) {
    const SharedState& state = shared();
    for (int k = 1; k <= 10; ++k)
        row.set(trimBlanks(state.DataName[k]), boxText(entry.data[k - 1]));
    AppError error;
    const std::optional<qint32> count = wholeNumber(entry.count, &error);
    if (!count) {
        failed(error);
        return false;
    }
    row.set(kCount, *count);
    row.set(QStringLiteral("등록일자"), Clock::Today_Get());
    return true;
}

std::optional<PendingRow> DeskRowWriter::DB_Update(const DeskEntry& entry) {
    PendingRow row;
    if (!writeCommon(entry, row))
        return std::nullopt;
    return row;
}

std::optional<PendingRow> DeskRowWriter::IssueDB_Update(const DeskEntry& entry) {
    PendingRow row;
    if (!writeCommon(entry, row))
        return std::nullopt;
    row.set(QStringLiteral("발급일자"), Clock::Today_Get());

    AppError error;
    const QString price = trimBlanks(entry.price);
    // Stays empty when no rule applies, which leaves the column out of the list; that differs from
    // writing a 0 or a null.
    std::optional<qint32> fee;
    // Tested before the price is converted, so a first issue cannot fail on a price out of range.
    if (price.isEmpty() || entry.firstIssue) {
        fee = 0;
    } else if (entry.reissue) {
        fee = wholeNumber(price, &error);
        if (!fee)
            return failed(error);
    }
    // Neither option on: the fee is left as the row holds it.
    if (fee)
        row.set(QStringLiteral("수수료"), *fee);

    const std::optional<QString> layout = layoutName(entry.layout, &error);
    if (!layout)
        return failed(error);
    row.set(QStringLiteral("구분"), *layout);
    return row;
}

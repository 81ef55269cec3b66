/*
 * Turns the text of the desk's boxes into a list of column writes, then copies such a list into a
 * database row. The list is complete before the row is touched, so a count, fee or layout name
 * that cannot be converted ends the work with no column written. An issue row is the person row
 * with further columns appended.
 */
#include "desk/DeskRecordWriter.h"

#include "platform/Codepage.h"
#include "platform/NumberReading.h"
#include "platform/odbc/DbError.h"
#include "platform/odbc/DbResultSet.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

std::optional<qint64> DeskRecordWriter::wholeNumber(const QString& text, AppError* error) {
    // "2.5" gives 2 and "3.5" gives 4; "2147483648" is one past the range and gives the overflow
    // error.
    if (const auto whole = NumberReading::whole32(NumberReading::leadingNumber(text)))
        return *whole;
    if (error)
        *error = {AppError::Overflow, QStringLiteral("Overflow")};
    return std::nullopt;
}

QString DeskRecordWriter::numberText(const QString& text) {
    // Fifteen significant digits hide the binary rounding of a decimal such as 0.1. From 1e15
    // upwards the text takes exponent form.
    return QString::number(NumberReading::leadingNumber(text), 'g', 15);
}

std::optional<PendingRow> DeskRecordWriter::personRow(const DeskBoxes& boxes, AppError* error) {
    const SharedState& s = shared();
    PendingRow row;
    for (int i = 0; i < 10; ++i) {
        // A blank box is stored as an empty text, not as a null.
        const QString text = trimBlanks(boxes.fields[i]);
        // The boxes count from 0 and the shared names from 1, hence the shift by one.
        row.append(
            {trimBlanks(s.DataName[i + 1]), QVariant(text.isNull() ? QStringLiteral("") : text)});
    }
    const std::optional<qint64> count = wholeNumber(boxes.count, error);
    if (!count)
        return std::nullopt;
    row.append({TableNames::Count, QVariant(*count)});
    row.append({TableNames::InputDate, QVariant(trimBlanks(Clock::Today_Get()))});
    return row;
}

std::optional<QString> DeskRecordWriter::layoutName(const QString& layout, AppError* error) {
    const QString trimmed = trimBlanks(layout);
    if (trimmed.size() < 4) {
        if (error)
            *error = {AppError::InvalidCall, QStringLiteral("Invalid procedure call or argument")};
        return std::nullopt;
    }
    // "front.abc" gives "front"; a text of exactly four characters passes the test above and gives
    // an empty name.
    const QString name = trimBlanks(trimmed.left(trimmed.size() - 4));
    return name.isNull() ? QStringLiteral("") : name;
}

std::optional<PendingRow> DeskRecordWriter::issueRow(const DeskBoxes& boxes,
                                                     const IssueChoice& choice, AppError* error) {
    std::optional<PendingRow> row = personRow(boxes, error);
    if (!row)
        return std::nullopt;
    row->append({TableNames::IssueDate, QVariant(trimBlanks(Clock::Today_Get()))});
    const QString price = trimBlanks(choice.price);
    // This case comes first, so a first issue costs 0 even with the re-issue option on or a fee
    // set. With a price of "1000" and only the re-issue option on, 1000 is written.
    if (price.isEmpty() || choice.firstIssue) {
        row->append({TableNames::Fee, QVariant(qint64(0))});
    } else if (choice.reissue) {
        const std::optional<qint64> fee = wholeNumber(price, error);
        if (!fee)
            return std::nullopt;
        row->append({TableNames::Fee, QVariant(*fee)});
    }
    // Neither option on: the fee stays as the row holds it.
    const std::optional<QString> layout = layoutName(choice.layout, error);
    if (!layout)
        return std::nullopt;
    row->append({TableNames::Layout, QVariant(*layout)});
    return row;
}

std::optional<AppError> DeskRecordWriter::fill(DbResultSet& rows, const PendingRow& row) {
    try {
        // Columns before the failing one have already been changed in the row, which is why the
        // caller has to abandon it.
        for (const ColumnWrite& write : row)
            rows.setValue(write.column, write.value);
    } catch (const DbError& e) {
        return e.error();
    }
    return std::nullopt;
}

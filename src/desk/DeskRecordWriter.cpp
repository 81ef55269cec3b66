/*
 * Turns the texts standing in the desk's boxes into ordered lists of column and value, and copies
 * such a list into a database row. The issue row begins as a person row and has further columns
 * appended, so both share one order and one treatment of blanks. The names of the ten data columns
 * come from the shared state, which must be filled before a row is built. Building a row fails
 * solely on the layout name; database errors surface when the list is written.
 */
#include "desk/DeskRecordWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Codepage.h"
#include "platform/odbc/DbError.h"
#include "platform/odbc/DbResultSet.h"
#include "store/Clock.h"
#include "store/SharedState.h"

namespace {

// The number a text begins with: blanks skipped, an optional sign, digits with "." as the
// decimal mark; 0 when there is none.
double leadingNumber(const QString& text) {
    const QString trimmed = trimBlanks(text);
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+'))
        ++end;
    bool digits = false;
    // isDigit is also true for digits of other scripts, so the code point is held below 128 to
    // take 0 to 9 alone.
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < trimmed.size() && trimmed.at(end) == u'.') {
        ++end;
        while (end < trimmed.size() && trimmed.at(end).unicode() < 128 &&
               trimmed.at(end).isDigit()) {
            ++end;
            digits = true;
        }
    }
    // A lone sign or point, as in "-" or ".", counts as no number.
    if (!digits)
        return 0;
    bool ok = false;
    // Just the measured prefix is converted: "12.5kg" gives 12.5, and "1e5" gives 1 because an
    // exponent is not scanned.
    const double number = trimmed.left(end).toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

}  // namespace

qint64 DeskRecordWriter::wholeNumber(const QString& text) {
    // nearbyint rounds in the default mode: to nearest, a half to even.
    const double whole = std::nearbyint(leadingNumber(text));
    // Both 32-bit bounds are exact in a double, and clamping comes before the cast so that the
    // cast stays in range: "3000000000" becomes 2147483647.
    constexpr double limit = double(std::numeric_limits<qint32>::max());
    return static_cast<qint64>(std::clamp(whole, -limit - 1, limit));
}

QString DeskRecordWriter::numberText(const QString& text) {
    return QString::number(leadingNumber(text), 'g', 15);
}

PendingRow DeskRecordWriter::personRow(const DeskBoxes& boxes) {
    const SharedState& s = shared();
    PendingRow row;
    for (int i = 0; i < 10; ++i) {
        // A blank box is stored as an empty text, not as a null.
        const QString text = trimBlanks(boxes.fields[i]);
        // DataName counts from 1 and the boxes from 0, so fields[0] goes under DataName[1].
        row.append(
            {trimBlanks(s.DataName[i + 1]), QVariant(text.isNull() ? QStringLiteral("") : text)});
    }
    row.append({QStringLiteral("차수"), QVariant(wholeNumber(boxes.count))});
    row.append({QStringLiteral("등록일자"), QVariant(trimBlanks(Clock::Today_Get()))});
    return row;
}

std::optional<QString> DeskRecordWriter::layoutName(const QString& layout, AppError* error) {
    const QString trimmed = trimBlanks(layout);
    if (trimmed.size() < 4) {
        if (error)
            *error = {AppError::InvalidCall, QStringLiteral("Invalid procedure call or argument")};
        return std::nullopt;
    }
    // "card.abc" gives "card"; a text of exactly four characters gives an empty name, which is no
    // error.
    const QString name = trimBlanks(trimmed.left(trimmed.size() - 4));
    return name.isNull() ? QStringLiteral("") : name;
}

std::optional<PendingRow> DeskRecordWriter::issueRow(const DeskBoxes& boxes,
                                                     const IssueChoice& choice, AppError* error) {
    PendingRow row = personRow(boxes);
    row.append({QStringLiteral("발급일자"), QVariant(trimBlanks(Clock::Today_Get()))});
    const QString price = trimBlanks(choice.price);
    // This test comes first, so with both options on the fee is still 0.
    if (price.isEmpty() || choice.firstIssue)
        row.append({QStringLiteral("수수료"), QVariant(qint64(0))});
    else if (choice.reissue)
        row.append({QStringLiteral("수수료"), QVariant(wholeNumber(price))});
    // Neither option on: the fee stays as the row holds it.
    const std::optional<QString> layout = layoutName(choice.layout, error);
    // A layout failure drops the whole list, including the columns appended above.
    if (!layout)
        return std::nullopt;
    row.append({QStringLiteral("구분"), QVariant(*layout)});
    return row;
}

std::optional<AppError> DeskRecordWriter::fill(DbResultSet& rows, const PendingRow& row) {
    try {
        for (const ColumnWrite& write : row)
            rows.setValue(write.column, write.value);
    } catch (const DbError& e) {
        return e.error();
    }
    return std::nullopt;
}

#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

#include "platform/AppError.h"

class DbResultSet;

// One column of a pending row and the value it is to get.
struct ColumnWrite {
    QString column;
    QVariant value;
};
using PendingRow = QList<ColumnWrite>;

// What the desk's boxes hold of a person, as they stand.
struct DeskBoxes {
    std::array<QString, 10> fields;  // txtDATA1 ... txtDATA10
    QString count;                   // txtIssue
};

// What an issue row takes besides the boxes: the layout combo's text, the first issue and
// re-issue options and the desk's copy of the re-issue fee.
struct IssueChoice {
    QString layout;           // cmbFormName
    bool firstIssue = false;  // SSoptNew
    bool reissue = false;     // SSOptRpt
    QString price;            // DeskPrice
};

// The desk's row writers: what a save puts into the person row and an issue into the issue
// row, and the one way a pending row is filled. Nothing here stores a row; the caller stores
// it only when every column was written.
class DeskRecordWriter {
  public:
    // FrmInput.DB_Update's columns, in order: the ten data fields trimmed of blanks (an empty
    // text, never a null), 차수 from the count box, 등록일자 today. Nothing, with the error,
    // when the count is too large for its column.
    static std::optional<PendingRow> personRow(const DeskBoxes& boxes, AppError* error = nullptr);
    // FrmInput.IssueDB_Update's columns, in order: those of the person row, 발급일자 today,
    // 수수료 by the fee rule (not written when neither option is on and a fee is set) and
    // 구분, the layout name. Nothing, with the error, when the count or the fee is too large
    // for its column or the layout name cannot be cut.
    static std::optional<PendingRow> issueRow(const DeskBoxes& boxes, const IssueChoice& choice,
                                              AppError* error = nullptr);
    // 구분: the trimmed layout text less its last four characters, trimmed again; error 5 when
    // it has fewer than four.
    static std::optional<QString> layoutName(const QString& layout, AppError* error = nullptr);

    // Writes the columns into the current row of `rows`, which is being edited or added, in
    // order. Stops at the first column that cannot be written and returns its error; the row
    // must then not be stored.
    static std::optional<AppError> fill(DbResultSet& rows, const PendingRow& row);

    // A count as the whole-number columns take it: the number the blank-trimmed text begins
    // with (sign, digits, "." and decimals), a half going to the even neighbour; 0 when it
    // begins with none. Nothing, with error 6, when it lies outside 32 bits.
    static std::optional<qint64> wholeNumber(const QString& text, AppError* error = nullptr);
    // The number a text begins with, written back as text without a needless decimal point:
    // "01" gives "1", "" and "abc" give "0", "1.5" stays "1.5".
    static QString numberText(const QString& text);
};

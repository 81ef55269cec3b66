#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>

#include "platform/AppError.h"

class DbResultSet;

// What the desk shows that its row writers copy: the ten data boxes and the count box as
// they stand, the layout combo's text, the first issue and re-issue options and the desk's
// copy of the re-issue fee.
struct DeskEntry {
    std::array<QString, 10> data;
    QString count;            // txtIssue
    QString layout;           // cmbFormName
    bool firstIssue = false;  // SSoptNew
    bool reissue = false;     // SSOptRpt
    QString price;            // DeskPrice
};

// A row's columns as a writer filled them, in the order written.
struct PendingRow {
    QList<std::pair<QString, QVariant>> columns;

    void set(const QString& column, const QVariant& value) { columns.append({column, value}); }
    bool has(const QString& column) const;
    // The value written to `column`; an invalid QVariant when none was.
    QVariant value(const QString& column) const;
    // Each value into the row of `rows` being edited or added (throws DbError).
    void applyTo(DbResultSet& rows) const;
};

// The desk's two row writers: what the desk shows, copied into a person row of USER_TBL and
// an issue row of ISSUE_TBL. Finding, adding and storing the row are the caller's. A column
// that cannot be written shows its error's description (critical icon) and the writer gives
// no row at all, so that a caller never stores half a row.
class DeskRowWriter {
  public:
    // FrmInput.DB_Update: the ten data fields, 차수 and 등록일자 (today).
    static std::optional<PendingRow> DB_Update(const DeskEntry& entry);
    // FrmInput.IssueDB_Update: the ten data fields, 차수, 등록일자 and 발급일자 (today),
    // 수수료 by the fee rule and 구분, the layout name.
    static std::optional<PendingRow> IssueDB_Update(const DeskEntry& entry);

    // A count or a fee as the whole-number columns take it: the leading number of the trimmed
    // text, a half going to the even neighbour; nothing (with the overflow error) outside the
    // 32-bit range.
    static std::optional<qint32> wholeNumber(const QString& text, AppError* error = nullptr);
    // 구분: the trimmed layout text less its last four characters, trimmed again; an error
    // when it has fewer than four.
    static std::optional<QString> layoutName(const QString& layout, AppError* error = nullptr);

  private:
    static bool writeCommon(const DeskEntry& entry, PendingRow& row);
};

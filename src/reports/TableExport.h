#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/AppError.h"

class DbResultSet;
class QWidget;

// The whole-table exports: all person records or the whole issue history into a workbook in
// the program folder (TableExportSheet).
class TableExport {
  public:
    enum class Kind { Users, Issues };

    // Row 1: the ten data field names as stored, and for the issue history its four columns.
    static QStringList titles(Kind kind);
    // The query of the table's rows: the columns written, in the order the database returns
    // the rows.
    static QString querySql(Kind kind);
    // The file of an export made on `today`: the program folder, the stem, "(", the date,
    // ").xlsx"; an existing file of that name in another letter case is that file.
    static QString filePath(Kind kind, const QString& today);

    // Writes the sheet of `rows` to `path`: under a temporary name, renamed only when whole.
    // `status` (may be null) is shown at width 0 and grows to its full width with the last
    // row; pending events are processed meanwhile.
    static std::optional<AppError> writeSheet(Kind kind, const DbResultSet& rows,
                                              const QString& path, QWidget* status = nullptr);

    // The button: the question, the checks of the database file and its rows, the question
    // before an earlier export of the day is replaced, the export and its messages.
    static void run(Kind kind, QWidget* status = nullptr);

    // The full width of the progress label, in twips.
    static constexpr int StatusWidth = 4215;
};

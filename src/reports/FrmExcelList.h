#pragma once

#include <QString>

#include "platform/AppError.h"

class DbResultSet;
class WorkbookWriter;

// The issue list as a new workbook, left open in the desktop's spreadsheet program: a merged
// title, fifteen column titles and one row per issue row of the list's query, always all
// fifteen columns in the query's order, whatever the list shows or how it was sorted.
class FrmExcelList {
  public:
    // Writes and opens the workbook; reports its own errors. A query that gave no rows
    // writes nothing.
    static void Excel_List(const DbResultSet* rows);

    // The sheet alone, into `sheet`. False with `error`, before any cell is written, when a
    // column is missing from the rows.
    static bool writeSheet(const DbResultSet& rows, WorkbookWriter& sheet, AppError* error);
    // The names of columns B to O, which the rows are read by.
    static QStringList columnNames();
};

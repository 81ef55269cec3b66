#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "platform/AppError.h"
#include "platform/workbook/WorkbookRow.h"
#include "platform/workbook/Worksheet.h"

struct WorkbookReadOptions {
    // Columns after this one are not kept (0: all).
    int lastColumn = 0;
    // An .xlsx part that unpacks to more than this is refused.
    qint64 maxUnpackedBytes = qint64(4) * 1024 * 1024 * 1024;
    // The shared texts of an .xlsx are held while its sheet is read: at most this many bytes.
    qint64 maxSharedTextBytes = qint64(512) * 1024 * 1024;
    // The reader of an .xls works in a process of its own: what it may map beyond what the
    // program had mapped, and how long it may go without handing on a row.
    qint64 xlsAddressSpace = qint64(2) * 1024 * 1024 * 1024;
    int xlsSeconds = 60;
};

// Reads the first worksheet of a workbook, .xlsx or .xls, told apart by the file's first
// bytes and never by its name. A missing file is error 53; a file that cannot be read as a
// workbook (empty, cut short, damaged, another kind of file) is error 1004 naming the file
// and the fault.
//
// .xls files are read with freexl, which reads a formula cell as empty and a boolean or an
// error value as a number (TRUE 1, FALSE 0, and 1 for every error value). freexl cannot be
// trusted with a crafted file, so it runs in a child process: its crash or hang is a 1004.
class WorkbookReader {
  public:
    // Each row, from row 1 on in order and rows without cells too, up to the last that holds
    // a cell, handed to `row` as it is read; only the row being read is held. `row` answers
    // false to stop reading (that is no failure). False with `error` set when the workbook
    // cannot be read, also when rows were handed on before the fault.
    using RowSink = std::function<bool(const WorkbookRow& row)>;
    static bool readRows(const QString& path, const RowSink& row, AppError* error,
                         const WorkbookReadOptions& options = {});

    // The whole sheet held at once: for small workbooks.
    static std::optional<Worksheet> readFirstSheet(const QString& path, AppError* error,
                                                   const WorkbookReadOptions& options = {});
};

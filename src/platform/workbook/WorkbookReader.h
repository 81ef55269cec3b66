#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "platform/workbook/Worksheet.h"

struct WorkbookReadOptions {
    // Columns after this one are not kept (0: all).
    int lastColumn = 0;
    // An .xlsx whose parts unpack to more than this is refused.
    qint64 maxUnpackedBytes = qint64(128) * 1024 * 1024;
};

// Reads the first worksheet of a workbook, .xlsx or .xls, told apart by the file's first
// bytes and never by its name. A missing file is error 53; a file that cannot be read as a
// workbook (empty, cut short, damaged, another kind of file) is error 1004 naming the file
// and the fault.
//
// .xls files are read with freexl, which reads a formula cell as empty and a boolean or an
// error value as a number (TRUE 1, FALSE 0, and 1 for every error value).
class WorkbookReader {
  public:
    static std::optional<Worksheet> readFirstSheet(const QString& path, AppError* error,
                                                   const WorkbookReadOptions& options = {});
};

#pragma once

#include <QString>

#include "platform/workbook/WorkbookReader.h"

// The first worksheet of a legacy .xls (BIFF) workbook, read with freexl in a child process
// held to an address-space and a time limit, its rows handed back through a pipe. freexl gives
// a formula cell as empty and a boolean or an error value as a number. A child that crashes,
// runs out of its limits or hangs ends the read with `fault` set; the program goes on.
namespace XlsSheetReader {
bool readRows(const QString& path, const WorkbookReadOptions& options,
              const WorkbookReader::RowSink& row, QString* fault);
}

#pragma once

#include <QString>

#include "platform/workbook/WorkbookReader.h"

// The first worksheet of an .xlsx (Office Open XML) workbook: the first <sheet> of the
// workbook part that is a worksheet, found through the relationships, its cells taken from
// shared strings, inline strings and cached formula values, dates by number format. Every
// part is streamed and the rows handed on as they are read; `fault` says what is wrong when
// the workbook cannot be read.
namespace XlsxSheetReader {
bool readRows(const QString& path, const WorkbookReadOptions& options,
              const WorkbookReader::RowSink& row, QString* fault);
}

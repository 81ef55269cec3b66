#pragma once

#include <QString>

#include <optional>

#include "platform/workbook/WorkbookReader.h"

// The first worksheet of an .xlsx (Office Open XML) workbook: the first <sheet> of the
// workbook part that is a worksheet, found through the relationships, its cells taken from
// shared strings, inline strings and cached formula values, dates by number format. Every
// part is streamed; `fault` says what is wrong when nothing can be read.
namespace XlsxSheetReader {
std::optional<Worksheet> readFirstSheet(const QString& path, const WorkbookReadOptions& options,
                                        QString* fault);
}

#pragma once

#include <QString>

#include <optional>

#include "platform/workbook/WorkbookReader.h"

// The first worksheet of a legacy .xls (BIFF) workbook, read with freexl. freexl gives a
// formula cell as empty and a boolean or an error value as a number.
namespace XlsSheetReader {
std::optional<Worksheet> readFirstSheet(const QString& path, const WorkbookReadOptions& options,
                                        QString* fault);
}

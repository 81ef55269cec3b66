#pragma once

#include <QString>

#include "platform/AppError.h"

// The error numbers of the workbook layer, as the spreadsheet component reported them.
namespace WorkbookError {

// A workbook that cannot be read or written as one: damaged, cut short, not a workbook.
constexpr int Unreadable = 1004;
// No program could be started to show a workbook.
constexpr int CannotShow = 429;

// 1004 naming the file and what is wrong with it.
AppError unreadable(const QString& path, const QString& fault);

}  // namespace WorkbookError

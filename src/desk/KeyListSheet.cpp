/*
 * Reads a list of keys from column 1 of a workbook, from FirstKeyRow down to the first cell that
 * ends the list, trimming each one.
 */
#include "desk/KeyListSheet.h"

#include "platform/Codepage.h"
#include "platform/workbook/WorkbookReader.h"

std::optional<KeyListSheet> KeyListSheet::read(const QString& path, AppError* error) {
    KeyListSheet sheet;
    WorkbookReadOptions options;
    options.lastColumn = 1;
    const bool read = WorkbookReader::readRows(
        path,
        [&sheet](const WorkbookRow& row) {
            if (row.number() < FirstKeyRow)
                return true;
            const WorkbookCell& cell = row.cell(1);
            if (cell.endsList())
                return false;
            sheet.keys_.append(trimBlanks(cell.text));
            return true;
        },
        error, options);
    // Keys gathered before a failed read are dropped with the sheet.
    if (!read)
        return std::nullopt;
    return sheet;
}

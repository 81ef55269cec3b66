#include "platform/workbook/XlsSheetReader.h"

#include <QFile>

#include <algorithm>

#include <freexl.h>

namespace {

QString freexlFault(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return QStringLiteral("the file cannot be opened");
        case FREEXL_INSUFFICIENT_MEMORY:
            return QStringLiteral("there is not enough memory to read it");
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET:
            return QStringLiteral("its text is in a character set that cannot be read (%1)")
                .arg(code);
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return QStringLiteral("it holds no workbook");
        default:
            return QStringLiteral("the .xls file is damaged or cut short (freexl error %1)")
                .arg(code);
    }
}

// Closes the handle on every road (freexl wants it closed after a failed open too).
class FreexlHandle {
  public:
    ~FreexlHandle() {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

}  // namespace

std::optional<Worksheet> XlsSheetReader::readFirstSheet(const QString& path,
                                                        const WorkbookReadOptions& options,
                                                        QString* fault) {
    FreexlHandle xls;
    int rc = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    auto fail = [&](const QString& text) -> std::optional<Worksheet> {
        *fault = text;
        return std::nullopt;
    };
    if (rc != FREEXL_OK)
        return fail(freexlFault(rc));

    unsigned int value = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK &&
        value == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("it is protected by a password"));
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &value) != FREEXL_OK || value == 0)
        return fail(QStringLiteral("it holds no worksheet"));
    rc = freexl_select_active_worksheet(xls.handle, 0);
    if (rc != FREEXL_OK)
        return fail(freexlFault(rc));
    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_worksheet_dimensions(xls.handle, &rows, &columns);
    if (rc != FREEXL_OK)
        return fail(freexlFault(rc));
    const unsigned int lastColumn =
        options.lastColumn > 0 ? std::min<unsigned int>(columns, options.lastColumn) : columns;

    Worksheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned int c = 0; c < lastColumn; ++c) {
            FreeXL_CellValue cell;
            rc = freexl_get_cell_value(xls.handle, r, static_cast<unsigned short>(c), &cell);
            if (rc != FREEXL_OK)
                return fail(freexlFault(rc));
            const int row = static_cast<int>(r) + 1;
            const int column = static_cast<int>(c) + 1;
            switch (cell.type) {
                case FREEXL_CELL_INT:
                    sheet.setCell(row, column, WorkbookCell::fromNumber(cell.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    sheet.setCell(row, column, WorkbookCell::fromNumber(cell.value.double_value));
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    sheet.setCell(row, column,
                                  WorkbookCell::fromText(QString::fromUtf8(cell.value.text_value)));
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    sheet.setCell(row, column,
                                  WorkbookCell::fromDate(QString::fromUtf8(cell.value.text_value)));
                    break;
                default:
                    break;  // FREEXL_CELL_NULL
            }
        }
    }
    return sheet;
}

#include "reports/FrmExcelList.h"

#include "platform/Codepage.h"
#include "platform/odbc/DbError.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/ResultSetModel.h"
#include "platform/workbook/WorkbookViewer.h"
#include "platform/workbook/WorkbookWriter.h"
#include "reports/ReportMessages.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

// One running number, the four fixed names and the ten of DataName: 1 + 4 + 10 = 15. A change to
// columnNames() must change this and the widths too.
constexpr int Columns = 15;  // A to O

// Column widths A to O, as spreadsheet programs count them.
constexpr double kWidths[Columns] = {4.67, 10, 5, 10, 7, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};

}  // namespace

QStringList FrmExcelList::columnNames() {
    QStringList names = TableNames::IssueColumns;
    for (int k = 1; k <= 10; ++k)
        names << trimBlanks(shared().DataName[k]);
    return names;
}

bool FrmExcelList::writeSheet(const DbResultSet& rows, WorkbookWriter& sheet, AppError* error) {
    const QStringList names = columnNames();
    QList<int> positions;
    for (const QString& name : names) {
        const int position = rows.columnIndex(name);
        if (position < 0) {
            if (error)
                *error = {AppError::ItemNotFound,
                          QStringLiteral("Item not found in this collection: ") + name};
            return false;
        }
        positions << position;
    }

    CellLook title;
    title.bold = true;
    title.underline = true;
    title.centred = true;
    sheet.writeMerged(1, 1, Columns, QStringLiteral("발급 리스트"), title);
    sheet.writeRow(2, 1, QStringList{QStringLiteral("순번")} + names, CellLook::header());
    for (int c = 0; c < Columns; ++c)
        sheet.setColumnWidth(c + 1, c + 1, kWidths[c]);

    const CellLook record = CellLook::record();
    const int count = rows.rowCount();
    QStringList texts;
    for (int r = 0; r < count; ++r) {
        texts.clear();
        texts << QString::number(r + 1);
        for (int position : std::as_const(positions))
            texts << cellText(rows.valueAt(r, position));
        sheet.writeRow(r + 3, 1, texts, record);
    }
    return true;
}

void FrmExcelList::Excel_List(const DbResultSet* rows) {
    if (!rows || rows->isClosed() || rows->rowCount() == 0) {
        ReportMessages::noRows();
        return;
    }
    AppError error;
    auto fill = [rows](WorkbookWriter& sheet, AppError* failure) {
        return writeSheet(*rows, sheet, failure);
    };
    if (!WorkbookViewer::writeAndShow(QStringLiteral("발급 리스트"), fill, &error))
        ReportMessages::error(error, 2);
}

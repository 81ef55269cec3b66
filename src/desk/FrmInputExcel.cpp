// The desk's workbooks: the list filled from a workbook of keys, and the list exported into
// a workbook left open for the operator.
#include <QApplication>
#include <QComboBox>
#include <QCursor>

#include "desk/FrmInput.h"
#include "desk/KeyListSheet.h"
#include "desk/ListSpread.h"
#include "desk/PersonSearch.h"
#include "platform/Codepage.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Dialogs.h"
#include "platform/workbook/WorkbookViewer.h"
#include "platform/workbook/WorkbookWriter.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"

namespace {

// The arrow with hourglass while it lives.
class BusyPointer {
  public:
    BusyPointer() { QApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~BusyPointer() { restore(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void restore() {
        // The exchange makes the restore happen once. Qt keeps override cursors on a stack, so
        // when the destructor runs after an explicit restore it must not pop a cursor that someone
        // else pushed.
        if (std::exchange(on_, false))
            QApplication::restoreOverrideCursor();
    }

  private:
    bool on_ = true;
};

}  // namespace

// Fills the list with one equality search per workbook key, on the field chosen in CmbSearch. Rows
// from successive keys are appended, and a key that finds nobody lets the operator go on or stop
// with what is listed so far.
void FrmInput::SSCmdExcel_Click() {
    // A new list would replace the rows the batch works through.
    if (batchRunning_)
        return;
    QCoreApplication::processEvents();
    Choosers::FileRequest request;
    request.title = QStringLiteral("Open Data File");
    request.filters = {QStringLiteral("엑셀 파일 (*.xlsx *.XLSX)"),
                       QStringLiteral("엑셀 파일 (*.xls *.XLS)")};
    request.selectedFilter = request.filters.at(1);
    // A cancelled chooser becomes an empty name, which the next check turns into a silent return;
    // the shared name is overwritten even then.
    shared().OpenFileName = Choosers::openFile(this, request).value_or(QString());
    if (trimBlanks(shared().OpenFileName).isEmpty())
        return;

    BusyPointer busy;
    // Puts the pointer back before the box opens, since the message waits for the operator while
    // `busy` is still alive.
    auto fail = [&busy](const AppError& error) {
        busy.restore();
        Dialogs::message(numberedText(error, 2), MsgIcon::Critical);
    };
    // The keys are all read before the desk changes: a workbook that cannot be read leaves it
    // as it was.
    AppError error;
    const auto sheet = KeyListSheet::read(shared().OpenFileName, &error);
    if (!sheet)
        return fail(error);

    Form_Clear();
    setListMode(true);
    Spred_Title_Set();
    // Declared outside the try because it is read after the loop: it is still 0 when the sheet
    // holds no key, or when the first key found nobody and the operator stopped there.
    qsizetype index = 0;
    try {
        for (; index < sheet->size(); ++index) {
            const QString key = sheet->key(index);
            const QString field = trimBlanks(CmbSearch->currentText());
            const auto query = PersonSearch::byFieldEqual(field, key);
            // A field without a query is thrown as a DbError so that it ends in the same catch as
            // a failed query.
            if (!query)
                throw DbError(AppError::ItemNotFound,
                              QStringLiteral("Item not found in this collection: ") + field);
            rdoInHakjRst = ConnectModule::userConn().query(query->sql, query->params);
            if (rdoInHakjRst->rowCount() > 0) {
                // Appends below what earlier keys listed: with 3 rows present, this key's first
                // person goes to row 4.
                ListRow = vaSpread2->rowCount() + 1;
                if (!appendResultRows())
                    return busy.restore();
                QCoreApplication::processEvents();
                continue;
            }
            rdoInHakjRst.reset();
            if (Dialogs::message(field + QStringLiteral(" : ") + key +
                                     QStringLiteral("에 해당하는 자료가 존재하지 않습니다.\n"
                                                    "계속 진행 하시겠습니까?"),
                                 MsgIcon::None, MsgButtons::OkCancel,
                                 QStringLiteral("조회오류")) != MsgAnswer::Ok)
                break;
        }
    } catch (const DbError& e) {
        // A throw can leave the result set held, so it is released here before the message.
        rdoInHakjRst.reset();
        return fail(e.error());
    }
    busy.restore();
    if (index == 0) {
        Dialogs::message(QStringLiteral("엑셀파일에 조회하려는 데이타가 없습니다."));
        SSComClose_Click();
        maximise();
    }
}

void FrmInput::cmdExcel_Click() {
    if (Dialogs::message(QStringLiteral("조회된 리스트 자료를 엑셀파일로 저장하시겠습니까?"),
                         MsgIcon::None, MsgButtons::OkCancel,
                         QStringLiteral("엑셀저장")) == MsgAnswer::Ok)
        List_ExcelOut();
}

void FrmInput::List_ExcelOut() {
    AppError error;
    // ExcelRow is shared with ExcelTitle_Put, which writes at its current value. The titles take
    // sheet row 1 and list row i goes to sheet row i + 1, so list row 3 lands in row 4.
    auto fill = [this](WorkbookWriter& sheet, AppError*) {
        ExcelRow = 1;
        ExcelTitle_Put(sheet);
        int number = 0;
        for (int i = 1; i <= vaSpread2->rowCount(); ++i) {
            ++ExcelRow;
            ++number;
            QStringList texts{QString::number(number)};
            // List columns 2 to 11 are the ten columns titled by DataName[1] to DataName[10], so
            // column c belongs under DataName[c - 1]. List column 1 is left out and the running
            // number stands in its place. Changing this range means changing the title loop too.
            for (int c = 2; c <= 11; ++c)
                texts << trimBlanks(vaSpread2->text(c, i));
            sheet.writeRow(ExcelRow, 1, texts);
        }
        return true;
    };
    const bool shown = WorkbookViewer::writeAndShow(QStringLiteral("조회리스트"), fill, &error);
    // Every failure is told, and none ends in the completion message.
    if (!shown) {
        Dialogs::message(numberedText(error, 2), MsgIcon::Critical);
        return;
    }
    Dialogs::message(QStringLiteral("엑셀파일 작업이 완료되었습니다."));
}

// ExcelRow must be set before the call; it is not advanced here.
void FrmInput::ExcelTitle_Put(WorkbookWriter& sheet) {
    QStringList titles{QStringLiteral("순번")};
    for (int k = 1; k <= 10; ++k)
        titles << trimBlanks(shared().DataName[k]);
    sheet.writeRow(ExcelRow, 1, titles);
}

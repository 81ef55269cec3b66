// The desk's list mode: the two control sets, the filling from the condition builder, the
// list's own commands and its mouse events.
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "desk/DeskPhotoFiles.h"
#include "desk/FrmInput.h"
#include "desk/ListSpread.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoFileName.h"
#include "desk/frmDataQry.h"
#include "platform/Codepage.h"
#include "platform/NumberReading.h"
#include "platform/OleColor.h"
#include "platform/odbc/ConnectionFault.h"
#include "platform/ui/Dialogs.h"
#include "store/ConditionQuery.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

// Keeps a grid of people in step with the user table. IssueSelect runs the condition query,
// Spred_Title_Set writes the titles and empties the grid, then appendResultRows calls
// List_Spred_Set for each record. These steps share the open result rdoInHakjRst and the next row
// number ListRow, so the titles come first and ListRow starts at 1. Row 0 holds titles and data
// rows count from 1. Key flag "N" decides whether a row is known by its Auto_ID or by data field
// 1. The other commands tick, drop, sort or delete rows, and a double-click loads the row's person
// into the desk.
bool counterKey() {
    return shared().DataKey == QLatin1String("N");
}

// rowKey and the highlight in vaSpread2_DblClick both take their column from here, so the coloured
// cell is the one the person is looked up by.
int keyColumn() {
    return counterKey() ? ListSpread::AutoIdColumn : ListSpread::FieldOneColumn;
}

// The record key of a list row as PersonSearch::byKey takes it; null when the key cell is
// empty.
QVariant rowKey(const ListSpread& list, int row) {
    const QString key = trimBlanks(list.text(keyColumn(), row));
    if (key.isEmpty())
        return {};
    if (counterKey())
        return NumberReading::leadingDigits(key);
    return key;
}

// Lets the list repaint; the operator's input waits until the step is done.
void showProgress() {
    // Shutting out clicks and keys keeps a second command from changing the rows while a row loop
    // is halfway through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void FrmInput::connectListCommands() {
    connect(SSComloss, &QPushButton::clicked, this, &FrmInput::SSComloss_Click);
    connect(SSComClose, &QPushButton::clicked, this, &FrmInput::SSComClose_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &FrmInput::SSCommand2_Click);
    connect(SSCmdSelDel, &QPushButton::clicked, this, &FrmInput::SSCmdSelDel_Click);
    connect(SSContinue, &QPushButton::clicked, this, &FrmInput::SSContinue_Click);
    connect(chksel, &QPushButton::clicked, this, &FrmInput::chksel_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &FrmInput::cmdExcel_Click);
    connect(SSCmdExcel, &QPushButton::clicked, this, &FrmInput::SSCmdExcel_Click);
    // The signal brings only a column; row 0 is added because the handler sorts on the title row
    // alone.
    connect(vaSpread2, &ListSpread::headerClicked, this,
            [this](int column) { vaSpread2_Click(column, 0); });
    connect(vaSpread2, &ListSpread::rowDoubleClicked, this, &FrmInput::vaSpread2_DblClick);
}

// The two control sets

bool FrmInput::inListMode() const {
    // isHidden tells whether the panel itself was switched off, so the answer holds even while the
    // whole desk is minimised, when isVisible could say otherwise.
    return !SSpSearchData->isHidden();
}

// SSComloss and SSComClose change places here: each shows only in the mode it leads out of, so one
// of them is there to switch back.
void FrmInput::setListMode(bool on) {
    SSpData->setVisible(!on);
    SSpSearchData->setVisible(on);
    for (QPushButton* button : {SSComClose, SSCommand2, SSContinue, SSCmdSelDel})
        button->setVisible(on);
    Txtcount->setVisible(!on);
    for (QPushButton* button :
         {SSComExit, SSComloss, SSComSave, SSComIssue, SSComTest, SSComNew, SSComDelete})
        button->setVisible(!on);
    SSComSearch->setEnabled(!on);
    txtSearch->setReadOnly(on);
}

void FrmInput::maximise() {
    // Inside an MDI area the window state belongs to the enclosing sub-window; without one the
    // desk is its own window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
    else
        showMaximized();
}

void FrmInput::minimise() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

void FrmInput::SSComloss_Click() {
    setListMode(true);
    Spred_Title_Set();
    frmDataQry::showModal(*this, this);
}

// Only the mode and the label change. The rows stay in the grid until Spred_Title_Set next empties
// it.
void FrmInput::SSComClose_Click() {
    setListMode(false);
    LblClickData->clear();
}

// Filling the list

void FrmInput::Spred_Title_Set() {
    const SharedState& s = shared();
    vaSpread2->setText(ListSpread::TickColumn, 0, QStringLiteral("선택"));
    // Data field k stands in column k + 1: field 1 in column 2, field 10 in column 11.
    // List_Spred_Set and the photo naming in SSCmdSelDel_Click rely on the same shift.
    for (int k = 1; k <= 10; ++k)
        vaSpread2->setText(k + 1, 0, trimBlanks(s.DataName[k]));
    if (s.DataKey == QLatin1String("N"))
        vaSpread2->setText(ListSpread::AutoIdColumn, 0, TableNames::AutoId);
    vaSpread2->setRowCount(0);
}

bool FrmInput::List_Spred_Set() {
    // The grid is sized to exactly ListRow rows, so ListRow must be one past the last filled row;
    // a smaller number would cut rows off the end.
    vaSpread2->setRowCount(ListRow);
    vaSpread2->setTick(ListRow, 0);
    // No result to read: the row stays clear.
    if (!rdoInHakjRst)
        return true;
    try {
        for (int k = 1; k <= 10; ++k) {
            const QVariant value = rdoInHakjRst->value(trimBlanks(shared().DataName[k]));
            vaSpread2->setText(k + 1, ListRow,
                               value.isNull() ? QString() : trimBlanks(value.toString()));
        }
        if (counterKey())
            vaSpread2->setText(ListSpread::AutoIdColumn, ListRow,
                               trimBlanks(rdoInHakjRst->text(TableNames::AutoId)));
    } catch (const DbError& e) {
        // A column that the result lacks lacks it in every row: one message ends the filling.
        if (e.number() != AppError::ObjectInvalid)
            Dialogs::message(numberedText(e.error(), 2), MsgIcon::Critical);
        return false;
    }
    return true;
}

// Walks the result once and then lets it go, also when a row fails. If moving through the result
// throws, the reset is skipped here and done by the catch in IssueSelect.
bool FrmInput::appendResultRows() {
    bool complete = true;
    for (rdoInHakjRst->first(); !rdoInHakjRst->isEnd(); rdoInHakjRst->next()) {
        if (!List_Spred_Set()) {
            complete = false;
            break;
        }
        ++ListRow;
    }
    rdoInHakjRst.reset();
    return complete;
}

void FrmInput::IssueSelect() {
    Form_Clear();
    try {
        const BoundQuery query =
            ConditionQuery::statement(ConditionTable::userTable(), shared().PickQuery);
        rdoInHakjRst = ConnectModule::userConn().query(query.sql, query.params);
        // An empty result leaves list mode again, so the desk's own buttons come back instead of a
        // list with nothing in it.
        if (rdoInHakjRst->rowCount() == 0) {
            rdoInHakjRst.reset();
            Dialogs::message(QStringLiteral("검색 내용에 해당하는 자료가 존재하지 않습니다."));
            SSComClose_Click();
            maximise();
            return;
        }
        Spred_Title_Set();
        ListRow = 1;
        appendResultRows();
        maximise();
    } catch (const DbError& e) {
        rdoInHakjRst.reset();
        Dialogs::message(numberedText(e.error(), 1));
        // The condition is not at fault when the server could not be reached.
        if (e.number() != AppError::QueryRejected || ConnectionFaults::isConnectionFault(e))
            return;
        Dialogs::message(
            QStringLiteral("조회 조건이 잘못 되었습니다.\n확인 후 다시 작업하십시요."));
        // Only a statement the server rejected gets this far. The condition window opens again for
        // correction, modeless this time, so this method returns at once and the desk is shrunk
        // out of its way.
        minimise();
        frmDataQry::showModeless(*this, this);
    }
}

// The list's own commands

void FrmInput::chksel_Click() {
    const auto block = vaSpread2->selectedBlock();
    if (!block)
        return;
    // The block may name either end first: (7, 3) becomes rows 3 to 7, where a plain loop from 7
    // up to 3 would invert nothing.
    const auto [from, to] = std::minmax(block->first, block->second);
    for (int row = from; row <= to; ++row)
        vaSpread2->invertTick(row);
}

// Takes ticked rows off the list only; their records and photos stay stored.
void FrmInput::SSCommand2_Click() {
    int row = 1;
    while (row <= vaSpread2->rowCount()) {
        // After a removal the next row moves up into the same number, so row must not advance.
        // With rows 2 and 3 ticked, removing 2 makes the old 3 the new 2, which is tested next.
        if (vaSpread2->tick(row) == 1)
            vaSpread2->removeRow(row);
        else
            ++row;
    }
}

// Each ticked row goes in a fixed order: photo name, record, photo file, list row. The first error
// ends the run, and rows finished before it stay deleted. If the photo file cannot be removed, the
// row is still listed and ticked, so a second run finds no record and tries the file again.
void FrmInput::SSCmdSelDel_Click() {
    if (Dialogs::message(QStringLiteral("사진 및 Data를 삭제 하겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const bool photos = copies_.DeskPicUse == QLatin1String("Y");
    int row = 1;
    try {
        while (row <= vaSpread2->rowCount()) {
            // A ticked row whose data field 1 is blank is passed over, whichever key is in use.
            if (vaSpread2->tick(row) != 1 ||
                trimBlanks(vaSpread2->text(ListSpread::FieldOneColumn, row)).isEmpty()) {
                ++row;
                continue;
            }
            showProgress();
            // The photo's name comes first: a rule that gives none keeps this row's record.
            QString photo;
            if (photos) {
                PhotoNameInput in;
                in.rule = trimBlanks(copies_.DeskPicName);
                in.type = trimBlanks(copies_.DeskPicType);
                // The names come from the desk's labels but the values from the list row, because
                // the desk may show another person. Index 0 reads column 2.
                for (int i = 0; i < 10; ++i) {
                    in.names[i] = lblDATA[i]->text();
                    in.values[i] = vaSpread2->text(i + 2, row);
                }
                in.hasAutoId = counterKey();
                in.autoId =
                    NumberReading::leadingDigits(vaSpread2->text(ListSpread::AutoIdColumn, row));
                const PhotoName name = PhotoFileName::build(in);
                if (name.message) {
                    Dialogs::message(*name.message);
                    return;
                }
                photo = name.name;
            }
            const QVariant key = rowKey(*vaSpread2, row);
            if (!key.isNull()) {
                const BoundQuery query = PersonSearch::byKey(key);
                const auto rows = ConnectModule::userConn().query(query.sql, query.params,
                                                                  ResultAccess::Updatable);
                // No row found means the record is already gone; that is no error, and the photo
                // and the list row still go. remove() takes the row the cursor stands on, hence
                // first() before it.
                if (rows->rowCount() > 0) {
                    rows->first();
                    rows->remove();
                }
                rows->close();
            }
            if (!photo.isEmpty()) {
                // A record without a photo file goes all the same.
                const auto error = DeskPhotoFiles::remove(trimBlanks(shared().ImagePath), photo);
                if (error && error->number != AppError::FileNotFound) {
                    Dialogs::message(numberedText(*error, 2));
                    return;
                }
            }
            // The desk may still show the person just deleted, so it is emptied too. The row
            // number stays, as the next row has moved up into it.
            Form_Clear();
            vaSpread2->removeRow(row);
        }
    } catch (const DbError& e) {
        if (e.number() != AppError::NoCurrentRecord)
            Dialogs::message(numberedText(e.error(), 2));
    }
}

// The list's mouse events

void FrmInput::vaSpread2_Click(int column, int row) {
    // A sort while the batch runs would move its rows under it.
    if (batchRunning_ || row != 0 || column == ListSpread::TickColumn)
        return;
    sortKey_ = column;
    // One direction serves all columns and turns with each sort: after an ascending sort by one
    // column, the first click on another sorts descending.
    sortOrder_ = sortOrder_ == 2 ? 1 : 2;
    vaSpread2->sortRows(sortKey_, sortOrder_ == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void FrmInput::vaSpread2_DblClick(int /*column*/, int row) {
    // The batch loads its own rows; another person between its check and its issue would be
    // issued in the row's place.
    if (batchRunning_ || vaSpread2->rowCount() == 0 || row < 1 || row > vaSpread2->rowCount())
        return;
    const int key = keyColumn();
    // Every row is repainted, since sorting or removing rows may have moved the old highlight.
    // This comes before the key test, so a row without a key leaves nothing highlighted.
    for (int r = 1; r <= vaSpread2->rowCount(); ++r)
        vaSpread2->setBackColour(key, r, OleColor::White);
    const QVariant value = rowKey(*vaSpread2, row);
    if (value.isNull())
        return;
    vaSpread2->setBackColour(key, row, ListSpread::HighlightColour);
    showProgress();
    // CurAutoID follows the record only once it has loaded (Form_Set).
    SearchSQL = PersonSearch::byKey(value);
    Hakj_Search();
    // The value comes from the desk's box after the search, not from the list, so the label names
    // what the desk now holds.
    LblClickData->setText(trimBlanks(shared().DataName[1]) + QStringLiteral(" : ") +
                          trimBlanks(txtDATA[0]->text()));
    showProgress();
}

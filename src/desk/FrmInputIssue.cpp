// The issue desk's issue command, test print, card preview and history deletion.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <cmath>

#include "cardform/LayoutNames.h"
#include "cardform/NumberForms.h"
#include "cardprint/CardPrintJob.h"
#include "cardprint/LayoutPictures.h"
#include "cardprint/frmissue.h"
#include "desk/DeskPersonRecord.h"
#include "desk/FrmInput.h"
#include "desk/IssueRecord.h"
#include "desk/PersonRow.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "desk/ServerRefusal.h"
#include "platform/Codepage.h"
#include "platform/Twips.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "platform/print/CupsJob.h"
#include "platform/print/HeldPrintJobs.h"
#include "platform/ui/Dialogs.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

const QString kNoPhoto = QStringLiteral("사진이 없는 자료입니다.");

// An error that ends a desk command: the no-photo message for the no-current-row errors, a
// refusal told plainly with its number, otherwise the description.
void showCommandError(const AppError& error) {
    if (ServerRefusal::isPlain(error))
        Dialogs::message(numberedText(error, 2), MsgIcon::Critical);
    else
        Dialogs::message(isNoCurrentRow(error) ? kNoPhoto : error.description, MsgIcon::Critical);
}

PrintPath printPath() {
    return shared().IssueKind == u"P" ? PrintPath::DeviceContext : PrintPath::PrinterObject;
}

// What a stopped issue gives back to the desk.
struct ShownIssue {
    QString count;
    QString issueDate;
    bool firstIssue = false;
};

}  // namespace

void FrmInput::connectIssueCommands() {
    connect(SSComIssue, &QPushButton::clicked, this, &FrmInput::SSComIssue_Click);
    connect(SSComTest, &QPushButton::clicked, this, &FrmInput::SSComTest_Click);
    connect(SSComPreview, &QPushButton::clicked, this, &FrmInput::SSComPreview_Click);
    connect(SSComIssueDel, &QPushButton::clicked, this, &FrmInput::SSComIssueDel_Click);
    record_ = std::make_shared<DeskPersonRecord>(*this);
    cardPictures_ = std::make_shared<LayoutPictures>();
}

QString FrmInput::chosenLayoutPath() const {
    return LayoutNames::cardsFolder() + u'/' + cmbFormName->currentText();
}

std::optional<PendingRow> FrmInput::IssueDB_Update() {
    DeskBoxes boxes;
    for (int i = 0; i < 10; ++i)
        boxes.fields[i] = txtDATA[i]->text();
    boxes.count = txtIssue->text();
    IssueChoice choice;
    choice.layout = cmbFormName->currentText();
    choice.firstIssue = SSoptNew->isChecked();
    choice.reissue = SSOptRpt->isChecked();
    choice.price = copies_.DeskPrice;
    AppError error;
    std::optional<PendingRow> row = DeskRecordWriter::issueRow(boxes, choice, &error);
    if (!row)
        Dialogs::message(error.description, MsgIcon::Critical);
    return row;
}

// Issue

QList<QWidget*> FrmInput::issueLockedControls() const {
    return {SSComloss,   SSComNew,   SSCmdSelDel, SSComDelete, SSCommand2,    SSComSave,
            SSContinue,  SSComIssue, SSComClose,  SSComTest,   SSComExit,     SSComSearch,
            SSCmdExcel,  txtSearch,  SSComPic,    SSCmdImgDel, SSComIssueDel, SSComPreview,
            cmbFormName, SSoptNew,   SSOptRpt,    Txtcount,    txtIssue};
}

bool FrmInput::SSComIssue_Click() {
    // A press while an issue runs (its message boxes run events) is not a second issue.
    if (issuing_)
        return false;
    if (!fieldOneGiven())
        return false;
    const ShownIssue shown{txtIssue->text(), txtIssue_Date->text(), SSoptNew->isChecked()};
    issuing_ = true;
    QList<std::pair<QWidget*, bool>> locked;
    for (QWidget* control : issueLockedControls()) {
        locked.append({control, control->isEnabled()});
        control->setEnabled(false);
    }
    const IssueEnd end = issueCard();
    for (const auto& [control, enabled] : locked)
        control->setEnabled(enabled);
    issuing_ = false;
    if (end == IssueEnd::Recorded)
        return true;
    // A stopped issue leaves the desk as it was, so that the next press decides afresh; one
    // that found the person changed has shown the person as stored.
    if (end == IssueEnd::Stopped) {
        txtIssue->setText(shown.count);
        txtIssue_Date->setText(shown.issueDate);
        (shown.firstIssue ? SSoptNew : SSOptRpt)->setChecked(true);
    }
    return false;
}

FrmInput::IssueEnd FrmInput::issueCard() {
    SharedState& state = shared();
    // First issue or re-issue: only a first issue can turn into a re-issue.
    const QString count = trimBlanks(txtIssue->text());
    if (SSoptNew->isChecked() && !count.isEmpty() && count != trimBlanks(copies_.DeskIssueCnt))
        SSOptRpt->setChecked(true);
    if (SSoptNew->isChecked() && historyRowCount() > 0)
        SSOptRpt->setChecked(true);

    if (copies_.DeskPicUse == u"Y" && Imgview->isEmpty()) {
        if (!BatchIssue)
            Dialogs::message(kNoPhoto, MsgIcon::Critical);
        return IssueEnd::Stopped;
    }
    state.OutputDevice = copies_.DeskPrinter;
    state.CardFormPath = chosenLayoutPath();
    const CardPrintInput input(state.CardFormPath, state.OutputDevice, *record_,
                               cardPictures_.get());
    const bool backLayout = input.backSide;

    try {
        // The person as the desk shows it: another desk's issue since then changes it.
        std::optional<PersonRow> shownRow;
        if (const auto loaded = rdoDataUnivDB.resultSet(); loaded && !loaded->isEnd())
            shownRow = PersonRow::read(*loaded);
        const int shownHistory = historyRowCount();

        // The person's row as stored now: composition takes the stripe and the barcode from it,
        // and the issue updates it.
        const std::shared_ptr<DbResultSet> person = reReadShownPerson();
        if (!person || person->rowCount() == 0)
            throw DbError(AppError::NoCurrentRow, QStringLiteral("No current row"));
        if (!shownRow)
            shownRow = PersonRow::read(*person);

        // The count, once: box, card, look-up and both rows take this one whole number.
        AppError overflow;
        const std::optional<qint64> boxCount =
            DeskRecordWriter::wholeNumber(txtIssue->text(), &overflow);
        if (!boxCount)
            throw DbError(overflow);
        qint64 issueCount = *boxCount;
        if (!backLayout && SSOptRpt->isChecked())
            ++issueCount;
        txtIssue->setText(QString::number(issueCount));

        CardPrintJob job(printPath(), input);
        if (!job.prepare()) {
            if (job.untoldError())
                showCommandError(*job.untoldError());
            return IssueEnd::Stopped;
        }

        IssueRecord::Rows rows;
        if (!backLayout) {
            rows.issue = IssueDB_Update();
            if (!rows.issue)
                return IssueEnd::Stopped;
        }
        rows.fieldOne = trimBlanks(txtDATA[0]->text());
        rows.count = issueCount;
        rows.issueDate = trimBlanks(Clock::Today_Get());
        rows.personKeyColumn = PersonSearch::keyColumn();
        rows.personKey = state.DataKey == u"N" ? QVariant(CurAutoID) : QVariant(rows.fieldOne);
        rows.shownCount = shownRow->count;
        rows.shownIssueDate = shownRow->issueDate;
        rows.shownHistoryRows = shownHistory;

        IssueRecord record(rdoDataUnivDB, rdoDataIssue);
        const IssueRecord::Lock lock = record.lock(rows);
        if (lock.found != IssueRecord::Found::AsShown) {
            record.rollback();
            if (lock.found == IssueRecord::Found::PersonGone) {
                Dialogs::message(ServerRefusal::personGoneText(), MsgIcon::Critical);
                return IssueEnd::Stopped;
            }
            Dialogs::message(ServerRefusal::issuedElsewhereText(lock.storedCount),
                             MsgIcon::Critical);
            reReadShownPerson();
            Form_Set();
            SSoptNew->setChecked(true);
            return IssueEnd::ShownAgain;
        }
        record.write(rows);
        // Held in the queue until the rows are committed: a card never comes out without
        // its record, whenever the program stops.
        if (!job.submit(true)) {
            record.rollback();
            if (job.untoldError())
                showCommandError(*job.untoldError());
            return IssueEnd::Stopped;
        }
        const int jobId = *job.jobId();
        AppError noteError;
        if (!HeldPrintJobs::note(job.printer(), jobId, &noteError)) {
            record.rollback();
            job.cancel();
            showCommandError(noteError);
            return IssueEnd::Stopped;
        }
        if (!commitIssue(record, job))
            return IssueEnd::Stopped;
        // The desk shows the person again as stored.
        reReadShownPerson();
    } catch (const DbError& e) {
        showCommandError(e.error());
        return IssueEnd::Stopped;
    }
    Form_Set();
    SSoptNew->setChecked(true);
    return IssueEnd::Recorded;
}

bool FrmInput::commitIssue(IssueRecord& record, CardPrintJob& job) {
    const int jobId = *job.jobId();
    try {
        record.commit();
    } catch (const DbError& e) {
        AppError cancelError;
        const bool cancelled = job.cancel(&cancelError);
        if (cancelled)
            HeldPrintJobs::forget(jobId);
        Dialogs::message(
            QStringLiteral("발급 내역을 저장하지 못했습니다.\n") +
                (cancelled ? QStringLiteral("인쇄 작업을 취소했습니다. 카드는 인쇄되지 "
                                            "않았습니다.\n")
                           : QStringLiteral("인쇄 작업을 취소하지 못했습니다. 다음에 프로그램을 "
                                            "시작할 때 취소합니다.\n")) +
                numberedText(ServerRefusal::plain(e.error()), 2),
            MsgIcon::Critical);
        return false;
    }
    AppError releaseError;
    if (!CupsJob::release(job.printer(), jobId, &releaseError)) {
        // Recorded but not printed: the lesser fault, told, and no card comes out later.
        if (job.cancel())
            HeldPrintJobs::forget(jobId);
        Dialogs::message(QStringLiteral("발급 내역은 저장했지만 카드 인쇄 작업을 시작하지 "
                                        "못해 카드가 인쇄되지 않았습니다.\n") +
                             numberedText(releaseError, 2),
                         MsgIcon::Critical);
        return true;
    }
    HeldPrintJobs::forget(jobId);
    return true;
}

// Test print and preview

void FrmInput::SSComTest_Click() {
    if (!fieldOneGiven())
        return;
    const double asked = NumberForms::leadingNumber(Txtcount->text());
    if (asked < 1)
        return;
    // nearbyint rounds a half to the even neighbour. More than one copy is asked for with the
    // number as typed: 1.4 prints one card unasked, 2.5 asks for "2.5" and prints two.
    const qint32 copies = NumberForms::whole32Saturated(std::nearbyint(asked));
    if (copies > 1 && Dialogs::message(QStringLiteral("현재 자료를 ") +
                                           DeskRecordWriter::numberText(Txtcount->text()) +
                                           QStringLiteral("장 연속으로 출력하시겠습니까?"),
                                       MsgIcon::None, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    SharedState& state = shared();
    for (qint32 copy = 0; copy < copies; ++copy) {
        if (copies_.DeskPicUse == u"Y" && Imgview->isEmpty()) {
            Dialogs::message(kNoPhoto, MsgIcon::Critical);
            return;
        }
        state.OutputDevice = copies_.DeskPrinter;
        state.CardFormPath = chosenLayoutPath();
        std::optional<AppError> untold;
        CardPrintJob::run(printPath(),
                          {state.CardFormPath, state.OutputDevice, *record_, cardPictures_.get()},
                          &untold);
        // What the job told itself ends only that copy; an error passed on ends the run.
        if (untold) {
            showCommandError(*untold);
            return;
        }
    }
}

void FrmInput::SSComPreview_Click() {
    if (!fieldOneGiven())
        return;
    shared().CardFormPath =
        LayoutNames::cardsFolder() + u'/' + trimBlanks(cmbFormName->currentText());
    frmissue& preview = frmissue::form();
    preview.move(Twips::toPixels(9300), Twips::toPixels(2100));
    preview.show();
    // The preview stays beside the desk; a layout it cannot show is told and the desk goes on.
    if (const std::optional<AppError> error = preview.Card_Preview(shared().CardFormPath, *record_))
        Dialogs::message(numberedText(*error, 2), MsgIcon::Critical);
}

// History deletion

void FrmInput::SSComIssueDel_Click() {
    if (Dialogs::message(QStringLiteral("선택한 자료가 모두 삭제됩니다 !!!\n\n"
                                        "삭제되면 복원되지 않습니다. 삭제하시겠습니까?"),
                         MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const int rows = historyRowCount();
    if (rows == 0)
        return;
    int first = fgrdData->currentIndex().isValid() ? fgrdData->currentIndex().row() : 0;
    int last = first;
    if (const auto block = selectedHistoryRows()) {
        first = block->first;
        last = block->second;
    }
    const std::shared_ptr<DbResultSet> history = rdoDataIssue.resultSet();
    const QString& table = TableNames::IssueTable;
    const QString field = trimBlanks(shared().DataName[1]);
    // Under key flag "N" two rows may share data field 1 and 차수: each row goes by its own
    // Auto_ID.
    const bool counterKey = shared().DataKey == u"N";
    const QString sql =
        counterKey ? QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                         .arg(quoteIdentifier(table), quoteColumn(table, TableNames::AutoId))
                   : QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                         .arg(quoteIdentifier(table), quoteColumn(table, field),
                              quoteColumn(table, TableNames::Count));
    try {
        const std::shared_ptr<DbConnection>& connection = shared().IssueConn;
        if (!connection || !connection->isOpen())
            throw DbError(AppError::ObjectInvalid,
                          QStringLiteral("The connection to the issue database is not open"));
        // From the bottom up, as the rows were numbered when the command started.
        for (int row = last; row >= first; --row) {
            QVariantList key;
            if (counterKey) {
                key << history->valueAt(row, history->columnIndex(TableNames::AutoId));
            } else {
                AppError overflow;
                const std::optional<qint64> count =
                    DeskRecordWriter::wholeNumber(historyText(row, 1), &overflow);
                if (!count)
                    throw DbError(overflow);
                key << trimBlanks(historyText(row, 5)) << *count;
            }
            connection->execute(sql, key);
        }
    } catch (const DbError& e) {
        Dialogs::message(numberedText(e.error(), 2), MsgIcon::Critical);
        return;
    }
    IssueGrid_Load();
    Dialogs::message(QStringLiteral("자료가 삭제 되었습니다."));
}

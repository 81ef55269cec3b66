// The issue desk's search commands and the record panel's new, save, delete and close.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "desk/DeskPhotoFiles.h"
#include "desk/DeskRecordWriter.h"
#include "desk/FrmInput.h"
#include "desk/NewPersonRow.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "desk/ServerRefusal.h"
#include "platform/Codepage.h"
#include "platform/SetAsideFile.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "store/Clock.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"

namespace {

// saveRecord() treats each EditMode other than kAdd, the empty one included, as a change to the
// stored person.
const QString kAdd = QStringLiteral("ADD");
const QString kSave = QStringLiteral("Save");

// Under key flag "N" a person is found by CurAutoID; under the others, by data field 1.
bool counterKey() {
    return shared().DataKey == QLatin1String("N");
}

}  // namespace

void FrmInput::connectCommands() {
    connect(SSComSearch, &QPushButton::clicked, this, &FrmInput::SSComSearch_Click);
    connect(txtSearch, &QLineEdit::returnPressed, this, &FrmInput::txtSearch_Enter);
    // Enter moves the focus from box 0 to 1 and so on up to 8 to 9; the last box gets no handler
    // here. With next as the context object, Qt drops the connection when that box is destroyed.
    for (int i = 0; i + 1 < 10; ++i) {
        QLineEdit* next = txtDATA[i + 1];
        connect(txtDATA[i], &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    connect(SSComNew, &QPushButton::clicked, this, &FrmInput::SSComNew_Click);
    connect(SSComSave, &QPushButton::clicked, this, &FrmInput::SSComSave_Click);
    connect(SSComDelete, &QPushButton::clicked, this, &FrmInput::SSComDelete_Click);
    connect(SSComExit, &QPushButton::clicked, this, &FrmInput::SSComExit_Click);
    connect(Imgview, &PhotoView::clicked, this, &FrmInput::Imgview_Click);
    connect(SSComPic, &QPushButton::clicked, this, &FrmInput::SSComPic_Click);
    connect(SSCmdImgDel, &QPushButton::clicked, this, &FrmInput::SSCmdImgDel_Click);
    hookAids();
}

bool FrmInput::fieldOneGiven() const {
    // A box of blanks passes: only an empty one is refused.
    if (!txtDATA[0]->text().isEmpty())
        return true;
    // DataName counts from 1 and txtDATA from 0, so DataName[1] is the label of txtDATA[0].
    const QString name = trimBlanks(shared().DataName[1]);
    Dialogs::message(name + QStringLiteral("이(가) 잘못되었거나, 입력되어있지 않습니다.\n") + name +
                         QStringLiteral("을(를) 확인 후 작업하십시요."),
                     MsgIcon::Critical);
    return false;
}

// Built from CurAutoID or the first box at the time of the call, so whichever is the key must be
// right before a re-read or a delete.
BoundQuery FrmInput::shownPersonQuery() const {
    if (counterKey())
        return PersonSearch::byKey(CurAutoID);
    return PersonSearch::byFieldOne(trimBlanks(txtDATA[0]->text()));
}

// Leaves the rows in the data control as well as returning them: DB_Update() fetches them from
// there.
std::shared_ptr<DbResultSet> FrmInput::reReadShownPerson() {
    connectTo(rdoDataUnivDB, ConnectModule::UserDataSource(), shownPersonQuery());
    rdoDataUnivDB.refresh();
    return rdoDataUnivDB.resultSet();
}

void FrmInput::enableRecordButtons(bool enabled) {
    for (QPushButton* button : {SSComDelete, SSComIssue, SSComTest, SSComloss})
        button->setEnabled(enabled);
}

// Search

void FrmInput::search(const QString& orderBy) {
    SSoptNew->setChecked(true);
    // The field name is trimmed, but the search text is passed as typed. If searchFor() throws,
    // the text stays in the box for another try.
    searchFor(
        PersonSearch::byField(trimBlanks(CmbSearch->currentText()), txtSearch->text(), orderBy));
    // The pick list reads the value while it is open.
    txtSearch->clear();
}

void FrmInput::SSComSearch_Click() {
    try {
        search(trimBlanks(CmbSearch->currentText()));
    } catch (const DbError& e) {
        Dialogs::message(e.error().description);
    }
}

void FrmInput::txtSearch_Enter() {
    // List mode locks the search.
    if (!SSComSearch->isEnabled())
        return;
    try {
        // Enter sorts by data field 1 whichever field is searched; the search button sorts by the
        // chosen field.
        search(trimBlanks(shared().DataName[1]));
    } catch (const DbError& e) {
        Dialogs::message(e.error().description);
    }
}

// New, save, delete, close

void FrmInput::SSComNew_Click() {
    Form_Clear();
    EditMode = kAdd;
    // The button is a toggle: the first press opens a new entry, the second abandons it and takes
    // back the ADD mode set just above.
    if (!NewFlag) {
        NewFlag = true;
        txtDATA[0]->setEnabled(true);
        txtIssue->setText(DeskRecordWriter::numberText(copies_.DeskIssueCnt));
        txtInput_Date->setText(trimBlanks(Clock::Today_Get()));
        txtDATA[0]->setFocus();
        // A new entry has no stored person yet to delete or issue for; saveRecord() turns the
        // buttons on again.
        enableRecordButtons(false);
        return;
    }
    txtDATA[0]->setEnabled(false);
    NewFlag = false;
    EditMode.clear();
    enableRecordButtons(true);
}

// Checks the boxes and fills the control's current row, but stores nothing. The caller must have
// called edit() or addNew() before, and must end with update() or cancelUpdate(). Errors are
// returned, not thrown, so that the caller can cancel first.
std::optional<AppError> FrmInput::DB_Update() {
    const std::shared_ptr<DbResultSet> rows = rdoDataUnivDB.resultSet();
    if (!rows)
        return AppError{AppError::NoCurrentRow, QStringLiteral("No current row")};
    DeskBoxes boxes;
    for (int i = 0; i < 10; ++i)
        boxes.fields[i] = txtDATA[i]->text();
    boxes.count = txtIssue->text();
    AppError error;
    const std::optional<PendingRow> row = DeskRecordWriter::personRow(boxes, &error);
    if (!row)
        return error;
    return DeskRecordWriter::fill(*rows, *row);
}

void FrmInput::SSComSave_Click() {
    if (!fieldOneGiven())
        return;
    try {
        saveRecord();
    } catch (const DbError& e) {
        enableRecordButtons(true);
        const AppError told = ServerRefusal::plain(e.error());
        Dialogs::message(numberedText(told, isNoCurrentRow(told) ? 2 : 3), MsgIcon::Critical);
    }
}

void FrmInput::saveRecord() {
    // Stays null only for an insert: a new entry under key flag "N", or one whose data field 1 is
    // not stored yet.
    std::shared_ptr<DbResultSet> rows;
    if (EditMode != kAdd) {
        EditMode = kSave;
        rows = reReadShownPerson();
        rows->edit();
    } else if (!counterKey()) {
        const BoundQuery sameKey = PersonSearch::byFieldOne(trimBlanks(txtDATA[0]->text()));
        // A read-only query of its own, so the data control keeps its rows until the user has
        // answered.
        const bool exists = ConnectModule::userConn()
                                .query(sameKey.sql, sameKey.params, ResultAccess::ReadOnly)
                                ->rowCount() > 0;
        if (exists) {
            if (Dialogs::message(
                    QStringLiteral("현재 입력한 자료가 이미 존재합니다.\n입력된 내용을 "
                                   "수정 하시겠습니까 ?"),
                    MsgIcon::None, MsgButtons::YesNo,
                    QStringLiteral("입력 오류")) != MsgAnswer::Yes) {
                // Still a new entry: the next save asks again instead of overwriting.
                Form_Clear();
                return;
            }
            // Set before the row is filled: if the update fails, the next save goes straight to
            // the update and does not ask again.
            EditMode = kSave;
            rows = reReadShownPerson();
            rows->edit();
        }
    }
    if (rows) {
        // A row is stored whole or not at all.
        if (const std::optional<AppError> error = DB_Update()) {
            // Ends the edit begun above before the error leaves for SSComSave_Click().
            rows->cancelUpdate();
            throw DbError(*error);
        }
        rows->update();
    } else {
        insertShownPerson();
    }
    IssueGrid_Load();
    Form_Set();
    // Reached only once the row is stored. An error or a refused overwrite leaves earlier, with
    // NewFlag unchanged.
    EditMode.clear();
    NewFlag = false;
    // Where data field 1 is the key, changing it would point the next save at another person, so
    // the box is locked. Under "N" CurAutoID finds the row and the box may change.
    if (!counterKey())
        txtDATA[0]->setEnabled(false);
    enableRecordButtons(true);
}

void FrmInput::insertShownPerson() {
    // The boxes are copied before the control is refreshed, so the row inserted below holds what
    // stood in them when the save began.
    DeskBoxes boxes;
    for (int i = 0; i < 10; ++i)
        boxes.fields[i] = txtDATA[i]->text();
    boxes.count = txtIssue->text();
    // Every column is checked against the table as the desk's connection sees it first.
    const std::shared_ptr<DbResultSet> rows = reReadShownPerson();
    // A trial run: the new row is filled to bring out errors and then cancelled whatever the
    // result. The real insert is NewPersonRow::insert() below.
    rows->addNew();
    const std::optional<AppError> error = DB_Update();
    rows->cancelUpdate();
    if (error)
        throw DbError(*error);
    // The key comes from the insert itself, not from the highest one another desk made.
    AppError rowError;
    const std::optional<PendingRow> row = DeskRecordWriter::personRow(boxes, &rowError);
    if (!row)
        throw DbError(rowError);
    const QVariant key = NewPersonRow::insert(rdoDataUnivDB.connection(), *row, counterKey());
    // Stored: from here a save of the shown person is an update, never a second insert.
    EditMode = kSave;
    // Must come before shownPersonQuery() is built again: if the insert returns key 57, the
    // control then reads the person with key 57 and not the one shown before.
    if (counterKey())
        CurAutoID = static_cast<int>(key.toLongLong());
    rdoDataUnivDB.setQuery(shownPersonQuery());
    rdoDataUnivDB.refresh();
}

void FrmInput::SSComDelete_Click() {
    if (Dialogs::message(QStringLiteral("사진 및 Data를 삭제 하겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    if (!fieldOneGiven())
        return;
    try {
        deleteRecord();
    } catch (const DbError& e) {
        Dialogs::message(numberedText(e.error(), 2));
    }
}

void FrmInput::deleteRecord() {
    // One unit: the photo is named while the person is still shown and only set aside until
    // the row is gone, so that a failure keeps both.
    std::optional<SetAsideFile> photo;
    if (copies_.DeskPicUse == QLatin1String("Y")) {
        PicFile_Get();
        if (!PicFile.isEmpty()) {
            AppError error;
            const QString path =
                DeskPhotoFiles::regularFile(trimBlanks(shared().ImagePath), PicFile, &error);
            // An empty path without an error is no failure: there is no photo file to set aside,
            // and the delete goes on with the row alone.
            if (error.number != 0)
                throw DbError(error);
            if (!path.isEmpty() && !(photo = SetAsideFile::take(path, &error)))
                throw DbError(error);
        }
    }
    try {
        DbConnection& connection = ConnectModule::userConn();
        // Declared inside the try block, so the transaction object is destroyed before the handler
        // below puts the photo back.
        DbTransaction unit(connection);
        const BoundQuery key = shownPersonQuery();
        const auto rows = connection.query(key.sql, key.params, ResultAccess::Updatable);
        // A person who is already gone is not an error: the unit still commits, and the photo and
        // the form are cleared as usual.
        if (rows->rowCount() > 0)
            rows->remove();
        unit.commit();
    } catch (const DbError&) {
        if (photo) {
            // A photo that can't be put back gets its own message; the error that stopped the
            // delete is still rethrown and shown by SSComDelete_Click().
            if (const std::optional<AppError> lost = photo->putBack())
                Dialogs::message(numberedText(*lost, 2));
        }
        throw;
    }
    if (photo) {
        photo->discard();
        Imgview->clear();
    }
    Form_Clear();
}

void FrmInput::SSComExit_Click() {
    ChildWindows::close(this);
}

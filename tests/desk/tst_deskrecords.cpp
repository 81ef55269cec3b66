/*
 * Drives the record desk form by its own buttons and checks what reaches USER_TBL, the photo
 * folder, the boxes on the form and the messages shown. A test seeds rows, photos and settings
 * through the world, opens the desk, acts as the operator would, then compares the stored rows
 * with the form. Message answers are queued before the click that raises the question, because the
 * click runs the whole action before it returns. The clock and the shared person connection are
 * process-wide state, set up and taken down by the fixture so that one test does not leak into the
 * next.
 */
#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "store/Clock.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"
#include "support/StoredRows.h"

namespace {

// The text form of the day the fixture sets on the clock, 6 May 2024; the two must change
// together.
const QString kToday = u"20240506"_qs;
// The messages are compared whole, so a changed blank, line break or punctuation mark in the
// form's text fails the tests that use them.
const QString kDuplicate =
    u"현재 입력한 자료가 이미 존재합니다.\n입력된 내용을 수정 하시겠습니까 ?"_qs;
const QString kFieldOne =
    u"학번이(가) 잘못되었거나, 입력되어있지 않습니다.\n학번을(를) 확인 후 작업하십시요."_qs;
const QString kDeleteQuestion = u"사진 및 Data를 삭제 하겠습니까?"_qs;

// The desk over a world whose shared person connection is open, on a fixed day.
struct RecordDesk {
    // The world is built before this body runs, so the clock is fixed only after that. Photo
    // settings are written here, ahead of open(), so that they are in place when the form comes
    // up.
    explicit RecordDesk(const QString& keyFlag, bool photos = false) : world(keyFlag) {
        Clock::set([] { return QDateTime(QDate(2024, 5, 6), QTime(9, 30)); });
        if (photos) {
            world.settings.PicUse = QStringLiteral("Y");
            world.writeSettings();
        }
    }
    // This body runs before the members are destroyed, so the shared connection is dropped while
    // the world still exists. The clock's fixed-day function is replaced by an empty one for the
    // next test.
    ~RecordDesk() {
        shared().UserConn.reset();
        Clock::set({});
    }
    // The shared connection has to be set before the desk is created. The pointer is returned so
    // that QVERIFY(r.open()) ends the test on null, before anything goes through desk.
    FrmInput* open() {
        shared().UserConn = ConnectModule::openDataSource(ConnectModule::UserDataSource());
        desk = world.open();
        return desk;
    }
    void show(const QString& fieldOne) { desk->searchFor(PersonSearch::byFieldOne(fieldOne)); }
    // Fills the boxes from the first one on and leaves those beyond the list as they were: three
    // texts touch txtDATA[0] to txtDATA[2] only. A null count, the default, leaves the count box
    // alone, while an empty but non-null one would clear it.
    void type(const QStringList& fields, const QString& count = {}) {
        for (int i = 0; i < fields.size(); ++i)
            desk->txtDATA[i]->setText(fields.at(i));
        if (!count.isNull())
            desk->txtIssue->setText(count);
    }
    // USER_TBL in the order the rows were made: each row's columns by name.
    QList<QVariantMap> rows() {
        // Reads the table itself rather than the form, so a test can tell what was stored from
        // what is merely displayed.
        return storedRows(world.users(), u"SELECT * FROM USER_TBL ORDER BY rowid"_qs);
    }
    // Gives the first match in row order, so of two persons sharing the value the earlier one is
    // returned. No match gives an empty map, which the delete test uses as its proof that the row
    // is gone.
    QVariantMap row(const QString& fieldOne) {
        for (const QVariantMap& r : rows()) {
            if (r.value(u"학번"_qs).toString() == fieldOne)
                return r;
        }
        return {};
    }
    // True only when all four buttons are in the asked state. With a mixed state both
    // buttonsEnabled(true) and buttonsEnabled(false) are false, so one is not the negation of the
    // other.
    bool buttonsEnabled(bool enabled) const {
        for (QPushButton* b :
             {desk->SSComDelete, desk->SSComIssue, desk->SSComTest, desk->SSComloss})
            if (b->isEnabled() != enabled)
                return false;
        return true;
    }

    DeskWorld world;
    // Null until open() has run; show(), type() and buttonsEnabled() use it unchecked.
    FrmInput* desk = nullptr;
};

// Call this first in a data function: row values are streamed in column order, and the rows here
// start with the key flag.
void addKeyFlags() {
    QTest::addColumn<QString>("keyFlag");
}

}  // namespace

// Qt Test runs a slot once for each row its _data partner makes, and a slot without a partner
// once. Each run builds its own RecordDesk, so no row depends on what an earlier one stored.
class TestDeskRecords : public QObject {
    Q_OBJECT
  private slots:
    // Pairs the count in the settings with the text New must put in the count box: "01" becomes
    // "1", an empty setting becomes "0", and "2" stays "2".
    void newRecord_data() {
        addKeyFlags();
        QTest::addColumn<QString>("initialCount");
        QTest::addColumn<QString>("count");
        for (const char* key : {"Y", "N"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, 01").arg(key))) << key << "01"
                                                                         << "1";
            QTest::newRow(qPrintable(QStringLiteral("%1, empty").arg(key))) << key << ""
                                                                            << "0";
        }
        QTest::newRow("Y, 2") << "Y"
                              << "2"
                              << "2";
    }
    void newRecord() {
        QFETCH(QString, keyFlag);
        QFETCH(QString, initialCount);
        QFETCH(QString, count);
        RecordDesk r(keyFlag);
        // The setting is changed and written before open(), so the desk starts with it.
        r.world.settings.IssueCnt = initialCount;
        r.world.writeSettings();
        // The seeded count 3 and the 2023 dates differ from what New must show, so a value left
        // over from the displayed person fails the comparisons below.
        r.world.addPerson({"1001", "경영", "홍길동"}, 3, "20230101", "20230101");
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        r.desk->SSComNew->click();
        for (QLineEdit* box : r.desk->txtDATA)
            QVERIFY(box->text().isEmpty());
        QCOMPARE(r.desk->txtIssue->text(), count);
        QCOMPARE(r.desk->txtInput_Date->text(), kToday);
        QVERIFY(r.desk->txtIssue_Date->text().isEmpty());
        QCOMPARE(r.desk->EditMode, u"ADD"_qs);
        QVERIFY(r.desk->NewFlag);
        QVERIFY(r.desk->txtDATA[0]->isEnabled());
        // Delete, issue, test and loss stay off while a new entry is open.
        QVERIFY(r.buttonsEnabled(false));
        QVERIFY(r.world.boxes.shown().isEmpty());
    }

    void newTwice_data() {
        addKeyFlags();
        QTest::newRow("Y") << "Y";
        QTest::newRow("N") << "N";
    }
    // A second click on New cancels the entry: the typed text goes, the add mode ends, data field
    // 1 is locked and the four buttons come back. The count box ends up empty here, not at the
    // default count that the first click fills in.
    void newTwice() {
        QFETCH(QString, keyFlag);
        RecordDesk r(keyFlag);
        r.world.addPerson({"1001", "경영", "홍길동"});
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        r.desk->SSComNew->click();
        r.desk->txtDATA[0]->setText(u"2001"_qs);
        r.desk->SSComNew->click();
        QVERIFY(r.desk->txtDATA[0]->text().isEmpty());
        QVERIFY(r.desk->txtIssue->text().isEmpty());
        QVERIFY(!r.desk->NewFlag);
        QVERIFY(r.desk->EditMode.isEmpty());
        QVERIFY(!r.desk->txtDATA[0]->isEnabled());
        QVERIFY(r.buttonsEnabled(true));
    }

    // A new person is stored with its boxes trimmed (a blank box as an empty text), the
    // count's whole number and today, and is then shown from its row.
    void saveNew_data() {
        addKeyFlags();
        QTest::newRow("Y") << "Y";
        QTest::newRow("N") << "N";
    }
    void saveNew() {
        QFETCH(QString, keyFlag);
        RecordDesk r(keyFlag);
        r.world.addPerson({"1001", "경영", "홍길동"});
        QVERIFY(r.open());
        r.desk->SSComNew->click();
        // Blanks around a value, a box of blanks only, an empty box and a count with a fraction in
        // one entry: "  2001 " is stored as "2001", "   " as an empty text and "2.5" as 2.
        r.type({"  2001 ", "  법학  ", "   ", "", "x"}, u"2.5"_qs);
        r.desk->SSComSave->click();
        // Joins the message texts into the failure output, so an unexpected box shows its wording
        // in the test log.
        QVERIFY2(r.world.boxes.shown().isEmpty(), qPrintable(r.world.boxes.texts().join(u'|')));

        const QVariantMap stored = r.row(u"2001"_qs);
        QCOMPARE(stored.value(u"학과"_qs), QVariant(u"법학"_qs));
        QCOMPARE(stored.value(u"성명"_qs), QVariant(u""_qs));  // empty, not null
        QVERIFY(!stored.value(u"DATA4"_qs).isNull());
        QCOMPARE(stored.value(u"DATA5"_qs), QVariant(u"x"_qs));
        QCOMPARE(stored.value(u"차수"_qs).toInt(), 2);
        QCOMPARE(stored.value(u"등록일자"_qs), QVariant(kToday));
        // Saving a person is not issuing a card: the issue date stays NULL until something else
        // sets it.
        QVERIFY(stored.value(u"발급일자"_qs).isNull());
        QCOMPARE(r.rows().size(), 2);

        QCOMPARE(r.desk->txtDATA[0]->text(), u"2001"_qs);
        QCOMPARE(r.desk->txtIssue->text(), u"2"_qs);
        QCOMPARE(r.desk->txtInput_Date->text(), kToday);
        QVERIFY(r.desk->EditMode.isEmpty());
        QVERIFY(!r.desk->NewFlag);
        // After the save data field 1 stays open under "N" but is locked under "Y".
        QCOMPARE(r.desk->txtDATA[0]->isEnabled(), keyFlag == u"N");
        QVERIFY(r.buttonsEnabled(true));
        if (keyFlag == u"N")
            QCOMPARE(r.desk->CurAutoID, stored.value(u"Auto_ID"_qs).toInt());
    }

    // The shown person's row takes the boxes; its issue date and number stay.
    void update_data() {
        addKeyFlags();
        QTest::newRow("Y") << "Y";
        QTest::newRow("N") << "N";
    }
    void update() {
        QFETCH(QString, keyFlag);
        RecordDesk r(keyFlag);
        r.world.addPerson({"1001", "경영", "홍길동"}, 3, "20230301", "20230101");
        // A bystander: an update that missed its row condition would change this person too.
        r.world.addPerson({"1002", "경영", "이몽룡"}, 1, "20230302", "20230102");
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        const QVariantMap before = r.row(u"1001"_qs);
        r.desk->txtDATA[1]->setText(u" 법학 "_qs);
        r.desk->txtIssue->setText(u"4"_qs);
        r.desk->SSComSave->click();
        QVERIFY(r.world.boxes.shown().isEmpty());
        QVariantMap after = r.row(u"1001"_qs);
        QCOMPARE(after.value(u"학과"_qs), QVariant(u"법학"_qs));
        QCOMPARE(after.value(u"차수"_qs).toInt(), 4);
        // The registration date moves to today on an update as well, from 20230101 to 20240506,
        // while the issue date below keeps its old value.
        QCOMPARE(after.value(u"등록일자"_qs), QVariant(kToday));
        QCOMPARE(after.value(u"발급일자"_qs), QVariant(u"20230301"_qs));
        QCOMPARE(after.value(u"Auto_ID"_qs), before.value(u"Auto_ID"_qs));
        QCOMPARE(r.row(u"1002"_qs).value(u"학과"_qs), QVariant(u"경영"_qs));
        QCOMPARE(r.desk->txtInput_Date->text(), kToday);
        QVERIFY(r.desk->EditMode.isEmpty());
    }

    // Key flag "Y": a new person whose data field 1 exists asks first.
    void duplicateOverwrittenOnYes() {
        RecordDesk r(QStringLiteral("Y"));
        // The fourth value is there to be lost: the new entry leaves that box empty, so
        // overwriting must blank DATA4 and not merge old and new.
        r.world.addPerson({"1001", "경영", "홍길동", "old"}, 3, "20230301", "20230101");
        QVERIFY(r.open());
        r.desk->SSComNew->click();
        r.type({"1001", "법학", "성춘향"}, u"7"_qs);
        r.world.boxes.answer(MsgAnswer::Yes);
        r.desk->SSComSave->click();
        QCOMPARE(r.world.boxes.texts(), QStringList{kDuplicate});
        const ShownBox& asked = r.world.boxes.shown().first();
        QCOMPARE(asked.title, u"입력 오류"_qs);
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        // Still one row, so Yes rewrote the existing record instead of adding a second.
        QCOMPARE(r.rows().size(), 1);
        const QVariantMap stored = r.row(u"1001"_qs);
        QCOMPARE(stored.value(u"학과"_qs), QVariant(u"법학"_qs));
        QCOMPARE(stored.value(u"성명"_qs), QVariant(u"성춘향"_qs));
        QCOMPARE(stored.value(u"DATA4"_qs), QVariant(u""_qs));
        QCOMPARE(stored.value(u"차수"_qs).toInt(), 7);
        QCOMPARE(stored.value(u"등록일자"_qs), QVariant(kToday));
        QCOMPARE(r.desk->txtDATA[2]->text(), u"성춘향"_qs);
        QVERIFY(r.desk->EditMode.isEmpty());
        QVERIFY(r.buttonsEnabled(true));
    }

    // No clears the desk and keeps the new entry: a second save asks again rather than
    // overwrite the record the operator just declined to change.
    void duplicateDeclinedAsksAgain() {
        RecordDesk r(QStringLiteral("Y"));
        r.world.addPerson({"1001", "경영", "홍길동"}, 3);
        QVERIFY(r.open());
        const QList<QVariantMap> before = r.rows();
        r.desk->SSComNew->click();
        r.type({"1001", "법학", "성춘향"});
        // One answer for each of the two saves below; both are declined.
        r.world.boxes.answer(MsgAnswer::No).answer(MsgAnswer::No);
        r.desk->SSComSave->click();
        // After No the boxes are empty but the form is still in a new entry, with field 1 open and
        // the four buttons off. That remaining add mode is what makes the second save ask again.
        QVERIFY(r.desk->txtDATA[0]->text().isEmpty());
        QCOMPARE(r.desk->EditMode, u"ADD"_qs);
        QVERIFY(r.desk->NewFlag);
        QVERIFY(r.desk->txtDATA[0]->isEnabled());
        QVERIFY(r.buttonsEnabled(false));

        r.type({"1001", "사학", "이도령"});
        r.desk->SSComSave->click();
        QCOMPARE(r.world.boxes.texts(), (QStringList{kDuplicate, kDuplicate}));
        QCOMPARE(r.rows(), before);
    }

    // Key flag "N": two persons may share data field 1; the new number is the row this save
    // made, even when another row with a higher number came in with it.
    void sharedFieldOneUnderCounterKey() {
        RecordDesk r(QStringLiteral("N"));
        // The trigger set up next fires only for the name this test saves, so neither this seeded
        // row nor the trigger's own insert sets it off. If the save gets number 2, the other row
        // gets 102, and a look-up of the highest number would pick the wrong person.
        const int first = r.world.addPerson({"2001", "경영", "박첫째"});
        // Another writer's row, made with every insert of 2001 (a higher number).
        r.world.users().execute(
            u"CREATE TRIGGER other_writer AFTER INSERT ON USER_TBL WHEN NEW.\"성명\" = '박둘째' "
            "BEGIN INSERT INTO USER_TBL (\"학번\", \"성명\", Auto_ID) VALUES ('9999', '남', "
            "NEW.Auto_ID + 100); END"_qs);
        QVERIFY(r.open());
        r.show(u"2001"_qs);
        r.desk->SSComNew->click();
        r.type({"2001", "법학", "박둘째"});
        r.desk->SSComSave->click();
        QVERIFY(r.world.boxes.shown().isEmpty());
        // Rows come in the order they were made: the seeded one, the saved one at index 1, then
        // the trigger's row, which is inserted after it.
        const QList<QVariantMap> all = r.rows();
        QCOMPARE(all.size(), 3);
        const int second = all.at(1).value(u"Auto_ID"_qs).toInt();
        QCOMPARE(all.at(1).value(u"성명"_qs), QVariant(u"박둘째"_qs));
        QVERIFY(second != first);
        QCOMPARE(r.desk->CurAutoID, second);
        QCOMPARE(r.desk->txtDATA[2]->text(), u"박둘째"_qs);
        // The form's open result set must stand on the new row too, not just the remembered
        // number.
        QCOMPARE(r.desk->rdoDataUnivDB.resultSet()->value(u"Auto_ID"_qs).toInt(), second);
        // row() returns the earlier of the two 2001 rows, which shows that the first person was
        // left unchanged.
        QCOMPARE(r.row(u"2001"_qs).value(u"성명"_qs), QVariant(u"박첫째"_qs));
    }

    // A column that cannot be written, or a store the database refuses, stores nothing and
    // gives the buttons back.
    void failedSaveStoresNothing_data() {
        // Two key flags, two roads and two failures give eight rows.
        addKeyFlags();
        QTest::addColumn<QString>("road");     // "update" or "add"
        QTest::addColumn<QString>("failure");  // "renamed column" or "trigger"
        for (const char* key : {"Y", "N"})
            for (const char* road : {"update", "add"})
                for (const char* failure : {"renamed column", "trigger"})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(key, road, failure)))
                        << key << road << failure;
    }
    void failedSaveStoresNothing() {
        QFETCH(QString, keyFlag);
        QFETCH(QString, road);
        QFETCH(QString, failure);
        RecordDesk r(keyFlag);
        r.world.addPerson({"1001", "경영", "홍길동", "d4", "d5"}, 3, "20230301", "20230101");
        QVERIFY(r.open());
        // The trigger blocks only the statement the chosen road issues: INSERT for "add", UPDATE
        // for "update". The failure is put in place after open() and after the seeding, so neither
        // is affected by it.
        if (failure == u"trigger")
            r.world.users().execute(
                u"CREATE TRIGGER refuse BEFORE %1 ON USER_TBL BEGIN SELECT RAISE(ABORT, "
                "'no changes today'); END"_qs.arg(road == u"add" ? "INSERT" : "UPDATE"));
        else
            r.world.users().execute(
                u"ALTER TABLE USER_TBL RENAME COLUMN \"DATA5\" TO \"DATA5X\""_qs);
        // The search's statement still names the columns as the desk's connection knew them;
        // the save's look-up sees the new design.
        r.show(u"1001"_qs);
        // Shows that the search still loaded the fifth column, so the failure checked below comes
        // from the save.
        QCOMPARE(r.desk->txtDATA[4]->text(), u"d5"_qs);
        if (road == u"add") {
            r.desk->SSComNew->click();
            r.type({"2001", "법학", "성춘향", "n4", "n5"});
        } else {
            r.type({"1001", "법학", "성춘향", "n4", "n5"});
        }
        // Taken after the column was renamed, so both snapshots carry the same column names and
        // differ only if the save stored something.
        const QList<QVariantMap> before = r.rows();
        const QString modeBefore = r.desk->EditMode;

        r.desk->SSComSave->click();
        QCOMPARE(r.world.boxes.shown().size(), 1);
        const ShownBox& box = r.world.boxes.shown().first();
        QCOMPARE(box.icon, MsgIcon::Critical);
        // The message starts with the error number and exactly three blanks, as in "3265   Item
        // not found". The missing row and failed delete messages use two.
        const QRegularExpression threeBlanks(u"^\\d+   \\S"_qs);
        QVERIFY2(threeBlanks.match(box.text).hasMatch(), qPrintable(box.text));
        QVERIFY(box.text.contains(failure == u"trigger"
                                      ? u"no changes today"_qs
                                      : u"3265   Item not found in this collection: DATA5"_qs));
        QCOMPARE(r.rows(), before);
        // On the add road New had turned these buttons off; the failed save turns them on although
        // the add mode stays.
        QVERIFY(r.buttonsEnabled(true));
        // A failed add keeps "ADD". A failed update leaves "Save" behind, where the mode was empty
        // before the click.
        QCOMPARE(r.desk->EditMode, road == u"add" ? u"ADD"_qs : u"Save"_qs);
        QCOMPARE(modeBefore, road == u"add" ? u"ADD"_qs : u""_qs);
    }

    // The person shown was deleted meanwhile: the update finds no row.
    void updateOfAPersonGone() {
        RecordDesk r(QStringLiteral("Y"));
        r.world.addPerson({"1001", "경영", "홍길동"});
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        // Removes the row behind the form's back, so the form still shows a person who no longer
        // exists. The save must report this and not insert the row again.
        r.world.users().execute(u"DELETE FROM USER_TBL"_qs);
        r.desk->SSComSave->click();
        QCOMPARE(r.world.boxes.texts(), QStringList{u"40009  No current row"_qs});
        QVERIFY(r.rows().isEmpty());
    }

    // A cleared desk under key flag "N" is nobody: what is typed there overwrites no one.
    void clearedDeskOverwritesNobody() {
        RecordDesk r(QStringLiteral("N"));
        r.world.addPerson({"2001", "경영", "박첫째"});
        r.world.addPerson({"2002", "경영", "최둘째"});
        QVERIFY(r.open());
        r.show(u"2002"_qs);
        const QList<QVariantMap> before = r.rows();
        // Clears the form without starting a new entry, so the save goes down the update road with
        // no current person: it neither changes 2001 or 2002 nor adds 2003.
        r.desk->Form_Clear();  // as list mode does
        r.type({"2003", "법학", "새사람"});
        r.desk->SSComSave->click();
        QCOMPARE(r.world.boxes.texts(), QStringList{u"40009  No current row"_qs});
        QCOMPARE(r.rows(), before);
    }

    void saveNeedsFieldOne() {
        RecordDesk r(QStringLiteral("N"));
        QVERIFY(r.open());
        r.desk->SSComNew->click();
        r.desk->SSComSave->click();
        QCOMPARE(r.world.boxes.texts(), QStringList{kFieldOne});
        QCOMPARE(r.world.boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(r.rows().isEmpty());
        // Blanks are something.
        r.desk->txtDATA[0]->setText(u"   "_qs);
        // New is not clicked again: the refused save has to leave the entry open for this one to
        // store a row. The box count staying at 1 shows that three blanks pass the check for an
        // empty field.
        r.desk->SSComSave->click();
        QCOMPARE(r.world.boxes.shown().size(), 1);
        QCOMPARE(r.rows().size(), 1);
    }

    // Delete: the record and its photo go, the issue history stays.
    void deleteRecordAndPhoto_data() {
        addKeyFlags();
        QTest::addColumn<QString>("photo");  // the photo file's name; empty: none
        QTest::newRow("Y") << "Y"
                           << "1001.JPG";
        QTest::newRow("N") << "N"
                           << "1001.JPG";
        // An exact look-up of 1001.JPG would miss this file where file names are case-sensitive,
        // yet it must be both shown and deleted.
        QTest::newRow("Y, photo under another letter case") << "Y"
                                                            << "1001.jpg";
        QTest::newRow("Y, no photo") << "Y"
                                     << "";
        QTest::newRow("N, no photo") << "N"
                                     << "";
    }
    void deleteRecordAndPhoto() {
        QFETCH(QString, keyFlag);
        QFETCH(QString, photo);
        RecordDesk r(keyFlag, true);
        r.world.addPerson({"1001", "경영", "홍길동"});
        r.world.addPerson({"1002", "경영", "이몽룡"});
        r.world.addIssue("1001", 1, "20240101", "학생증");
        if (!photo.isEmpty())
            r.world.writePhoto(photo);
        // Another person's photo, which has to survive the delete.
        r.world.writePhoto(u"1002.JPG"_qs);
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        QCOMPARE(r.desk->Imgview->isEmpty(), photo.isEmpty());
        r.world.boxes.answer(MsgAnswer::Yes);
        r.desk->SSComDelete->click();
        QCOMPARE(r.world.boxes.texts(), QStringList{kDeleteQuestion});
        QCOMPARE(r.world.boxes.shown().first().buttons, MsgButtons::YesNo);
        QCOMPARE(r.rows().size(), 1);
        QVERIFY(r.row(u"1001"_qs).isEmpty());
        // Folders and hidden entries are listed too, so a photo moved aside or renamed instead of
        // removed would show up here.
        QCOMPARE(QDir(r.world.photoFolder())
                     .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"1002.JPG"_qs});
        // The issue row for 1001 outlives its person.
        const auto history = r.world.issues().query(u"SELECT COUNT(*) FROM ISSUE_TBL"_qs);
        QCOMPARE(history->value(0).toInt(), 1);
        QVERIFY(r.desk->txtDATA[0]->text().isEmpty());
        QVERIFY(r.desk->Imgview->isEmpty());
    }

    void deleteAnsweredNo() {
        RecordDesk r(QStringLiteral("Y"), true);
        r.world.addPerson({"1001", "경영", "홍길동"});
        r.world.writePhoto(u"1001.JPG"_qs);
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        r.world.boxes.answer(MsgAnswer::No);
        r.desk->SSComDelete->click();
        // After No the row, the photo file and the form all stay as they were.
        QCOMPARE(r.rows().size(), 1);
        QVERIFY(QFileInfo::exists(r.world.photoFolder() + u"/1001.JPG"_qs));
        QCOMPARE(r.desk->txtDATA[0]->text(), u"1001"_qs);
    }

    // The question comes first, the data field 1 check after it.
    void deleteNeedsFieldOne() {
        RecordDesk r(QStringLiteral("N"));
        r.world.addPerson({"1001", "경영", "홍길동"});
        QVERIFY(r.open());
        // Nobody has been shown, so field 1 is empty. The Yes is used up by the question before
        // the field check stops the delete.
        r.world.boxes.answer(MsgAnswer::Yes);
        r.desk->SSComDelete->click();
        QCOMPARE(r.world.boxes.texts(), (QStringList{kDeleteQuestion, kFieldOne}));
        QCOMPARE(r.rows().size(), 1);
    }

    // A row delete the database refuses, or a photo name that is a folder, keeps both the
    // record and the photo, and says so.
    void failedDeleteKeepsBoth_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("row delete refused") << "trigger";
        QTest::newRow("photo path is a folder") << "folder";
    }
    void failedDeleteKeepsBoth() {
        QFETCH(QString, failure);
        RecordDesk r(QStringLiteral("Y"), true);
        r.world.addPerson({"1001", "경영", "홍길동"});
        QByteArray photoBytes;
        if (failure == u"folder") {
            // A folder with another folder inside it stands where the photo should be, so it
            // cannot be removed as a file.
            QVERIFY(QDir().mkpath(r.world.photoFolder() + u"/1001.JPG/inside"_qs));
        } else {
            r.world.writePhoto(u"1001.JPG"_qs);
            QFile file(r.world.photoFolder() + u"/1001.JPG"_qs);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The content is kept for comparison at the end: the file must still be there with the
            // same bytes, not just the same name.
            photoBytes = file.readAll();
            r.world.users().execute(
                u"CREATE TRIGGER keep BEFORE DELETE ON USER_TBL BEGIN SELECT "
                "RAISE(ABORT, 'kept by rule'); END"_qs);
        }
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        // Queued only after the person is shown, so a message raised by the search cannot use up
        // the answer meant for the delete question.
        r.world.boxes.answer(MsgAnswer::Yes);
        const qsizetype shownBefore = r.world.boxes.shown().size();  // a folder shows no photo
        r.desk->SSComDelete->click();
        // Skips the messages that showing the person may have raised, leaving the question and the
        // error report.
        const QStringList texts = r.world.boxes.texts().mid(shownBefore);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.first(), kDeleteQuestion);
        const QString message = texts.at(1);
        QVERIFY2(QRegularExpression(u"^\\d+  \\S"_qs).match(message).hasMatch(),
                 qPrintable(message));
        QVERIFY(message.contains(failure == u"trigger" ? u"kept by rule"_qs : u"1001.JPG"_qs));
        // Whichever half fails, the row has to remain: in the folder case the database itself
        // would have let it go.
        QCOMPARE(r.rows().size(), 1);
        const QStringList entries =
            QDir(r.world.photoFolder())
                .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(entries, QStringList{u"1001.JPG"_qs});
        if (failure == u"folder") {
            QVERIFY(QFileInfo(r.world.photoFolder() + u"/1001.JPG/inside"_qs).isDir());
        } else {
            QFile file(r.world.photoFolder() + u"/1001.JPG"_qs);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), photoBytes);
        }
        QCOMPARE(r.desk->txtDATA[0]->text(), u"1001"_qs);
    }

    // With no photo name the record still goes and the desk is cleared.
    void deleteWithoutPhotoName() {
        RecordDesk r(QStringLiteral("Y"), true);
        // The photo is named after DATA4, which the person below does not fill, so there is no
        // file name to delete. That must not count as an error: the question is the only message.
        r.world.settings.PicName = QStringLiteral("DATA4");
        r.world.writeSettings();
        r.world.addPerson({"1001", "경영", "홍길동"});
        QVERIFY(r.open());
        r.show(u"1001"_qs);
        r.world.boxes.answer(MsgAnswer::Yes);
        r.desk->SSComDelete->click();
        QCOMPARE(r.world.boxes.texts(), QStringList{kDeleteQuestion});
        QVERIFY(r.rows().isEmpty());
        QVERIFY(r.desk->txtDATA[0]->text().isEmpty());
    }

    // Under key flag "N" only the person shown goes, not another with the same field 1.
    void deleteByNumber() {
        RecordDesk r(QStringLiteral("N"));
        r.world.addPerson({"2001", "경영", "박첫째"});
        // addPerson returns the row's number, the one value that tells these two persons apart.
        const int second = r.world.addPerson({"2001", "법학", "박둘째"});
        QVERIFY(r.open());
        // Searches by number because field 1 fits both rows; the name check below confirms that
        // the second one is shown before it is deleted.
        r.desk->searchFor(PersonSearch::byKey(second));
        QCOMPARE(r.desk->txtDATA[2]->text(), u"박둘째"_qs);
        r.world.boxes.answer(MsgAnswer::Yes);
        r.desk->SSComDelete->click();
        const QList<QVariantMap> left = r.rows();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().value(u"성명"_qs), QVariant(u"박첫째"_qs));
    }

    // Close discards a new entry without a question.
    void closeDiscards() {
        RecordDesk r(QStringLiteral("N"));
        QVERIFY(r.open());
        r.desk->SSComNew->click();
        r.type({"2001", "법학", "박둘째"});
        // A QPointer turns null when the window is destroyed, which lets the test watch the close
        // without keeping the window alive.
        QPointer<QMdiSubWindow> window = r.world.deskWindow();
        QVERIFY(window);
        r.desk->SSComExit->click();
        // Keeps processing events until the window is gone, since its deletion may come after the
        // click returns. The checks that follow use the world and not r.desk.
        QTRY_VERIFY(!window);
        QVERIFY(r.world.boxes.shown().isEmpty());
        QVERIFY(r.rows().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestDeskRecords)
#include "tst_deskrecords.moc"

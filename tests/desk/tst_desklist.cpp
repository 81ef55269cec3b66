/*
 * Exercises the desk's list from filling to deletion: the query builder's roads into it, its
 * layout, ticks, sorting, highlighting and the loading of a record by double-click. A test adds
 * persons to a fresh DeskWorld, opens the desk on it, fills the list through the builder and then
 * clicks buttons, cells or headers, or calls a handler directly. Results are read from the list,
 * the message boxes and, where records could be lost, from the table itself. Settings and persons
 * must be in place before the list is filled, and answers to questions before the click that asks
 * them.
 */
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "desk/FrmInput.h"
#include "desk/ListSpread.h"
#include "desk/frmDataQry.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"
#include "support/ListDesk.h"

using namespace ListDesk;

namespace {

const QString kNothingFound = u"검색 내용에 해당하는 자료가 존재하지 않습니다."_qs;
const QString kRejected = u"조회 조건이 잘못 되었습니다.\n확인 후 다시 작업하십시요."_qs;
const QString kDeleteQuestion = u"사진 및 Data를 삭제 하겠습니까?"_qs;
const QString kNotFound = u"찾고자하는 자료가 존재하지 않습니다. 확인후 다시 검색바랍니다!!!"_qs;
constexpr qint32 kWhite = 16777215;
constexpr qint32 kLightGreen = 8454016;

// Row 0 of the list is the header row, and columns count from 1.
QStringList headers(const ListSpread* list) {
    QStringList texts;
    for (int c = 1; c <= ListSpread::Columns; ++c)
        texts << list->text(c, 0);
    return texts;
}

// Reads the table itself, so a test can tell a row that left the list from a record that was
// deleted. ORDER BY 1 sorts by the chosen column, which makes the order independent of insertion;
// an empty key comes first.
QStringList storedKeys(DeskWorld& world, const QString& column = u"학번"_qs) {
    const auto rows = world.users().query("SELECT \"" + column + "\" FROM USER_TBL ORDER BY 1");
    QStringList keys;
    for (rows->first(); !rows->isEnd(); rows->next())
        keys << rows->text(0);
    return keys;
}

// A double-click on the middle of a cell, as the mouse gives it. QtTest's double-click alone
// does not reach a view that has taken no press yet: a click goes first.
void doubleClick(ListSpread* list, int column, int row) {
    // The list counts cells from 1 with the column first, Qt's item() from 0 with the row first:
    // column 3, row 1 is item(0, 2). The click that goes first counts as a click too and would
    // invert a tick in column 1, so callers aim at other columns.
    const QPoint centre = list->visualItemRect(list->item(row - 1, column - 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

void clickHeader(ListSpread* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    // Takes the middle of the section, since a press near its edge would start a resize instead of
    // a click.
    const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

}  // namespace

class TestDeskList : public QObject {
    Q_OBJECT
  private slots:
    void init() { resetSharedState(); }
    void cleanup() { shared().UserConn.reset(); }

    // The two control sets: the list-mode button, and leaving by SSComClose.
    void controlSets() {
        DeskWorld world;
        FrmInput* desk = ListDesk::open(world);
        QVERIFY(desk);
        QVERIFY(!listModeShown(desk));
        // The builder is modal and holds up the click on SSComloss until it closes. The check is
        // therefore queued beforehand and runs in the builder's own event loop, where list mode
        // must already be on.
        QTimer::singleShot(0, [desk] {
            auto* builder = qobject_cast<frmDataQry*>(QApplication::activeModalWidget());
            QVERIFY(builder);
            QVERIFY(listModeShown(desk));
            builder->close();
        });
        desk->SSComloss->click();
        // Closed by its close box: list mode with an empty list.
        QVERIFY(listModeShown(desk));
        QCOMPARE(desk->vaSpread2->rowCount(), 0);
        // isVisibleTo asks whether the button would show if the desk did, so the result does not
        // hang on the desk's own window being visible.
        for (QPushButton* b : {desk->SSCommand2, desk->SSContinue, desk->SSCmdSelDel})
            QVERIFY(b->isVisibleTo(desk));
        // The list type is spelled out because a braced list of pointers to different widget
        // classes has no type of its own.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 desk->SSComExit, desk->SSComSave, desk->SSComIssue, desk->SSComTest,
                 desk->SSComNew, desk->SSComDelete, desk->Txtcount})
            QVERIFY(!w->isVisibleTo(desk));
        QVERIFY(!desk->SSComSearch->isEnabled());
        QVERIFY(desk->txtSearch->isReadOnly());
        QVERIFY(desk->SSCmdExcel->isEnabled());
        QVERIFY(desk->CmbSearch->isEnabled());
        QVERIFY(world.deskWindow()->isMaximized());

        // Filled by hand, as no record was loaded, so that its clearing by SSComClose can be seen.
        desk->LblClickData->setText(u"학번 : 1"_qs);
        desk->SSComClose->click();
        QVERIFY(!listModeShown(desk));
        QVERIFY(desk->SSComSearch->isEnabled());
        QVERIFY(!desk->txtSearch->isReadOnly());
        QVERIFY(desk->Txtcount->isVisibleTo(desk));
        QVERIFY(desk->LblClickData->text().isEmpty());
    }

    // Headers and cells under both key flags: trimmed values, empty for null and blanks,
    // Auto_ID only under "N", every row clear.
    void listLayout_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::newRow("Y") << "Y";
        QTest::newRow("N") << "N";
    }
    void listLayout() {
        QFETCH(QString, keyFlag);
        DeskWorld world(keyFlag);
        const int first = world.addPerson({"1001", "  경영  ", u"홍길동"_qs, "d4"});
        // Holds a null, a value of blanks only and another null before its one further value, so
        // both kinds of emptiness must come out as empty cells without shifting "x5" from its
        // column. Data field 5 belongs in list column 6.
        const int second = world.addPerson({"1002", QVariant(), "   ", QVariant(), "x5"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        ListSpread* list = desk->vaSpread2;
        QVERIFY(listModeShown(desk));
        // Four named headers, DATA4 to DATA10 and the last one make twelve. The comparison thus
        // also fixes the number of list columns.
        QStringList names = {u"선택"_qs, u"학번"_qs, u"학과"_qs, u"성명"_qs};
        for (int k = 4; k <= 10; ++k)
            names << QStringLiteral("DATA%1").arg(k);
        names << (keyFlag == u"N" ? "Auto_ID" : "");
        QCOMPARE(headers(list), names);
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(column(list, 3), (QStringList{u"경영"_qs, ""}));
        QCOMPARE(column(list, 4), (QStringList{u"홍길동"_qs, ""}));
        QCOMPARE(column(list, 5), (QStringList{"d4", ""}));
        QCOMPARE(column(list, 6), (QStringList{"", "x5"}));
        QCOMPARE(ticks(list), (QList<int>{0, 0}));
        // Under "Y" the last column stays blank in header and cells, so code that reads a row's
        // Auto_ID from it gets nothing there.
        if (keyFlag == u"N")
            QCOMPARE(column(list, 12),
                     (QStringList{QString::number(first), QString::number(second)}));
        else
            QCOMPARE(column(list, 12), (QStringList{"", ""}));
        // Hidden under both flags; Qt counts the column from 0.
        QVERIFY(list->isColumnHidden(ListSpread::AutoIdColumn - 1));
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // The header row is written anew and the list emptied; a row written with ListRow 1 on
    // five rows leaves one row, and it starts clear.
    void titleAndRowCount() {
        DeskWorld world;
        for (int i = 1; i <= 5; ++i)
            world.addPerson({QString::number(1000 + i), "a"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        ListSpread* list = desk->vaSpread2;
        QCOMPARE(list->rowCount(), 5);
        // Ticked so that the row written over it below has something to clear.
        tick(list, {1});
        // List_Spred_Set works from the desk's fields: the result at its current record and
        // ListRow as the row to write. Both must be set, and the result moved to its first record,
        // before the call.
        desk->rdoInHakjRst = world.users().query("SELECT * FROM USER_TBL WHERE \"학번\" = '1004'");
        desk->rdoInHakjRst->first();
        desk->ListRow = 1;
        QVERIFY(desk->List_Spred_Set());
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(column(list, 2), QStringList{"1004"});
        QCOMPARE(list->tick(1), 0);

        // Data name 2 heads list column 3, because column 1 holds the ticks.
        shared().DataName[2] = u"전공"_qs;
        desk->Spred_Title_Set();
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->text(3, 0), u"전공"_qs);
    }

    // A data name that is no column of the result: one message, the filling ends.
    void missingColumnEndsFilling() {
        DeskWorld world;
        for (int i = 1; i <= 5; ++i)
            world.addPerson({QString::number(1000 + i)});
        FrmInput* desk = ListDesk::open(world);
        // Changed after the desk is open and only in the shared names; the table keeps its
        // columns, so the name finds none in the result.
        shared().DataName[4] = u"없는열"_qs;
        listAll(desk);
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.texts().at(0).startsWith("3265  "),
                 qPrintable(world.boxes.texts()[0]));
        QCOMPARE(world.boxes.shown().at(0).icon, MsgIcon::Critical);
        // The row was already added when its fourth field failed. Five persons match, so one
        // message and one row show that the filling did not go on to the next record.
        QCOMPARE(desk->vaSpread2->rowCount(), 1);
    }

    // "선택" inverts each row of the block selected from 7 up to 3, and again restores it.
    void chkselInvertsBlock() {
        DeskWorld world;
        for (int i = 1; i <= 8; ++i)
            world.addPerson({QString::number(1000 + i)});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        ListSpread* list = desk->vaSpread2;
        // Ticks rows 4 and 6 inside the later block and row 8 outside it, so both directions of
        // the inversion and the block's edge are covered.
        tick(list, {4, 6, 8});
        const QList<int> before = ticks(list);
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // From row 7 up to row 3, as the mouse selects.
        auto at = [list](int row) { return list->visualItemRect(list->item(row - 1, 2)).center(); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(7));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(3));
        // The block comes back with the smaller row first, although it was selected upwards.
        QCOMPARE(list->selectedBlock(), std::make_optional(std::make_pair(3, 7)));
        desk->chksel->click();
        // Rows 3 to 7 held 0, 1, 0, 1, 0 and now hold 1, 0, 1, 0, 1; row 8 lies outside and keeps
        // its tick.
        QCOMPARE(ticks(list), (QList<int>{0, 0, 1, 0, 1, 0, 1, 1}));
        desk->chksel->click();
        QCOMPARE(ticks(list), before);

        // Without a selected block the button must leave the ticks alone.
        list->clearSelection();
        desk->chksel->click();
        QCOMPARE(ticks(list), before);
    }

    // A click on a tick cell inverts it; a click elsewhere does not.
    void clickInvertsTick() {
        DeskWorld world;
        world.addPerson({"1001"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        ListSpread* list = desk->vaSpread2;
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        auto click = [list](int c) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0, c - 1)).center());
        };
        click(1);
        QCOMPARE(list->tick(1), 1);
        // Column 3 of the same row, so the handler must look at the column and not just at the
        // row.
        click(3);
        QCOMPARE(list->tick(1), 1);
        click(1);
        QCOMPARE(list->tick(1), 0);
    }

    // Ticked rows leave the list, the database untouched.
    void removeTickedRows_data() {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("left");
        // Adjacent rows are the delicate case: once row 2 is removed, the old row 3 becomes row 2,
        // and a loop counting upwards would pass over it.
        QTest::newRow("two adjacent") << QList<int>{2, 3} << QStringList{"1001", "1004", "1005"};
        QTest::newRow("first and last") << QList<int>{1, 5} << QStringList{"1002", "1003", "1004"};
        QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5} << QStringList{};
        QTest::newRow("none") << QList<int>{}
                              << QStringList{"1001", "1002", "1003", "1004", "1005"};
    }
    void removeTickedRows() {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, left);
        DeskWorld world;
        for (int i = 1; i <= 5; ++i)
            world.addPerson({QString::number(1000 + i)});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        tick(desk->vaSpread2, ticked);
        desk->SSCommand2->click();
        QCOMPARE(column(desk->vaSpread2, 2), left);
        QCOMPARE(ticks(desk->vaSpread2), QList<int>(left.size(), 0));
        QCOMPARE(storedKeys(world).size(), 5);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // Under "N" exactly the ticked records go, by their Auto_ID, each with its own photo,
    // whatever the desk showed; 학번 is not unique here.
    void deleteTickedByAutoId() {
        DeskWorld world(u"N"_qs);
        world.settings.PicUse = "Y";
        world.settings.PicName = "AUTO_ID";
        // Written before the desk opens, so that the photo rule is in the settings from the start.
        world.writeSettings();
        QList<int> ids;
        for (const char* key : {"1001", "1001", "1002", "1003", "1003"})
            ids << world.addPerson({key});
        // Photos exist for the first, second and fifth record, the fifth with a small-letter
        // extension. The fourth has none, and its record must go all the same.
        for (int i : {0, 1})
            world.writePhoto(QString::number(ids[i]) + ".JPG");
        world.writePhoto(QString::number(ids[4]) + ".jpg");
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        // Puts the first record on the desk, which is not among those ticked. A deletion that went
        // by CurAutoID or by the key "1001" would hit it.
        doubleClick(desk->vaSpread2, 3, 1);
        QCOMPARE(desk->CurAutoID, ids[0]);
        // Rows 2, 4 and 5 are ids[1], ids[3] and ids[4], so ids[0] and ids[2] stay. Each of the
        // ticked keys 1001 and 1003 occurs twice, but only one of the two records with 1001 is
        // ticked.
        tick(desk->vaSpread2, {2, 4, 5});
        world.boxes.answer(MsgAnswer::Yes);
        desk->SSCmdSelDel->click();
        QCOMPARE(world.boxes.texts(), QStringList{kDeleteQuestion});
        QCOMPARE(world.boxes.shown().at(0).buttons, MsgButtons::YesNo);
        QCOMPARE(storedKeys(world, "Auto_ID"),
                 (QStringList{QString::number(ids[0]), QString::number(ids[2])}));
        QCOMPARE(column(desk->vaSpread2, 12),
                 (QStringList{QString::number(ids[0]), QString::number(ids[2])}));
        QStringList photos = QDir(world.photoFolder()).entryList(QDir::Files);
        QCOMPARE(photos, QStringList{QString::number(ids[0]) + ".JPG"});
        // The desk is cleared after a deletion, even though the record it showed still exists.
        QVERIFY(desk->txtDATA[0]->text().isEmpty());
    }

    // No, no ticked row, a ticked row without data field 1: nothing goes, nothing is said.
    void deleteKeepsWhatIsNotAsked_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("No") << "No" << QList<int>{1, 2} << QStringList{"", "1001", "1002"};
        QTest::newRow("nothing ticked") << "Yes" << QList<int>{} << QStringList{"", "1001", "1002"};
        // After the sort row 1 has the empty key and row 3 is 1002. Both are ticked, but only 1002
        // goes; the empty-key row stays in list and table.
        QTest::newRow("empty key survives") << "Yes" << QList<int>{1, 3} << QStringList{"", "1001"};
    }
    void deleteKeepsWhatIsNotAsked() {
        QFETCH(QString, answer);
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, left);
        DeskWorld world(u"N"_qs);
        world.addPerson({"1001"});
        world.addPerson({""});
        world.addPerson({"1002"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        // The persons were added as 1001, empty, 1002. Sorting puts the empty key first, which
        // fixes the rows the ticks refer to and matches the order storedKeys returns.
        desk->vaSpread2->sortRows(2, Qt::AscendingOrder);
        QCOMPARE(column(desk->vaSpread2, 2), (QStringList{"", "1001", "1002"}));
        tick(desk->vaSpread2, ticked);
        world.boxes.answer(answer == u"Yes" ? MsgAnswer::Yes : MsgAnswer::No);
        desk->SSCmdSelDel->click();
        // The question comes even when no row is ticked.
        QCOMPARE(world.boxes.texts(), QStringList{kDeleteQuestion});
        QCOMPARE(storedKeys(world), left);
        QCOMPARE(column(desk->vaSpread2, 2), left);
    }

    // The photo's name is formed before the record goes: a rule that cannot name it, or a
    // name with a folder in it, keeps the record and every file.
    void deleteStopsOnPhotoName_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("value");
        QTest::newRow("AUTO_ID under key flag Y") << "AUTO_ID"
                                                  << "a";
        // The value becomes the photo's name, so "../x" would lead out of the photo folder to the
        // x.JPG made below.
        QTest::newRow("a name with a folder") << u"학과"_qs << "../x";
    }
    void deleteStopsOnPhotoName() {
        QFETCH(QString, rule);
        QFETCH(QString, value);
        DeskWorld world;
        world.settings.PicUse = "Y";
        world.settings.PicName = rule;
        world.writeSettings();
        world.addPerson({"1001", value});
        world.addPerson({"1002", value});
        // No photo is written here, so the folder is made by hand; without it a path going through
        // it and back up could not be resolved.
        QDir().mkpath(world.photoFolder());
        QFile outside(world.env.root() + "/x.JPG");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        tick(desk->vaSpread2, {1, 2});
        desk->SSCmdSelDel->click();
        // The question and a single message after it, although two rows are ticked: the deletion
        // ends at the first name that fails.
        QCOMPARE(world.boxes.shown().size(), 2);
        QCOMPARE(storedKeys(world), (QStringList{"1001", "1002"}));
        QCOMPARE(desk->vaSpread2->rowCount(), 2);
        QVERIFY(outside.exists());
    }

    // The first header click sorts descending, each further one reverses, on any column;
    // "선택" changes nothing; case is ignored; ticks and colours move with their rows.
    void headerSort() {
        DeskWorld world;
        // The second fields b, A, c, B differ in case, and two are equal once case is ignored.
        // This shows both the comparison and what becomes of equal rows.
        world.addPerson({"1001", "b"});
        world.addPerson({"1002", "A"});
        world.addPerson({"1003", "c"});
        world.addPerson({"1004", "B"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        ListSpread* list = desk->vaSpread2;
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        tick(list, {3});
        // Marks 1002, in row 2, by its key cell, while the tick is on 1003 in row 3, so tick and
        // colour can be followed separately.
        doubleClick(list, 4, 2);
        QCOMPARE(list->backColour(2, 2), kLightGreen);

        clickHeader(list, 3);
        // Descending without regard to case. The equal "b" and "B" keep their earlier order, 1001
        // before 1004, so the sort must be stable.
        QCOMPARE(column(list, 3), (QStringList{"c", "b", "B", "A"}));
        QCOMPARE(column(list, 2), (QStringList{"1003", "1001", "1004", "1002"}));
        QCOMPARE(ticks(list), (QList<int>{1, 0, 0, 0}));
        QCOMPARE(list->backColour(2, 4), kLightGreen);
        // A click here must not turn the direction either: the next click, on column 2, is the
        // second real sort and runs ascending.
        clickHeader(list, 1);
        QCOMPARE(column(list, 2), (QStringList{"1003", "1001", "1004", "1002"}));
        clickHeader(list, 2);
        QCOMPARE(column(list, 2), (QStringList{"1001", "1002", "1003", "1004"}));
        clickHeader(list, 2);
        QCOMPARE(column(list, 2), (QStringList{"1004", "1003", "1002", "1001"}));

        // The order flag lives as long as the desk: a refilled list goes on from it.
        listAll(desk);
        // Row 0 stands for the header. The last sort was descending, so this one ascends, although
        // the list was filled anew in between; a direction kept per filling would start descending
        // again.
        desk->vaSpread2_Click(3, 0);
        QCOMPARE(column(list, 3), (QStringList{"A", "b", "B", "c"}));
        // A click on a data row sorts nothing.
        desk->vaSpread2_Click(3, 2);
        QCOMPARE(column(list, 3), (QStringList{"A", "b", "B", "c"}));
    }

    // Double-clicks on rows 3 and 5 leave only row 5's key cell light green, the record on
    // the desk and in LblClickData; after a sort the earlier highlight still clears.
    void doubleClickLoads_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::newRow("Y") << "Y";
        QTest::newRow("N") << "N";
    }
    void doubleClickLoads() {
        QFETCH(QString, keyFlag);
        DeskWorld world(keyFlag);
        QList<int> ids;
        for (int i = 1; i <= 6; ++i)
            ids << world.addPerson({QString::number(1000 + i), "a", QStringLiteral("p%1").arg(i)});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        ListSpread* list = desk->vaSpread2;
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // The highlight sits on the cell that identifies the record: the hidden Auto_ID column
        // under "N", data field 1 under "Y".
        const int key = keyFlag == u"N" ? 12 : 2;
        doubleClick(list, 3, 3);
        doubleClick(list, 3, 5);
        for (int r = 1; r <= 6; ++r)
            QCOMPARE(list->backColour(key, r), r == 5 ? kLightGreen : kWhite);
        // The cell that was double-clicked is not itself coloured.
        QCOMPARE(list->backColour(3, 5), kWhite);
        QCOMPARE(desk->txtDATA[2]->text(), u"p5"_qs);
        QCOMPARE(desk->LblClickData->text(), u"학번 : 1005"_qs);
        // Under "Y" no Auto_ID is kept, and the field stays 0.
        QCOMPARE(desk->CurAutoID, keyFlag == u"N" ? ids[4] : 0);
        QVERIFY(listModeShown(desk));

        // The first sort is descending, so 1005 moves from row 5 to row 2 and 1001 to row 6.
        // Clearing the old highlight by its remembered row number would miss it.
        desk->vaSpread2_Click(2, 0);
        QCOMPARE(list->backColour(key, 2), kLightGreen);
        doubleClick(list, 3, 6);
        QCOMPARE(list->backColour(key, 2), kWhite);
        QCOMPARE(list->backColour(key, 6), kLightGreen);
        QCOMPARE(desk->txtDATA[0]->text(), u"1001"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // A row whose record is gone: the not-found message, and the desk keeps the person and
    // the CurAutoID it had, so that a later command does not hit another person.
    void failedDoubleClickKeepsPerson() {
        DeskWorld world(u"N"_qs);
        const int first = world.addPerson({"1001", "a", "p1"});
        const int second = world.addPerson({"1002", "a", "p2"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        doubleClick(desk->vaSpread2, 3, 1);
        QCOMPARE(desk->CurAutoID, first);
        // Deleted behind the desk's back, so the list still offers a row whose record is no longer
        // there.
        world.users().execute("DELETE FROM USER_TBL WHERE Auto_ID = ?", {second});
        doubleClick(desk->vaSpread2, 3, 2);
        QCOMPARE(world.boxes.texts(), QStringList{kNotFound});
        QCOMPARE(desk->CurAutoID, first);
        QCOMPARE(desk->txtDATA[2]->text(), u"p1"_qs);
        QCOMPARE(desk->LblClickData->text(), u"학번 : 1001"_qs);
    }

    // Under "Y" a row without data field 1 loads and highlights nothing.
    void doubleClickOnEmptyKey() {
        DeskWorld world;
        world.addPerson({"1001", "a", "p1"});
        world.addPerson({"1002", "a", "p2"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        ListSpread* list = desk->vaSpread2;
        doubleClick(list, 3, 1);
        QCOMPARE(desk->txtDATA[2]->text(), u"p1"_qs);
        // Blanks the key in the list only; the record is still in the table, so nothing but the
        // empty cell can stop the load.
        list->setText(2, 2, QString());
        doubleClick(list, 3, 2);
        // The earlier highlight is cleared all the same, while the person loaded before stays on
        // the desk.
        QCOMPARE(list->backColour(2, 1), kWhite);
        QCOMPARE(list->backColour(2, 2), kWhite);
        QCOMPARE(desk->txtDATA[2]->text(), u"p1"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // "전체" lists every record; a condition that matches nothing says so and goes back to
    // record mode, maximised; the builder's cancel too.
    void builderRoads() {
        DeskWorld world;
        for (int i = 1; i <= 3; ++i)
            world.addPerson({QString::number(1000 + i), "a"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        QCOMPARE(column(desk->vaSpread2, 2), (QStringList{"1001", "1002", "1003"}));
        QVERIFY(listModeShown(desk));

        // A valid condition without a match, which must be told apart from one that is refused:
        // one message, and no builder shown again.
        listThrough(desk, u"학과 = 'zz'"_qs);
        QCOMPARE(world.boxes.texts(), QStringList{kNothingFound});
        QCOMPARE(world.boxes.shown().at(0).title, QString());
        QVERIFY(!listModeShown(desk));
        QVERIFY(world.deskWindow()->isMaximized());

        // Queued before the click for the same reason as in controlSets: the builder blocks it
        // until it is closed.
        QTimer::singleShot(0, [] {
            auto* builder = qobject_cast<frmDataQry*>(QApplication::activeModalWidget());
            QVERIFY(builder);
            builder->SSComCancel->click();
        });
        desk->SSComloss->click();
        QVERIFY(!listModeShown(desk));
        // Cancelling leaves no condition behind that a later search could pick up.
        QVERIFY(shared().PickQuery.isEmpty());
    }

    // Conditions outside the guard's grammar, each through IssueSelect on the real database:
    // refused with the rejected-condition road, nothing run.
    void hostileConditions_data() {
        QTest::addColumn<QString>("condition");
        QTest::newRow("second statement") << "1=1; DELETE FROM USER_TBL";
        QTest::newRow("blob_export") << "blob_export(x'41','%1/f') IS NULL";
        QTest::newRow("load_extension") << "load_extension('%1/x')";
        QTest::newRow("bracketed load_extension") << "[load_extension]('%1/x')";
        QTest::newRow("escape clause") << "{fn blob_export(x'41','%1/g')}";
        // Several conditions name files below %1, which the test replaces with a temporary folder,
        // so a condition that did run would leave its trace there.
        QTest::newRow("blob_import") << "length(blob_import('%1/secret')) > 0";
        QTest::newRow("subquery") << u"사번 IN (SELECT 사번 FROM USER_TBL)"_qs;
        QTest::newRow("union") << u"사번 = '1' UNION SELECT * FROM USER_TBL"_qs;
        QTest::newRow("comment") << u"사번 = '1' -- x"_qs;
        QTest::newRow("attach") << "1=1; ATTACH DATABASE '%1/a.db' AS a";
        QTest::newRow("pragma") << "1=1; PRAGMA query_only = 0";
        // The quote after O closes the text early, which leaves Neil outside and a last quote that
        // opens a text without an end.
        QTest::newRow("unbalanced quote") << u"성명 = 'O'Neil"_qs;
    }
    void hostileConditions() {
        QFETCH(QString, condition);
        // The columns take the names the conditions use, so a refusal comes from the form of the
        // condition and not from an unknown column.
        DeskWorld world(u"Y"_qs, renameToHint);
        addHintPersons(world);
        QTemporaryDir files;
        QFile secret(files.path() + "/secret");
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        FrmInput* desk = ListDesk::open(world);
        // Taken before the search as the reference for the untouched table and, at the end, for
        // the number of rows the full list must show.
        const QStringList before = storedRows(world);
        // arg() is called only where there is a placeholder, since Qt prints a warning when it
        // finds none to fill.
        listThrough(desk, condition.contains("%1") ? condition.arg(files.path()) : condition);
        // First the error with its number, then the advice to correct the condition.
        QCOMPARE(world.boxes.shown().size(), 2);
        QVERIFY2(world.boxes.texts().at(0).startsWith("40002 "),
                 qPrintable(world.boxes.texts()[0]));
        QCOMPARE(world.boxes.texts().at(1), kRejected);
        QVERIFY(world.deskWindow()->isMinimized());
        // After a refusal the builder is shown again without being modal. The click has therefore
        // returned, and the window can be found among the desk's children without a timer.
        auto* again = desk->findChild<frmDataQry*>();
        QVERIFY(again);
        QVERIFY(again->isVisible());
        QVERIFY(!again->isModal());
        QVERIFY(again->TxtQuery->toPlainText().isEmpty());
        // Only the file put there by the test may remain; a further one would mean that part of a
        // condition was carried out.
        QCOMPARE(QDir(files.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"secret"});
        QCOMPARE(storedRows(world), before);
        QVERIFY(listModeShown(desk));
        QCOMPARE(desk->vaSpread2->rowCount(), 0);

        // The builder shown again searches anew and the desk comes back maximised.
        again->TxtQuery->setPlainText(u"전체"_qs);
        // Here the search runs straight from the click, as no modal loop is involved.
        again->SSComOk->click();
        QCOMPARE(desk->vaSpread2->rowCount(), before.size());
        QVERIFY(world.deskWindow()->isMaximized());
    }

    // Conditions inside the grammar list exactly their persons, in their order.
    void acceptedConditions_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("listed");
        // Three persons are in this department, and the first condition drops 20070001. The other
        // two come in the order of their third field, 1 before 2, so 20070004 stands before
        // 20070003.
        QTest::newRow("the hint") << u"사번 > '20070001' AND 부서명 = '인사과' ORDER BY 주민번호"_qs
                                  << QStringList{"20070004", "20070003"};
        QTest::newRow("doubled quote") << u"성명 = 'O''Neil'"_qs << QStringList{"20070002"};
        // O'Neil has only a capital O, so listing 20070002 rests on LIKE ignoring case.
        QTest::newRow("like") << u"성명 LIKE '%o%'"_qs << QStringList{"20070002", "20070005"};
        // Both ends of the range belong to the result.
        QTest::newRow("between") << u"사번 BETWEEN '20070002' AND '20070003'"_qs
                                 << QStringList{"20070002", "20070003"};
        QTest::newRow("in") << u"부서명 IN ('총무과', '기획과')"_qs
                            << QStringList{"20070002", "20070005"};
        // Only the person stored with a null in this field matches.
        QTest::newRow("is null") << u"부서명 IS NULL"_qs << QStringList{"20070006"};
        QTest::newRow("parentheses")
            << u"(부서명 = '총무과' OR 부서명 = '기획과') AND NOT 사번 = '20070005'"_qs
            << QStringList{"20070002"};
    }
    void acceptedConditions() {
        QFETCH(QString, condition);
        QFETCH(QStringList, listed);
        DeskWorld world(u"Y"_qs, renameToHint);
        addHintPersons(world);
        FrmInput* desk = ListDesk::open(world);
        listThrough(desk, condition);
        QCOMPARE(world.boxes.texts(), QStringList());
        QCOMPARE(column(desk->vaSpread2, 2), listed);
    }

  private:
    // Entry 0 is left alone, since the data names count from 1; entries 5 to 10 keep the names
    // they came with.
    static void renameToHint(std::array<QString, 11>& names) {
        names[1] = u"사번"_qs;
        names[2] = u"부서명"_qs;
        names[3] = u"주민번호"_qs;
        names[4] = u"성명"_qs;
    }
    // Within the first department the third field falls, 3, 2, 1, as the key rises, so an ORDER BY
    // on it gives a different order from the order of entry. One name contains a quote and one
    // department is null, for the conditions that test these.
    static void addHintPersons(DeskWorld& world) {
        world.addPerson({"20070001", u"인사과"_qs, "3", u"홍길동"_qs});
        world.addPerson({"20070002", u"총무과"_qs, "5", "O'Neil"});
        world.addPerson({"20070003", u"인사과"_qs, "2", u"김철수"_qs});
        world.addPerson({"20070004", u"인사과"_qs, "1", u"이영희"_qs});
        world.addPerson({"20070005", u"기획과"_qs, "4", "Bob"});
        world.addPerson({"20070006", QVariant(), "6", u"박민수"_qs});
    }
    // Joins all columns of each record, so a change in one cell shows as well as a missing or
    // added record. The fixed order lets two readings be compared directly.
    static QStringList storedRows(DeskWorld& world) {
        const auto rows = world.users().query("SELECT * FROM USER_TBL ORDER BY 1");
        QStringList texts;
        for (rows->first(); !rows->isEnd(); rows->next()) {
            QStringList cells;
            for (int c = 0; c < rows->columnCount(); ++c)
                cells << rows->text(c);
            texts << cells.join(u'|');
        }
        return texts;
    }
};

// Creates the QApplication the widgets need. The .moc include must follow the class, because a
// class with Q_OBJECT in a .cpp file has its meta-object code compiled in here.
QTEST_MAIN(TestDeskList)
#include "tst_desklist.moc"

/*
 * Drives the desk window through its searches and checks what the clerk would then see: the text
 * boxes, the history rows, the photo and the message boxes, along with the data control's current
 * row. Each test makes its own DeskWorld, puts settings, persons and photos in place, opens the
 * desk and then hands searchFor() a query, mostly one built by PersonSearch. Where several persons
 * match, a pick list opens during that call, so the handler that answers it is set up beforehand
 * and a flag tells whether it ran. Failing searches, unreadable rows and broken photos are covered
 * with what must remain on screen after them.
 */
#include <QtTest>

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "desk/frmNameRdo.h"
#include "platform/odbc/DbResultSet.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

namespace {

// The whole text is compared, and both a search without a hit and a query the database rejects are
// expected to show it.
const QString kNotFound = u"찾고자하는 자료가 존재하지 않습니다. 확인후 다시 검색바랍니다!!!"_qs;

// Persons by 학번 and 성명; 1010 has no 성명 at all.
void addPersons(DeskWorld& world) {
    // The names come in pairs that expose a wrong match: axb would be found if the % in a%b were a
    // wildcard, and abcd if the _ in a_cd were one. kim and Kimbap differ in letter case, and 1009
    // has an empty name where 1010 has a null.
    const QList<std::pair<QString, QVariant>> persons = {
        {"1001", "kim"}, {"1002", "kimchi"},   {"1003", "Akim"},  {"1004", "a%b"},
        {"1005", "axb"}, {"1006", "a_cd"},     {"1007", "abcd"},  {"1008", "O'Brien"},
        {"1009", ""},    {"1010", QVariant()}, {"1011", "Kimbap"}};
    for (const auto& [key, name] : persons)
        world.addPerson({key, "경영", name});
}

// 학번 of column 1 of a grid's rows, in the order shown.
QStringList keysShown(const QTableView* grid) {
    QStringList keys;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        keys << grid->model()->index(r, 1).data().toString();
    return keys;
}

// Gives an empty text both without a result set and when it stands at its end, so a comparison
// with a key fails plainly and no row is read where there is none.
QString currentKey(const FrmInput* desk) {
    const auto rows = desk->rdoDataUnivDB.resultSet();
    return rows && !rows->isEnd() ? rows->text(u"학번"_qs) : QString();
}

}  // namespace

// Uses no init() or shared member: a DeskWorld is local to its test function, because settings and
// the key flag differ between tests and have to be set before the desk is opened.
class TestDeskSearch : public QObject {
    Q_OBJECT
  private slots:
    // What a search finds: one person straight into the panel, several in the pick list in
    // the order it shows them, none the not-found message.
    void searchFinds_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("picked");
        // Ten of the eleven persons: 1010 is missing because a null name matches no pattern. The
        // order ignores letter case, which puts Akim between abcd and axb, and the empty name
        // comes first.
        QTest::newRow("% lists every named person by name")
            << u"성명"_qs << "%" << QStringList{"1009", "1004", "1006", "1007", "1003",
                                                "1005", "1001", "1011", "1002", "1008"}
            << true;
        // Matching ignores letter case too, so Kimbap is found and stands between kim and kimchi.
        QTest::newRow("kim%") << u"성명"_qs << "kim%" << QStringList{"1001", "1011", "1002"}
                              << true;
        QTest::newRow("%kim") << u"성명"_qs << "%kim" << QStringList{"1003", "1001"} << true;
        // A % inside the value is an ordinary character; it acts as a wildcard at the start or the
        // end, as in the rows above. One hit means no pick list.
        QTest::newRow("a%b is matched whole")
            << u"성명"_qs << "a%b" << QStringList{"1004"} << false;
        QTest::newRow("a_c% takes _ as itself")
            << u"성명"_qs << "a_c%" << QStringList{"1006"} << false;
        // The apostrophe has to reach the database as part of the value and not as the end of an
        // SQL text.
        QTest::newRow("O'Brien") << u"성명"_qs << "O'Brien" << QStringList{"1008"} << false;
        QTest::newRow("blanks around") << u"학번"_qs << "  1002  " << QStringList{"1002"} << false;
        // An empty value is a search of its own and does not match everything: it finds 1009,
        // whose name is empty, but not 1010, whose name is null.
        QTest::newRow("empty value finds the empty name")
            << u"성명"_qs << "" << QStringList{"1009"} << false;
        QTest::newRow("no hit") << u"성명"_qs << "zzz" << QStringList() << false;
        // An unknown field ends like a search without a hit, with the not-found message and no
        // database error on screen.
        QTest::newRow("a field outside the ten") << u"Auto_ID"_qs << "1" << QStringList() << false;
    }
    void searchFinds() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        QFETCH(bool, picked);
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->CmbSearch->setCurrentText(field);
        desk->txtSearch->setText(value);

        // listed and seen are declared before watch and so outlive it, which the handler needs
        // because it writes to both.
        QStringList listed;
        bool seen = false;
        const auto watch = DeskWorld::onPickList(
            [&listed](frmNameRdo* pick) {
                // The grid is read before the click, while the list is still open. Leaving by
                // cmdExit chooses nobody, so the panel must stay empty afterwards.
                listed = keysShown(pick->fgrdData);
                pick->cmdExit->click();
            },
            &seen);
        desk->searchFor(PersonSearch::byField(field, value, field));
        // Checked in both directions: a single hit must not open the list, and several hits must
        // not go straight into the panel.
        QCOMPARE(seen, picked);
        if (picked) {
            QCOMPARE(listed, found);
            QVERIFY(desk->txtDATA[0]->text().isEmpty());
        } else if (found.isEmpty()) {
            QCOMPARE(world.boxes.texts(), QStringList{kNotFound});
            QCOMPARE(world.boxes.shown().at(0).icon, MsgIcon::Critical);
            QVERIFY(desk->txtDATA[0]->text().isEmpty());
        } else {
            QVERIFY(world.boxes.shown().isEmpty());
            QCOMPARE(desk->txtDATA[0]->text(), found.at(0));
            // The data control has to stand on the same person as the boxes; the panel alone could
            // look right over another current row.
            QCOMPARE(currentKey(desk), found.at(0));
        }
    }

    // After no hit, a rejected query or a cancelled pick list the panel and the data
    // control's current row are still the person shown.
    void failedSearchKeepsThePersonShown_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("no hit") << "none";
        QTest::newRow("rejected query") << "rejected";
        QTest::newRow("pick list cancelled") << "cancel";
        QTest::newRow("pick list closed") << "close";
    }
    // Shows 1008 first, then lets a second search fail in one of four ways. 1008 has one issue on
    // record, so a history that was emptied or filled again for someone else would also be
    // noticed.
    void failedSearchKeepsThePersonShown() {
        QFETCH(QString, road);
        DeskWorld world;
        addPersons(world);
        world.addIssue("1008", 1, "20240101", "학생증");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byField(u"학번"_qs, u"1008"_qs));
        QCOMPARE(desk->txtDATA[2]->text(), u"O'Brien"_qs);
        // The query is kept for the last check, as the data control must still hold the one that
        // found 1008 and not the one that failed.
        const BoundQuery shownBy = desk->rdoDataUnivDB.query();

        bool seen = false;
        const auto watch = DeskWorld::onPickList(
            [road](frmNameRdo* pick) {
                // Two ways out of the list are tried, its own button and closing the window, and
                // neither may count as a choice.
                if (road == u"cancel")
                    pick->cmdExit->click();
                else
                    pick->close();
            },
            &seen);
        if (road == u"none")
            desk->searchFor(PersonSearch::byField(u"성명"_qs, u"nobody"_qs));
        else if (road == u"rejected")
            desk->searchFor(BoundQuery{u"SELECT * FROM USER_TBL WHERE nosuch = ?"_qs, {1}});
        else {
            desk->CmbSearch->setCurrentText(u"성명"_qs);
            desk->txtSearch->setText(u"kim%"_qs);
            // kim% matches three persons, which is what brings up the pick list for the two
            // remaining cases.
            desk->searchFor(PersonSearch::byField(u"성명"_qs, u"kim%"_qs));
        }
        QCOMPARE(seen, road == u"cancel" || road == u"close");
        // Leaving the list is the clerk's own decision and gives no message; the other two cases
        // show exactly one.
        QCOMPARE(world.boxes.texts(), seen ? QStringList() : QStringList{kNotFound});
        QCOMPARE(desk->txtDATA[0]->text(), u"1008"_qs);
        QCOMPARE(desk->txtDATA[2]->text(), u"O'Brien"_qs);
        QCOMPARE(desk->historyRowCount(), 1);
        QCOMPARE(currentKey(desk), u"1008"_qs);
        QCOMPARE(desk->rdoDataUnivDB.query(), shownBy);
    }

    // Under key flag "N" two persons may share field 1: the one chosen is the one shown.
    void chosenPersonIsShownUnderCounterKey() {
        // Both persons with 2001 must be stored, which a key on field 1 alone would not allow. The
        // second one's Auto_ID is kept, as only that number tells them apart.
        DeskWorld world(QStringLiteral("N"));
        world.addPerson({"2001", "경영", "박첫째"});
        const int second = world.addPerson({"2001", "법학", "박둘째"});
        world.addPerson({"2002", "경영", "최셋째"});
        FrmInput* desk = world.open();
        QVERIFY(desk);
        bool seen = false;
        const auto watch = DeskWorld::onPickList(
            [](frmNameRdo* pick) {
                QCOMPARE(pick->fgrdData->model()->rowCount(), 2);
                // Selects the second row by a cell in column 3, so the choice has to work from any
                // cell's row and not depend on the key column being clicked.
                pick->fgrdData->setCurrentIndex(pick->fgrdData->model()->index(1, 3));
                pick->cmdOK->click();
            },
            &seen);
        desk->CmbSearch->setCurrentText(u"학번"_qs);
        desk->txtSearch->setText(u"2001"_qs);
        desk->searchFor(PersonSearch::byField(u"학번"_qs, u"2001"_qs));
        QVERIFY(seen);
        QCOMPARE(desk->txtDATA[2]->text(), u"박둘째"_qs);
        QCOMPARE(desk->txtDATA[1]->text(), u"법학"_qs);
        QCOMPARE(desk->CurAutoID, second);
        // After the choice the result set holds one row, found by Auto_ID. Searching again by 2001
        // would give two rows and stand on the first person.
        QCOMPARE(desk->rdoDataUnivDB.resultSet()->rowCount(), 1);
        QCOMPARE(desk->rdoDataUnivDB.resultSet()->value(u"Auto_ID"_qs).toInt(), second);
    }

    void emptySearchDoesNothing() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // With no query set, Hakj_Search() must return without a message and without loading
        // anyone, although the table has persons.
        desk->SearchSQL = {};
        desk->Hakj_Search();
        QVERIFY(world.boxes.shown().isEmpty());
        QVERIFY(desk->txtDATA[0]->text().isEmpty());
    }

    void recordShown_data() {
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("count 0") << QVariant(0) << "0";
        QTest::newRow("count 12") << QVariant(12) << "12";
        QTest::newRow("null count") << QVariant() << "";
    }
    // A count of 0 is shown as "0" while a null count leaves the box empty, so the two stay
    // distinguishable on screen. Texts and dates lose the blanks around them, and a null text is
    // shown as empty without an error.
    void recordShown() {
        QFETCH(QVariant, count);
        QFETCH(QString, shown);
        DeskWorld world;
        world.addPerson({"3001", "  경영  ", "   ", QVariant(), "x"}, count, "20240301",
                        " 20230101 ");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"3001"_qs));
        QCOMPARE(desk->txtIssue->text(), shown);
        QCOMPARE(desk->txtDATA[1]->text(), u"경영"_qs);
        QVERIFY(desk->txtDATA[2]->text().isEmpty());  // blanks only
        QVERIFY(desk->txtDATA[3]->text().isEmpty());  // null
        QCOMPARE(desk->txtDATA[4]->text(), u"x"_qs);
        QCOMPARE(desk->txtIssue_Date->text(), u"20240301"_qs);
        QCOMPARE(desk->txtInput_Date->text(), u"20230101"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // A row that cannot be read whole leaves no mix of two persons in the panel.
    void unreadableRowClearsThePanel() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        QCOMPARE(desk->txtDATA[2]->text(), u"kim"_qs);
        // The query is valid and finds 1002 but returns only two columns, so filling the panel
        // fails partway. Neither kim's texts nor the two values that could be read may remain.
        desk->searchFor(BoundQuery{
            u"SELECT \"학번\", \"성명\" FROM \"USER_TBL\" WHERE \"학번\" = ?"_qs, {u"1002"_qs}});
        QCOMPARE(world.boxes.shown().size(), 1);
        // Only the number at the start is compared; the second argument prints the whole text if
        // the check fails.
        QVERIFY2(world.boxes.texts().at(0).startsWith(u"3265    "_qs),
                 qPrintable(world.boxes.texts().at(0)));
        for (QLineEdit* box : desk->txtDATA)
            QVERIFY(box->text().isEmpty());
        QCOMPARE(desk->historyRowCount(), 0);
    }

    void photoShown_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("name in other letter case") << "JPG"
                                                   << "17.jpg" << QByteArray("JPG");
        QTest::newRow("a JPEG named .BMP") << "BMP"
                                           << "17.BMP" << QByteArray("JPG");
    }
    // The first row needs a file lookup that ignores letter case, the second a reader that goes by
    // the content and not by the extension.
    void photoShown() {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        DeskWorld world;
        world.settings.PicUse = QStringLiteral("Y");
        world.settings.PicType = type;
        // The settings have to be in the file before open(), because the desk reads them while it
        // opens.
        world.writeSettings();
        world.addPerson({"17", "경영", "사진있음"});
        const QImage written = world.writePhoto(file, format.constData(), QSize(31, 43));
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"17"_qs));
        // PicFile is put together from the key and the type setting, so it reads 17.JPG even
        // though the file on disk is 17.jpg.
        QCOMPARE(desk->PicFile, u"17."_qs + type);
        QVERIFY(world.boxes.shown().isEmpty());
        QCOMPARE(desk->Imgview->picture().size(), written.size());
        QVERIFY(desk->SSpPic->isEnabled());
        QVERIFY(desk->SSComPic->isEnabled());
    }

    // The photo is loaded after the texts and the history, so its failure must cost only the
    // picture: the person is shown in full, with one message and an empty photo box.
    void corruptPhotoErrsAfterTheTexts() {
        DeskWorld world;
        world.settings.PicUse = QStringLiteral("Y");
        world.writeSettings();
        world.addPerson({"17", "경영", "사진깨짐"});
        world.addIssue("17", 1, "20240101", "학생증");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // The person shown before had a photo: it must not stay with the new texts.
        world.addPerson({"18", "경영", "사진있음"});
        world.writePhoto(u"18.JPG"_qs);
        desk->searchFor(PersonSearch::byFieldOne(u"18"_qs));
        // Makes sure that a photo is on screen first, or the empty box at the end would prove
        // nothing.
        QVERIFY(!desk->Imgview->isEmpty());
        QFile corrupt(world.photoFolder() + u"/17.JPG"_qs);
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        corrupt.write("not a picture at all");
        corrupt.close();

        desk->searchFor(PersonSearch::byFieldOne(u"17"_qs));
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.texts().at(0).startsWith(u"481    "_qs),
                 qPrintable(world.boxes.texts().at(0)));
        QCOMPARE(desk->txtDATA[2]->text(), u"사진깨짐"_qs);
        QCOMPARE(desk->historyRowCount(), 1);
        QVERIFY(desk->Imgview->isEmpty());
    }

    void photosOffReadNoFile() {
        DeskWorld world;
        world.settings.PicUse = QStringLiteral("N");
        world.writeSettings();
        world.addPerson({"17", "경영", "사진끔"});
        QFile corrupt(world.photoFolder() + u"/17.JPG"_qs);
        // The file is written before the desk is opened, so the folder has to be made here.
        QDir().mkpath(world.photoFolder());
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        corrupt.write("would fail to read");
        corrupt.close();
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QVERIFY(!desk->SSpPic->isEnabled());
        QVERIFY(!desk->SSComPic->isEnabled());
        QVERIFY(!desk->SSCmdImgDel->isEnabled());
        // Had the broken file been read, an error box would appear; its absence shows that the N
        // setting stops the loading altogether.
        desk->searchFor(PersonSearch::byFieldOne(u"17"_qs));
        QCOMPARE(desk->txtDATA[2]->text(), u"사진끔"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
        QVERIFY(desk->Imgview->isEmpty());
    }

    void clearingEmptiesThePanel() {
        DeskWorld world(QStringLiteral("N"));
        world.settings.PicUse = QStringLiteral("Y");
        world.writeSettings();
        const int id = world.addPerson({"17", "경영", "지울사람"}, 2, "20240101", "20230101");
        world.addIssue("17", 1, "20240101", "학생증");
        // Under key flag "N" the photo is named after the Auto_ID and not after field 1, so for
        // this person the file is not 17.JPG.
        world.writePhoto(QString::number(id) + u".JPG"_qs);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"17"_qs));
        QCOMPARE(desk->CurAutoID, id);
        // These two are set by hand to values that differ from the cleared state, so that
        // Form_Clear() has something to undo.
        desk->Txtcount->setText(u"5"_qs);
        desk->LblClickData->setText(u"학번 : 17"_qs);
        desk->Form_Clear();
        for (QLineEdit* box : desk->txtDATA)
            QVERIFY(box->text().isEmpty());
        QVERIFY(desk->txtIssue->text().isEmpty());
        QVERIFY(desk->txtIssue_Date->text().isEmpty());
        QVERIFY(desk->txtInput_Date->text().isEmpty());
        // This box goes back to "1" and not to empty, unlike the others.
        QCOMPARE(desk->Txtcount->text(), u"1"_qs);
        QVERIFY(desk->LblClickData->text().isEmpty());
        QCOMPARE(desk->historyRowCount(), 0);
        QVERIFY(desk->Imgview->isEmpty());
        QCOMPARE(desk->CurAutoID, 0);
    }
};

QTEST_MAIN(TestDeskSearch)
#include "tst_desksearch.moc"

/*
 * Drives the desk's look-up of persons by keys from a workbook, from the click on SSCmdExcel to
 * the filled list. A test writes a workbook, scripts the file chooser and the answers to
 * questions, clicks, and then reads the list, the recorded message boxes and the pointer. The
 * scripts have to be in place before the click, because the look-up asks for the file and puts its
 * questions while the click is still running. The persons of addPersons and their order are what
 * the expected lists rest on.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "desk/FrmInput.h"
#include "desk/ListSpread.h"
#include "desk/PersonSearch.h"
#include "store/SharedState.h"
#include "support/ChooserScript.h"
#include "support/DeskWorld.h"
#include "support/ListDesk.h"
#include "support/WorkbookFixture.h"

// QFETCH and addColumn pass their values through QVariant, which needs these types known to the
// meta-type system. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(FixtureRows)
Q_DECLARE_METATYPE(MsgAnswer)

using namespace ListDesk;
using Format = WorkbookFixture::Format;

namespace {

// Expected when the look-up ends with nobody listed: alone when A2 is empty, and after the
// question when the very first key is cancelled.
const QString kNoData = u"엑셀파일에 조회하려는 데이타가 없습니다."_qs;

// The key stands in the text without its surrounding blanks: the cell " 9999 " looked up on 학번 is
// expected as "학번 : 9999에 해당하는 …".
QString missingKey(const QString& field, const QString& key) {
    return field + " : " + key +
           u"에 해당하는 자료가 존재하지 않습니다.\n계속 진행 하시겠습니까?"_qs;
}

// The order of adding matters: by 학과, 법학 finds 1002 then 0, and 경영 finds 1001, 1003, 1004. The
// person with key "0" lets a text cell "0" be told from the number 0, which ends the reading.
void addPersons(DeskWorld& world) {
    world.addPerson({"1001", u"경영"_qs, "a"});
    world.addPerson({"1002", u"법학"_qs, "b"});
    world.addPerson({"1003", u"경영"_qs, "c"});
    world.addPerson({"0", u"법학"_qs, "z"});
    world.addPerson({"1004", u"경영"_qs, "d"});
}

// Override cursors form a stack, and null means that it is empty. A look-up that set the busy
// pointer twice and restored it once would therefore still fail here.
bool pointerIsDefault() {
    return QApplication::overrideCursor() == nullptr;
}

}  // namespace

class TestDeskKeyList : public QObject {
    Q_OBJECT

    QTemporaryDir files;

    // Returns the path of a new workbook. The counter lives as long as the program, so calls get
    // keys1, keys2 and so on in the one temporary folder and do not overwrite each other; the
    // suffix follows the format.
    QString workbook(Format format, const FixtureRows& rows) {
        static int count = 0;
        const QString path = files.path() + QStringLiteral("/keys%1").arg(++count) +
                             (format == Format::Xlsx ? ".xlsx" : ".xls");
        QString error;
        // QVERIFY leaves with a plain return and so cannot be used in a function with a result; a
        // fixture that cannot be written ends the program instead.
        if (!WorkbookFixture::write(path, format, rows, &error))
            qFatal("fixture: %s", qPrintable(error));
        return path;
    }

  private slots:
    // The shared state is global and QtTest calls this before each data row, so no row sees a path
    // or setting that an earlier one left.
    void init() { resetSharedState(); }
    // The shared state outlives the test's local world, so its connection is dropped here and not
    // carried into the next row.
    void cleanup() { shared().UserConn.reset(); }

    // Keys from column A, row 2 down, to the first empty cell or the number 0, each looked up
    // on the field chosen; a key that finds nothing asks whether to go on.
    void keyLookUp_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<FixtureRows>("rows");
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("messages");
        // A default-built cell is an empty one. It differs from {0}, a number, and from {"0"}, a
        // text, and the cases below depend on all three.
        const FixtureCell none;
        // States each case once, so that the loop below can cross it with both formats: ten cases
        // give twenty rows.
        struct Case {
            const char* name;
            FixtureRows rows;
            QList<MsgAnswer> answers;
            QStringList listed;
            QStringList messages;
        };
        // Keys that exist are placed below the end mark on purpose: 1004 after the empty cell and
        // 1002 after the number 0 would be listed if reading went on. The expected order is that
        // of the sheet (1001, 1003, 1002), not that of the table.
        const QList<Case> cases = {
            {"A2 empty", {{u"학번"_qs}, {none}, {"1001"}}, {}, {}, {kNoData}},
            {"A2 to A4, then empty",
             {{u"학번"_qs}, {"1001"}, {"1003"}, {"1002"}, {none}, {"1004"}},
             {},
             {"1001", "1003", "1002"},
             {}},
            {"the number 0 ends", {{"h"}, {"1001"}, {0}, {"1002"}}, {}, {"1001"}, {}},
            {"the text 0 is a key", {{"h"}, {"0"}, {"1001"}}, {}, {"0", "1001"}, {}},
            {"numbers as keys", {{"h"}, {1001}, {1003}}, {}, {"1001", "1003"}, {}},
            {"blanks around a key", {{"h"}, {"  1002  "}}, {}, {"1002"}, {}},
            {"a key twice", {{"h"}, {"1002"}, {"1002"}}, {}, {"1002", "1002"}, {}},
            {"a missing key, OK goes on",
             {{"h"}, {"1001"}, {"9999"}, {"1002"}},
             {MsgAnswer::Ok},
             {"1001", "1002"},
             {missingKey(u"학번"_qs, "9999")}},
            {"Cancel at a later key",
             {{"h"}, {"1001"}, {" 9999 "}, {"1002"}},
             {MsgAnswer::Cancel},
             {"1001"},
             {missingKey(u"학번"_qs, "9999")}},
            {"Cancel at the first key",
             {{"h"}, {"9999"}, {"1001"}},
             {MsgAnswer::Cancel},
             {},
             {missingKey(u"학번"_qs, "9999"), kNoData}},
        };
        for (const Case& c : cases) {
            for (Format format : {Format::Xlsx, Format::Xls}) {
                QTest::addRow("%s, %s", c.name, format == Format::Xlsx ? "xlsx" : "xls")
                    << int(format) << c.rows << c.answers << c.listed << c.messages;
            }
        }
    }
    void keyLookUp() {
        QFETCH(int, format);
        QFETCH(FixtureRows, rows);
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, messages);
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = ListDesk::open(world);
        ChooserScript choosers;
        choosers.file(workbook(Format(format), rows));
        for (MsgAnswer a : answers)
            world.boxes.answer(a);
        // Runs the whole look-up before it returns, questions included, so the results can be read
        // on the next line.
        desk->SSCmdExcel->click();
        QCOMPARE(world.boxes.texts(), messages);
        QCOMPARE(column(desk->vaSpread2, 2), listed);
        // List mode stays on only when somebody was listed; an empty outcome puts the desk back in
        // record mode, and the window is then expected maximised.
        QCOMPARE(listModeShown(desk), !listed.isEmpty());
        QCOMPARE(ticks(desk->vaSpread2), QList<int>(listed.size(), 0));
        for (const ShownBox& box : world.boxes.shown()) {
            // Two kinds of box can come here. Whatever is not the no-data message must be the
            // question about a missing key, with its own title and the OK and Cancel buttons.
            const bool question = box.text != kNoData;
            QCOMPARE(box.title, question ? u"조회오류"_qs : QString());
            QCOMPARE(box.buttons, question ? MsgButtons::OkCancel : MsgButtons::Ok);
        }
        if (listed.isEmpty())
            QVERIFY(world.deskWindow()->isMaximized());
        QVERIFY(pointerIsDefault());
    }

    // The chooser's title and filters; cancelling it changes nothing, the list included.
    void chooserAndCancel() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        doubleClickLoad(desk);
        ChooserScript choosers;
        choosers.cancelFile();
        // An old path, so that the empty value checked below can only come from the cancelled
        // chooser.
        shared().OpenFileName = "/earlier.xls";
        desk->SSCmdExcel->click();
        QCOMPARE(choosers.fileRequests.size(), 1);
        const Choosers::FileRequest& request = choosers.fileRequests.at(0);
        QCOMPARE(request.title, "Open Data File");
        QCOMPARE(request.filters,
                 (QStringList{u"엑셀 파일 (*.xlsx *.XLSX)"_qs, u"엑셀 파일 (*.xls *.XLS)"_qs}));
        // The .xls filter is the one selected at first, although .xlsx stands before it.
        QCOMPARE(request.selectedFilter, request.filters.at(1));
        QCOMPARE(shared().OpenFileName, QString());
        QVERIFY(listModeShown(desk));
        QCOMPARE(desk->vaSpread2->rowCount(), 5);
        QCOMPARE(desk->txtDATA[0]->text(), "1001");
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // A field that is not unique lists each of its records; a look-up in list mode replaces
    // the list.
    void nonUniqueFieldReplacesList() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        desk->CmbSearch->setCurrentText(u"학과"_qs);
        ChooserScript choosers;
        // 법학 gives 1002 and 0, then " 경영" without its blank gives 1001, 1003, 1004. The old list
        // held the same five persons, so appending instead of replacing would show ten rows.
        choosers.file(workbook(Format::Xlsx, {{"h"}, {u"법학"_qs}, {u" 경영"_qs}}));
        desk->SSCmdExcel->click();
        QCOMPARE(column(desk->vaSpread2, 2), (QStringList{"1002", "0", "1001", "1003", "1004"}));
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // A workbook that cannot be read: its error, the desk in record mode as it was, the
    // pointer back to the default.
    void unreadableWorkbook_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::newRow("cut in half") << "cut" << 1004;
        QTest::newRow("a text file") << "text" << 1004;
        QTest::newRow("missing") << "missing" << 53;
        QTest::newRow("an .xls that crashes its reader") << "fuzzed" << 1004;
    }
    void unreadableWorkbook() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = ListDesk::open(world);
        // Puts a person in the panel first; the check for 1003 at the end shows that the failed
        // look-up left it alone.
        desk->searchFor(PersonSearch::byFieldOne("1003"));
        QString path = files.path() + "/bad.xlsx";
        if (kind == u"cut") {
            const QString whole = workbook(Format::Xlsx, {{"h"}, {"1001"}});
            QFile file(whole);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QFile half(path);
            QVERIFY(half.open(QIODevice::WriteOnly));
            // An .xlsx is a zip archive with its directory at the end, so the first half has none.
            half.write(bytes.left(bytes.size() / 2));
        } else if (kind == u"text") {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("학번\n1001\n");
        } else if (kind == u"fuzzed") {
            path = files.path() + "/fuzzed.xls";
            // QFile::copy does not overwrite, so a file of that name has to go first; that there
            // is none is no error.
            QFile::remove(path);
            QVERIFY(QFile::copy(TEST_SOURCE_DIR "/support/fixtures/fuzzed-crash.xls", path));
        } else {
            path = files.path() + "/none.xlsx";
        }
        ChooserScript choosers;
        choosers.file(path);
        desk->SSCmdExcel->click();
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.texts().at(0).startsWith(QString::number(number) + "  "),
                 qPrintable(world.boxes.texts().at(0)));
        QVERIFY2(world.boxes.texts().at(0).contains(path), qPrintable(world.boxes.texts().at(0)));
        QCOMPARE(world.boxes.shown().at(0).icon, MsgIcon::Critical);
        QVERIFY(!listModeShown(desk));
        QCOMPARE(desk->txtDATA[0]->text(), "1003");
        QVERIFY(pointerIsDefault());
    }

    // A search field outside the ten data names is sent nowhere: error 3265, the list as far
    // as it came.
    void searchFieldOutsideTheDesign() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = ListDesk::open(world);
        desk->CmbSearch->addItem("Auto_ID");
        // setCurrentText on a box that is not editable selects only an entry that exists, hence
        // the item added before.
        desk->CmbSearch->setCurrentText("Auto_ID");
        ChooserScript choosers;
        choosers.file(workbook(Format::Xlsx, {{"h"}, {"1"}}));
        desk->SSCmdExcel->click();
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.texts().at(0).startsWith("3265  "),
                 qPrintable(world.boxes.texts().at(0)));
        // Unlike a look-up that finds nobody, one stopped by this error stays in list mode, here
        // with no rows.
        QVERIFY(listModeShown(desk));
        QCOMPARE(desk->vaSpread2->rowCount(), 0);
        QVERIFY(pointerIsDefault());
    }

    // The pointer is busy while the look-up runs, also while it asks.
    void busyPointerWhileRunning() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = ListDesk::open(world);
        ChooserScript choosers;
        choosers.file(workbook(Format::Xls, {{"h"}, {"1001"}, {"9999"}}));
        std::optional<Qt::CursorShape> asked;
        // The handler runs while the question would be open and so sees the pointer at that
        // moment. 1001 is listed by then, 9999 raises the question, and Cancel ends the look-up
        // with that one row. The optional stays empty if no override pointer was set.
        Dialogs::setHandler([&asked](const ShownBox&) {
            if (const QCursor* c = QApplication::overrideCursor())
                asked = c->shape();
            return Dialogs::Answer{MsgAnswer::Cancel, {}};
        });
        desk->SSCmdExcel->click();
        QCOMPARE(asked, std::make_optional(Qt::BusyCursor));
        QVERIFY(pointerIsDefault());
        QCOMPARE(column(desk->vaSpread2, 2), QStringList{"1001"});
    }

  private:
    // The column comes first, then the row: row 1 is the first person of the list, row 0 being the
    // header.
    static void doubleClickLoad(FrmInput* desk) { desk->vaSpread2_DblClick(3, 1); }
};

QTEST_MAIN(TestDeskKeyList)
#include "tst_deskkeylist.moc"

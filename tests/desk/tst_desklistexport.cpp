/*
 * Drives the desk's person list through its Excel export and checks the message boxes, the paths
 * handed to the viewer and the cells read back. A test builds a DeskWorld, opens the desk through
 * ListDesk and clicks cmdExcel. The handler set in init records the path in opened instead of
 * showing the workbook, and readOpened turns a recorded path into cells again. Shared state is
 * reset before a test starts, so the order of the tests does not matter.
 */
#include <QtTest>

#include <QDir>
#include <QPushButton>

#include "desk/FrmInput.h"
#include "desk/ListSpread.h"
#include "platform/workbook/WorkbookViewer.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"
#include "support/ListDesk.h"
#include "support/WorkbookReadBack.h"
#include "support/WriteFailure.h"

using namespace ListDesk;

namespace {

const QString kQuestion = u"조회된 리스트 자료를 엑셀파일로 저장하시겠습니까?"_qs;
const QString kDone = u"엑셀파일 작업이 완료되었습니다."_qs;

// The ten field captions in column order: three with names of their own, then DATA4 to DATA10.
// With 순번 in front they make the eleven header texts.
QStringList designNames() {
    QStringList names = {u"학번"_qs, u"학과"_qs, u"성명"_qs};
    for (int k = 4; k <= 10; ++k)
        names << QStringLiteral("DATA%1").arg(k);
    return names;
}

// The files of the viewer's private folder.
QStringList privateFiles() {
    AppError error;
    const auto path = WorkbookViewer::newPath(QStringLiteral("probe"), &error);
    if (!path)
        qFatal("private folder: %s", qPrintable(error.description));
    return QDir(QFileInfo(*path).path()).entryList(QDir::Files);
}

}  // namespace

class TestDeskListExport : public QObject {
    Q_OBJECT

    QStringList opened;

    // value() gives an empty path for an index that was never recorded, where at() would assert.
    // QVERIFY cannot be used in a function that returns a value, so an unreadable workbook stops
    // the run through qFatal.
    WorkbookReadBack readOpened(int index) {
        QString error;
        auto book = WorkbookReadBack::read(opened.value(index), &error);
        if (!book)
            qFatal("read back: %s", qPrintable(error));
        return *book;
    }

  private slots:
    void init() {
        resetSharedState();
        opened.clear();
        WorkbookViewer::setHandler([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void cleanup() {
        // The handler captures this test object. Clearing it here also removes the one
        // failuresReported puts in its place.
        WorkbookViewer::clearHandler();
        shared().UserConn.reset();
    }

    // Cancel at the question writes and opens nothing.
    void cancelWritesNothing() {
        DeskWorld world;
        world.addPerson({"1001"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        // Taken after the desk is open and before the click, so a difference can only come from
        // the export.
        const QStringList before = privateFiles();
        world.boxes.answer(MsgAnswer::Cancel);
        desk->cmdExcel->click();
        QCOMPARE(world.boxes.texts(), QStringList{kQuestion});
        QCOMPARE(world.boxes.shown().at(0).title, u"엑셀저장"_qs);
        QCOMPARE(world.boxes.shown().at(0).buttons, MsgButtons::OkCancel);
        QVERIFY(opened.isEmpty());
        QCOMPARE(privateFiles(), before);
    }

    // An empty list gives the header row alone, then the completion message.
    void emptyListHeaderOnly() {
        DeskWorld world;
        FrmInput* desk = ListDesk::open(world);
        // The builder closed by its close box leaves list mode with an empty list.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        // click() does not return while the modal builder is open, so its closing is queued
        // beforehand and runs inside the builder's own event loop.
        desk->SSComloss->click();
        QVERIFY(listModeShown(desk));
        desk->cmdExcel->click();
        QCOMPARE(world.boxes.texts(), (QStringList{kQuestion, kDone}));
        QCOMPARE(opened.size(), 1);
        const WorkbookReadBack book = readOpened(0);
        QCOMPARE(book.maxRow(), 1);
        QCOMPARE(book.rowTexts(1, 11), QStringList{u"순번"_qs} + designNames());
    }

    // Under key flag "N" the same eleven columns, no Auto_ID; rows in the list's sorted
    // order, ticked or not, numbered 1 to n, every cell a text.
    void sortedRowsNumbered() {
        DeskWorld world(u"N"_qs);
        world.addPerson({"1001", u"  경영 "_qs, "b"});
        world.addPerson({"0012", QVariant(), "c", "=1+1"});
        world.addPerson({"1003", u"법학"_qs, "a"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        tick(desk->vaSpread2, {2});
        // The persons were added as 1001, 0012, 1003 but are expected as 0012, 1001, 1003, so an
        // export in the order of entry would fail.
        desk->vaSpread2_Click(4, 0);
        desk->cmdExcel->click();
        QCOMPARE(world.boxes.texts(), (QStringList{kQuestion, kDone}));
        const WorkbookReadBack book = readOpened(0);
        QCOMPARE(book.maxColumn(), 11);
        QCOMPARE(book.maxRow(), 4);
        QCOMPARE(book.rowTexts(1, 11), QStringList{u"순번"_qs} + designNames());
        const QStringList empty(7, QString());
        // Eleven texts per row: the number, four given fields and six empty ones here, the number,
        // three fields and seven empty ones below.
        QCOMPARE(book.rowTexts(2, 11), (QStringList{"1", "0012", "", "c", "=1+1"} + empty.mid(1)));
        QCOMPARE(book.rowTexts(3, 11), (QStringList{"2", "1001", u"경영"_qs, "b"} + empty));
        QCOMPARE(book.rowTexts(4, 11), (QStringList{"3", "1003", u"법학"_qs, "a"} + empty));
        // The row number, 0012 and =1+1 have to be stored as strings: as a number 0012 would lose
        // its zeros, and =1+1 must not become a formula.
        for (const QString cell : {"A2", "B2", "E2"})
            QCOMPARE(book.cell(cell).type, "s");
    }

    // Two exports write two workbooks; the first stays.
    void twoExportsTwoFiles() {
        DeskWorld world;
        world.addPerson({"1001"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        desk->cmdExcel->click();
        // Emptying the list between the exports makes the workbooks differ: two rows in the first,
        // the header alone in the second. A second export that overwrote the first would show up.
        desk->vaSpread2->removeRow(1);
        desk->cmdExcel->click();
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened.at(0) != opened.at(1));
        QVERIFY(QFile::exists(opened.at(0)));
        QCOMPARE(readOpened(0).maxRow(), 2);
        QCOMPARE(readOpened(1).maxRow(), 1);
    }

    // A workbook that cannot be written or shown is reported, with no completion message.
    void failuresReported_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("write fails") << "write";
        QTest::newRow("nothing opens it") << "show";
    }
    void failuresReported() {
        QFETCH(QString, road);
        DeskWorld world;
        world.addPerson({"1001"});
        FrmInput* desk = ListDesk::open(world);
        listAll(desk);
        if (road == u"show") {
            // Replaces the recording handler of init; false stands for a viewer that could not
            // open the file.
            WorkbookViewer::setHandler([](const QString&) { return false; });
            desk->cmdExcel->click();
        } else {
            // In force until the end of this block, so it covers the click and nothing after it.
            const WriteFailure failure;
            desk->cmdExcel->click();
        }
        // Box 0 is the question and box 1 the error; a completion message would make three.
        QCOMPARE(world.boxes.shown().size(), 2);
        QCOMPARE(world.boxes.shown().at(1).icon, MsgIcon::Critical);
        QVERIFY2(world.boxes.texts().at(1).startsWith(road == u"show" ? "429  " : "57  "),
                 qPrintable(world.boxes.texts().at(1)));
        QVERIFY(opened.isEmpty());
    }
};

QTEST_MAIN(TestDeskListExport)
#include "tst_desklistexport.moc"

/*
 * Exports the issue list to a workbook, catches the path on its way to the desktop and reads the
 * file back to compare cells, formats and widths. A test opens the list with a query, clicks the
 * export button and takes the path from ViewerScript, which must be in place before the click. The
 * tests for empty results and failures compare the folder's contents before and after, and expect
 * a message box and no path.
 */
#include <QtTest>

#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeView>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/workbook/WorkbookViewer.h"
#include "reports/FrmExcelList.h"
#include "reports/IssueQueries.h"
#include "reports/frmIssueList.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/ReportWorld.h"
#include "support/WorkbookReadBack.h"
#include "support/WriteFailure.h"

namespace {

const QString kNoRows = QStringLiteral("조회 조건에 해당되는 자료가 없습니다.");

// The workbooks handed to the desktop, in order.
struct ViewerScript {
    // The handler keeps a pointer to this object, so the object must stay where it is while the
    // handler is installed. Returning true reports the workbook as shown without starting a
    // program.
    ViewerScript() {
        WorkbookViewer::setHandler([this](const QString& path) {
            shown << path;
            return true;
        });
    }
    // The handler goes first because it refers to this object. The files handed over are then
    // deleted, so they do not count in a later listing of the folder.
    ~ViewerScript() {
        WorkbookViewer::clearHandler();
        for (const QString& path : std::as_const(shown))
            QFile::remove(path);
    }
    QStringList shown;
};

// Columns and query have to be stored before the list opens, because it takes both from the shared
// state. The empty value list means the query text has no placeholders.
frmIssueList* showList(ReportWorld& world, const QString& columns, const QString& query) {
    shared().ReportColumns = columns;
    IssueQueries::setIssueQuery({query, {}});
    return frmIssueList::showList(world.main().mdiArea());
}

// The workbooks the private folder holds.
QStringList workbooksLeft() {
    AppError error;
    // A new path is asked for just to learn the folder, which is not known to the test otherwise.
    const auto probe = WorkbookViewer::newPath(u"probe"_qs, &error);
    if (!probe)
        return {};
    // Counts only names beginning with 발급 리스트, so other files in the folder do not disturb a
    // comparison.
    return QDir(QFileInfo(*probe).absolutePath()).entryList({u"발급 리스트*"_qs}, QDir::Files);
}

}  // namespace

// The issue list's workbook, read back by an independent reader.
class TestExcelList : public QObject {
    Q_OBJECT
  private slots:
    void sheetOfThreeRows() {
        ReportWorld world;
        ViewerScript viewer;
        // The three rows mix padded texts, a text of blanks, a null layout and a null fee, so
        // trimming and empty cells are checked in one sheet.
        world.addIssue("A1", 1, "20240305", " 학생증 ", 0, {" 경영 ", "홍길동", "   "});
        world.addIssue("A2", 2, "20240306", QVariant(), 3000, {"법학", "김철수"});
        world.addIssue("A3", 1, "20240307", "교직원증", QVariant());
        // The list shows 학번 alone, while the sheet below must still have its full set of columns.
        frmIssueList* list =
            showList(world, u"학번"_qs, u"SELECT * FROM ISSUE_TBL ORDER BY 발급일자"_qs);
        list->cmdExcel->click();
        QVERIFY2(world.boxes.shown().isEmpty(), qPrintable(world.boxes.texts().join(u'|')));
        QCOMPARE(viewer.shown.size(), 1);
        QString error;
        const auto book = WorkbookReadBack::read(viewer.shown.first(), &error);
        QVERIFY2(book, qPrintable(error));

        // The title spans A to O, the same fifteen columns that the headings fill.
        QCOMPARE(book->merges(), QStringList{"A1:O1"});
        const WorkbookReadBack::Cell title = book->cell("A1");
        QCOMPARE(title.value.toString(), u"발급 리스트"_qs);
        QVERIFY(title.bold);
        QCOMPARE(title.underline, u"single"_qs);
        QCOMPARE(title.horizontal, u"center"_qs);

        // Row 2 holds the running number, the four fixed issue columns and then the ten names of
        // the design.
        QCOMPARE(book->rowTexts(2, 15),
                 (QStringList{"순번", "발급일자", "차수", "구분", "수수료", "학번", "학과", "성명",
                              "DATA4", "DATA5", "DATA6", "DATA7", "DATA8", "DATA9", "DATA10"}));
        // First, middle and last heading stand for the whole row.
        for (const char* reference : {"A2", "H2", "O2"}) {
            const WorkbookReadBack::Cell head = book->cell(reference);
            QVERIFY(head.bold);
            QCOMPARE(head.horizontal, u"center"_qs);
            for (const auto& side : {head.left, head.right, head.top, head.bottom}) {
                QCOMPARE(side.style, u"hair"_qs);
                QVERIFY(side.automaticColour);
            }
            QVERIFY(head.diagonal.style.isEmpty());
        }

        // Data starts in row 3, below title and headings. The fee 0 is written as "0", unlike the
        // null fee of the third row, which gives an empty cell.
        QCOMPARE(book->rowTexts(3, 9),
                 (QStringList{"1", "20240305", "1", "학생증", "0", "A1", "경영", "홍길동", ""}));
        QCOMPARE(book->rowTexts(4, 9),
                 (QStringList{"2", "20240306", "2", "", "3000", "A2", "법학", "김철수", ""}));
        QCOMPARE(book->rowTexts(5, 5), (QStringList{"3", "20240307", "1", "교직원증", ""}));
        QCOMPARE(book->maxRow(), 5);
        // Type s is a text cell in the workbook format, so running number and count are stored as
        // text, not as numbers.
        QCOMPARE(book->cell("A3").type, u"s"_qs);
        QCOMPARE(book->cell("C3").type, u"s"_qs);
        // Both the null layout in D4 and the blanks in I3 leave a cell without a value, not one
        // with an empty text.
        QVERIFY(!book->cell("D4").value.isValid());
        QVERIFY(!book->cell("I3").value.isValid());
        for (const char* reference : {"A3", "D4", "O5"}) {
            const WorkbookReadBack::Cell cell = book->cell(reference);
            QCOMPARE(cell.fontName, u"돋움"_qs);
            QCOMPARE(cell.fontSize, 10.0);
            QCOMPARE(cell.horizontal, u"center"_qs);
            QVERIFY(!cell.bold && cell.underline.isEmpty());
            QVERIFY(cell.left.style.isEmpty() && cell.bottom.style.isEmpty());
        }

        // Widths A 4.67, B 10, C 5, D 10, E 7, F to O 10, as libxlsxwriter pads them.
        QCOMPARE(book->width("A"), 5.42578125);
        // 10 characters of 7 pixels plus 5 pixels of padding make 75. 75 / 7 * 256 is 2742.86, cut
        // to 2742, and 2742 / 256 gives 10.7109375.
        QCOMPARE(book->width("B"), 10.7109375);
        QCOMPARE(book->width("C"), 5.7109375);
        QCOMPARE(book->width("E"), 7.7109375);
        for (const char* column : {"D", "F", "K", "O"})
            QCOMPARE(book->width(column), 10.7109375);
    }

    // Whatever the list shows and however it was sorted: all fifteen, in the query's order.
    void followsTheQueryNotTheList() {
        ReportWorld world;
        ViewerScript viewer;
        // Inserted neither ascending nor descending, so the expected order can come only from the
        // query.
        for (int n : {3, 1, 2, 10})
            world.addIssue(u"B%1"_qs.arg(n), n, u"202403%1"_qs.arg(n, 2, 10, QLatin1Char('0')));
        frmIssueList* list =
            showList(world, u"발급일자,차수"_qs, u"SELECT * FROM ISSUE_TBL ORDER BY 차수 DESC"_qs);
        // Sorts the view by 차수 as text, which brings 1 to the top, the opposite end from the
        // query's descending order.
        list->ListIssue->header()->sectionClicked(2);
        QCOMPARE(list->cellText(0, 2), u"1"_qs);
        list->cmdExcel->click();
        const auto book = WorkbookReadBack::read(viewer.shown.value(0));
        QVERIFY(book);
        QCOMPARE(book->maxColumn(), 15);
        QStringList numbers, counts;
        for (int r = 3; r <= 6; ++r) {
            numbers << book->text(u"A%1"_qs.arg(r));
            counts << book->text(u"C%1"_qs.arg(r));
        }
        // The running numbers are given in the query's order, so number 1 belongs to count 10 and
        // not to the row on top of the sorted view.
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(counts, (QStringList{"10", "3", "2", "1"}));
        QCOMPARE(book->text("F3"), u"B10"_qs);
    }

    void newDesignNamesAndReads() {
        // Name 1 heads column F and name 10 heads column O, so these two changes test both ends of
        // the design's names.
        ReportWorld world(QStringLiteral("Y"), [](std::array<QString, 11>& names) {
            names[1] = QStringLiteral("사번");
            names[10] = QStringLiteral("비고");
        });
        ViewerScript viewer;
        // The identifier fills F and the nine values fill G to O, which puts the padded last one
        // under 비고.
        world.addIssue("7001", 1, "20240305", "학생증", 0,
                       {"a", "b", "c", "d", "e", "f", "g", "h", " 메모 "});
        showList(world, u"사번"_qs, u"SELECT * FROM ISSUE_TBL"_qs)->cmdExcel->click();
        const auto book = WorkbookReadBack::read(viewer.shown.value(0));
        QVERIFY(book);
        QCOMPARE(book->text("F2"), u"사번"_qs);
        QCOMPARE(book->text("O2"), u"비고"_qs);
        QCOMPARE(book->text("F3"), u"7001"_qs);
        QCOMPARE(book->text("O3"), u"메모"_qs);
    }

    void twoExportsTwoWorkbooks() {
        ReportWorld world;
        ViewerScript viewer;
        world.addIssue("A1", 1, "20240305");
        frmIssueList* list = showList(world, u"학번"_qs, u"SELECT * FROM ISSUE_TBL"_qs);
        list->cmdExcel->click();
        list->cmdExcel->click();
        QCOMPARE(viewer.shown.size(), 2);
        // The second export must get a path of its own, or it would overwrite a workbook the user
        // may still have open.
        QVERIFY(viewer.shown.at(0) != viewer.shown.at(1));
        for (const QString& path : viewer.shown)
            QVERIFY(WorkbookReadBack::read(path));
    }

    // The list's last query found nothing (it keeps its earlier rows): nothing is written.
    void emptyResultWritesNothing() {
        ReportWorld world;
        ViewerScript viewer;
        world.addIssue("A1", 1, "20240305");
        frmIssueList* list = showList(world, u"학번"_qs, u"SELECT * FROM ISSUE_TBL"_qs);
        // The single row has count 1, so this query finds nothing when the list runs it on coming
        // back.
        IssueQueries::setIssueQuery({u"SELECT * FROM ISSUE_TBL WHERE 차수 > 5"_qs, {}});
        world.leaveAndComeBack(list);
        QCOMPARE(list->listRowCount(), 1);
        const QStringList before = workbooksLeft();
        list->cmdExcel->click();
        // One message comes from the list's own run on activation, the other from the click on
        // export.
        QCOMPARE(world.boxes.texts(), (QStringList{kNoRows, kNoRows}));
        QVERIFY(viewer.shown.isEmpty());
        QCOMPARE(workbooksLeft(), before);
    }

    void writeFailureLeavesNoFile() {
        ReportWorld world;
        ViewerScript viewer;
        // Enough rows to give the workbook some size before the forced failure.
        for (int n = 0; n < 200; ++n)
            world.addIssue(u"A%1"_qs.arg(n), 1, "20240305");
        frmIssueList* list = showList(world, u"학번"_qs, u"SELECT * FROM ISSUE_TBL"_qs);
        const QStringList before = workbooksLeft();
        {
            // Lives for the click alone, so the listing and the checks after the block run without
            // it.
            WriteFailure failure(4096);
            list->cmdExcel->click();
        }
        QVERIFY(viewer.shown.isEmpty());
        QCOMPARE(world.boxes.shown().size(), 1);
        const ShownBox box = world.boxes.shown().first();
        QCOMPARE(box.icon, MsgIcon::Critical);
        // A number, exactly two blanks and then the description.
        QVERIFY2(QRegularExpression(u"^\\d+  \\S"_qs).match(box.text).hasMatch(),
                 qPrintable(box.text));
        // A file begun before the failure must be gone again, so the folder looks as it did before
        // the click.
        QCOMPARE(workbooksLeft(), before);
    }

    // A column of the design that the query's rows lack: its error, nothing written.
    void missingColumnWritesNothing() {
        ReportWorld world;
        ViewerScript viewer;
        world.addIssue("A1", 1, "20240305");
        frmIssueList* list = showList(world, u"학번"_qs, u"SELECT * FROM ISSUE_TBL"_qs);
        // Renamed after the list has filled itself, so the list opens without an error and the
        // export is the first to look for the missing column.
        shared().DataName[7] = u"없는열"_qs;
        const QStringList before = workbooksLeft();
        list->cmdExcel->click();
        QCOMPARE(world.boxes.texts(),
                 QStringList{u"3265  Item not found in this collection: 없는열"_qs});
        QCOMPARE(world.boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(viewer.shown.isEmpty());
        QCOMPARE(workbooksLeft(), before);
    }
};

QTEST_MAIN(TestExcelList)
#include "tst_excellist.moc"

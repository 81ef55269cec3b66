/*
 * Checks the issue list window: how it divides its width, fills its rows, sorts them and reacts
 * when a query fails or finds nothing. Except for the pure width calculation, the tests store
 * columns and query in the shared state, open the list over a ReportWorld and read the cells back
 * through its model. Coming back from another child window makes the list run the stored query
 * again, so several tests replace the query first and then call leaveAndComeBack. A result without
 * rows or a failed query must leave the earlier rows standing.
 */
#include <QtTest>

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>

#include "platform/odbc/DbConnection.h"
#include "reports/IssueListColumns.h"
#include "reports/IssueQueries.h"
#include "reports/frmIssueList.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/ReportWorld.h"

namespace {

const QString kNoRows = QStringLiteral("조회 조건에 해당되는 자료가 없습니다.");
// Sorted by count, so tests that give their rows different counts can rely on the row order.
const QString kAllRows = QStringLiteral("SELECT * FROM ISSUE_TBL ORDER BY 차수");

// The shared state is filled first because the list reads it while opening. If a list is already
// open, the same call refills it and returns the same window.
frmIssueList* showList(ReportWorld& world, const QString& columns, const QString& query = kAllRows,
                       const QVariantList& values = {}) {
    shared().ReportColumns = columns;
    IssueQueries::setIssueQuery({query, values});
    return frmIssueList::showList(world.main().mdiArea());
}

QStringList headers(const frmIssueList* list) {
    QStringList texts;
    const QAbstractItemModel* model = list->ListIssue->model();
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// Includes the running number as the first text, so a list of n chosen columns gives n + 1 texts.
QStringList row(const frmIssueList* list, int r) {
    QStringList texts;
    for (int c = 0; c < list->ListIssue->model()->columnCount(); ++c)
        texts << list->cellText(r, c);
    return texts;
}

// Reads the rows in the order they have now, so the result changes after a click on a header.
QStringList column(const frmIssueList* list, int c) {
    QStringList texts;
    for (int r = 0; r < list->listRowCount(); ++r)
        texts << list->cellText(r, c);
    return texts;
}

}  // namespace

// The issue list window over real issue rows.
class TestIssueList : public QObject {
    Q_OBJECT
  private slots:
    void widthShares_data() {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QList<double>>("shares");  // of W, 순번 first
        // The running number and the four fixed columns take 0.05 + 0.09 + 0.05 + 0.10 + 0.06 =
        // 0.35. The remaining 0.65 is split among the four names, 0.1625 for each.
        QTest::newRow("default list")
            << "발급일자,차수,구분,수수료,데이타1,데이타2,데이타3,데이타4"
            << QList<double>{0.05, 0.09, 0.05, 0.10, 0.06, 0.1625, 0.1625, 0.1625, 0.1625};
        // The name comes first and gets half of the 0.95 left after the running number. The date
        // keeps its own 0.09, so the shares add up to 0.615 and need not reach 1.
        QTest::newRow("a name before a fixed one")
            << "데이타1,발급일자" << QList<double>{0.05, 0.475, 0.09};
        // A name given twice makes two columns, and each gets half of 0.95.
        QTest::newRow("blanks and twice") << " 성명 , 성명 " << QList<double>{0.05, 0.475, 0.475};
        // These shares add up to 1.01, so a plan that forced the sum to exactly 1 would fail here.
        QTest::newRow("fee") << "수수료,성명" << QList<double>{0.05, 0.06, 0.90};
    }
    void widthShares() {
        QFETCH(QString, columns);
        QFETCH(QList<double>, shares);
        // The same width that the open window reports as W() in the next test, 14820 - 24.
        const double w = 14796;
        const auto plan = IssueListColumns::plan(columns, w);
        QCOMPARE(plan.size(), shares.size());
        // The shares are multiplied as floating-point numbers, so the widths are compared with a
        // small tolerance and not for equality.
        for (int c = 0; c < plan.size(); ++c)
            QVERIFY2(qAbs(plan.at(c).width - shares.at(c) * w) < 1e-6,
                     qPrintable(QString::number(c) + u' ' + QString::number(plan.at(c).width)));
        QCOMPARE(plan.first().grid.header, u"순번"_qs);
    }

    void showsTheChosenColumnsTrimmed() {
        ReportWorld world;
        // Padding, a null and a text of blanks in one row: the first is trimmed and the other two
        // both show as empty cells.
        world.addIssue("A1", 1, "20240305", " 학생증 ", 3000, {" 경영 ", QVariant(), "   "});
        world.addIssue("A2", 2, "20240306", QVariant(), QVariant(), {"법학"});
        frmIssueList* list = showList(world, u"발급일자,차수,구분,수수료,학번,학과,성명,DATA4"_qs);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), u"발급 리스트 출력"_qs);
        QVERIFY(world.subWindowOf(list)->isMaximized());
        QVERIFY(world.boxes.shown().isEmpty());
        QCOMPARE(list->W(), 14820 - 24);
        QCOMPARE(headers(list), (QStringList{"순번", "발급일자", "차수", "구분", "수수료", "학번",
                                             "학과", "성명", "DATA4"}));
        QCOMPARE(row(list, 0),
                 (QStringList{"1", "20240305", "1", "학생증", "3000", "A1", "경영", "", ""}));
        QCOMPARE(row(list, 1), (QStringList{"2", "20240306", "2", "", "", "A2", "법학", "", ""}));
        const QHeaderView* header = list->ListIssue->header();
        const double shares[] = {0.05, 0.09, 0.05, 0.10, 0.06, 0.1625, 0.1625, 0.1625, 0.1625};
        // The cast cuts the fraction off. For the date column 0.09 * 14796 / 15 is 88.78, so 88
        // pixels are expected and not 89.
        for (int c = 0; c < 9; ++c)
            QCOMPARE(header->sectionSize(c), static_cast<int>(shares[c] * list->W() / 15));
        const QAbstractItemModel* model = list->ListIssue->model();
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparison fail.
        QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        // Column 4 is the fee, set to the right. Column 6 is one of the freely named columns,
        // which are centred.
        QCOMPARE(model->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(model->index(0, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(list->ListIssue->font().family(), u"굴림"_qs);
        QCOMPARE(list->ListIssue->font().pointSizeF(), 9.75);
        QCOMPARE(list->cmdExcel->toolTip(), u"조회된 데이타를 엑셀로 변환합니다."_qs);
        QCOMPARE(list->SSComPrint->toolTip(), u"조회한 데이타를 프린터로 출력합니다."_qs);
        QCOMPARE(list->SSCommand1->toolTip(), u"현재 창을 닫습니다."_qs);
    }

    // A name that is no column stops the filling at the first row: the headers, the number
    // and the columns before it, and the description.
    void unknownNameStopsAtTheFirstRow_data() {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QString>("message");
        // 학번 is a valid column but stays empty, because the filling stops at the unknown name
        // before it.
        QTest::newRow("unknown") << "차수,없는열,학번" << QStringList{"1", "1", "", ""}
                                 << "Item not found in this collection: 없는열";
        // Nothing between two commas still counts as a column, so the header has four parts and
        // the lookup fails at the empty name.
        QTest::newRow("empty") << "학번,,차수" << QStringList{"1", "A1", "", ""}
                               << "Item not found in this collection: ";
        // The comma at the end adds one more nameless column, and the row is three cells wide.
        QTest::newRow("trailing comma")
            << "학번," << QStringList{"1", "A1", ""} << "Item not found in this collection: ";
    }
    void unknownNameStopsAtTheFirstRow() {
        QFETCH(QString, columns);
        QFETCH(QStringList, firstRow);
        QFETCH(QString, message);
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        world.addIssue("A2", 2, "20240305", "학생증");
        frmIssueList* list = showList(world, columns);
        QCOMPARE(headers(list).size(), firstRow.size());
        // Two issues match the query, but the error ends the filling before the second one gets a
        // row.
        QCOMPARE(list->listRowCount(), 1);
        QCOMPARE(row(list, 0), firstRow);
        QCOMPARE(world.boxes.texts(), QStringList{message});
        QCOMPARE(world.boxes.shown().first().icon, MsgIcon::Critical);
    }

    // Filling without a result: the headers, no row and the no-row-in-range message.
    void fillingWithoutAResult() {
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        frmIssueList* list = showList(world, u"학번,차수"_qs);
        // Takes the result away and calls the filling directly, since opening the list with a
        // proper query does not lead here.
        list->rdoDataIssue.reset();
        list->Prt_List();
        QCOMPARE(headers(list), (QStringList{"순번", "학번", "차수"}));
        // The row from the first filling is gone, so the list is emptied before the missing result
        // is noticed.
        QCOMPARE(list->listRowCount(), 0);
        QCOMPARE(world.boxes.texts(),
                 QStringList{u"선택한 범위의 자료가 없습니다.\n확인후 다시 작업 바랍니다."_qs});
        QCOMPARE(world.boxes.shown().first().icon, MsgIcon::Critical);
    }

    // The list view's own sorting: ascending as text on every click.
    void headerClicksSortAsText() {
        ReportWorld world;
        // Twelve rows are needed to tell text order from number order: as text, 10, 11 and 12 come
        // between 1 and 2.
        for (int n = 1; n <= 12; ++n)
            world.addIssue(u"B%1"_qs.arg(n), n, "20240305", "학생증");
        frmIssueList* list = showList(world, u"차수,학번"_qs);
        const QStringList textOrder{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"};
        // The second click must give the same order again. A view that switches to descending
        // would fail here.
        for (int click = 0; click < 2; ++click) {
            // Emits the header's signal directly in place of a mouse click.
            list->ListIssue->header()->sectionClicked(0);
            QCOMPARE(column(list, 0), textOrder);
        }
        list->ListIssue->header()->sectionClicked(1);
        QCOMPARE(column(list, 1), textOrder);
        // The running numbers stay with their rows.
        QCOMPARE(column(list, 0), textOrder);
        // The identifiers sort as text too, so B10 comes right after B1 and before B2.
        list->ListIssue->header()->sectionClicked(2);
        QCOMPARE(column(list, 2).mid(0, 4), (QStringList{"B1", "B10", "B11", "B12"}));
    }

    void noRowKeepsTheListAndAsksOnce() {
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        frmIssueList* list = showList(world, u"학번"_qs);
        QCOMPARE(list->listRowCount(), 1);
        // Passes the bound as a value: the stored count 1 is not above 5, so the query is valid
        // but finds nothing.
        IssueQueries::setIssueQuery({u"SELECT * FROM ISSUE_TBL WHERE 차수 > ?"_qs, {5}});
        world.leaveAndComeBack(list);
        QCOMPARE(world.boxes.texts(), QStringList{kNoRows});
        QVERIFY(world.boxes.shown().first().title.isEmpty());
        QCOMPARE(list->listRowCount(), 1);
        QCOMPARE(row(list, 0), (QStringList{"1", "A1"}));
        // The message box closing gives the list back its activity without another run.
        QCoreApplication::processEvents();
        // Still one box: if regaining the activity after a message ran the query again, the same
        // message would come back without end.
        QCOMPARE(world.boxes.shown().size(), 1);
    }

    void failingQueryKeepsTheList_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        QTest::newRow("rejected") << "SELECT * FROM NO_TABLE"
                                  << "40002   ";
        // A statement that changes data has to be refused by the list, and the row count at the
        // end of the test proves that nothing was deleted.
        QTest::newRow("a change") << "DELETE FROM ISSUE_TBL"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void failingQueryKeepsTheList() {
        QFETCH(QString, query);
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        frmIssueList* list = showList(world, u"학번"_qs);
        IssueQueries::setIssueQuery({query, {}});
        world.leaveAndComeBack(list);
        // Without a query text the list runs nothing, so there is no message either.
        if (query.isEmpty()) {
            QVERIFY(world.boxes.shown().isEmpty());
        } else {
            QCOMPARE(world.boxes.shown().size(), 1);
            QCOMPARE(world.boxes.shown().first().icon, MsgIcon::Critical);
            QVERIFY(world.boxes.texts().first().startsWith(u"40002   "_qs));
        }
        // The old row is still shown in all three cases, so the list is not cleared before the new
        // query has succeeded.
        QCOMPARE(row(list, 0), (QStringList{"1", "A1"}));
        const auto count = world.issues().query(u"SELECT COUNT(*) FROM ISSUE_TBL"_qs);
        QCOMPARE(count->value(0).toInt(), 1);
    }

    void noLimitOnTheRowCount() {
        ReportWorld world;
        {
            // One transaction around all inserts spares a commit per row, and it is committed
            // before the list opens.
            DbTransaction work(world.issues());
            // 33000 is more than a signed 16-bit counter can hold (32767). The five padded digits
            // make text order equal to number order, so C33000 is the last row.
            for (int n = 1; n <= 33000; ++n)
                world.addIssue(u"C%1"_qs.arg(n, 5, 10, QLatin1Char('0')), 1, "20240305");
            work.commit();
        }
        frmIssueList* list =
            showList(world, u"학번"_qs, u"SELECT * FROM ISSUE_TBL ORDER BY 학번"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
        QCOMPARE(list->listRowCount(), 33000);
        QCOMPARE(row(list, 32999), (QStringList{"33000", "C33000"}));
        // Makes the view lay out and paint its far end, which reading cells through the model does
        // not do.
        list->ListIssue->scrollToBottom();
        QCoreApplication::processEvents();
    }

    void onlyOneListAndItCloses() {
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        frmIssueList* list = showList(world, u"학번"_qs);
        // A query window hands over again while the list is open.
        QMdiArea* area = world.main().mdiArea();
        // A plain widget stands in for the query window. It has to be active, so that the list
        // gets its activity back in the next step.
        QMdiSubWindow* query = area->addSubWindow(new QWidget);
        query->show();
        area->setActiveSubWindow(query);
        // The same pointer comes back, and the headers show that the open window was filled again
        // with the new column.
        QCOMPARE(showList(world, u"차수"_qs), list);
        QCOMPARE(headers(list), (QStringList{"순번", "차수"}));
        // Removed before counting, so the one window left must be the list and a second list would
        // be noticed.
        delete query;
        QCOMPARE(area->subWindowList().size(), 1);
        QPointer<frmIssueList> guard(list);
        list->SSCommand1->click();
        // Closing deletes the window later through the event loop. Afterwards instance() must be
        // null, or the next showList would use a window that is gone.
        QTRY_VERIFY(!guard);
        QVERIFY(!frmIssueList::instance());
    }
};

QTEST_MAIN(TestIssueList)
#include "tst_issuelist.moc"

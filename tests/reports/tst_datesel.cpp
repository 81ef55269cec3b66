/*
 * Drives the issue-date query window through its public widgets and checks what it shows, what it
 * refuses and what it hands on. Each test builds its own ReportWorld, puts issue rows into it and
 * opens the window from there. Pressing OK ends in one of three ways: a message box with the
 * window kept, an error from the database, or an open issue list with the query, its values and
 * the column names left in shared(). Rows meant for the layout box must exist before the window
 * opens or is activated again, since that is when it reads them.
 */
#include <QtTest>

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/odbc/DbConnection.h"
#include "reports/IssueQueries.h"
#include "reports/frmDateSel.h"
#include "reports/frmIssueList.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/ReportWorld.h"

namespace {

const QString kNoRows = QStringLiteral("조회 조건에 해당되는 자료가 없습니다.");

// Lists the drop-down entries, not the edit text, so a name typed with setEditText does not show
// up here.
QStringList entries(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

}  // namespace

// The issue-date query window on a real issue database.
class TestDateSel : public QObject {
    Q_OBJECT
  private slots:
    void opensWithItsEntries() {
        ReportWorld world;
        // The padded and the plain 학생증 are different stored values, so both survive as entries and
        // look alike once trimmed. Three of the four rows therefore give three entries, and 전체
        // follows them as a fixed last one.
        world.addIssue("A1", 1, "20240305", " 학생증 ");
        world.addIssue("A2", 1, "20240305", "교직원증");
        world.addIssue("A3", 2, "20240305", "학생증");
        world.addIssue("A4", 1, "20240305", QVariant());
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), u"발행일별 발급 리스트 선택"_qs);
        QMdiSubWindow* sub = world.subWindowOf(window);
        QVERIFY(sub);
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Both operands are integers, so the expected top edge is 26, not 26.67.
        QCOMPARE(sub->y(), 400 / 15);
        QCOMPARE(window->txtDateStart->text(), u"2024-03-05"_qs);
        QCOMPARE(window->txtDateEnd->text(), u"2024-03-05"_qs);
        QCOMPARE(window->MonthView1->selectedDate(), ReportWorld::today());
        QCOMPARE(window->txtIssueStart->text(), u"0"_qs);
        QCOMPARE(window->txtIssueEnd->text(), u"9"_qs);
        // In the database's order, each trimmed afterwards; a null layout gives no entry.
        QCOMPARE(entries(window->CmbForm), (QStringList{"학생증", "교직원증", "학생증", "전체"}));
        QCOMPARE(window->CmbForm->currentText(), u"전체"_qs);
        QCOMPARE(entries(window->CmbReport).size(), 14);
        QCOMPARE(window->CmbReport->currentText(), u"학번"_qs);
        QCOMPARE(window->TxtTitle->toPlainText(), IssueQueries::defaultColumns());
        // The calendar starts out writing to the start date, before the user has put the focus
        // anywhere.
        QCOMPARE(window->calendarTarget(), window->txtDateStart);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // Without any issue row the layout box still offers 전체, and opening the window brings up no
    // message.
    void emptyHistoryListsOnlyAll() {
        ReportWorld world;
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        QCOMPARE(entries(window->CmbForm), QStringList{"전체"});
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // Coming back from another child window resets every entry; a message box does not.
    void activationAfterAnotherChildResets() {
        ReportWorld world;
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        // Added after the window has read its entries, so 학생증 can appear in the layout box later
        // only if the reset asks the database again.
        world.addIssue("A1", 1, "20240301", "학생증");
        // The layout name is what shuts the row out: its date lies between 2024-01-01 and
        // 2024-03-05 and its count 1 between 0 and 5.
        window->CmbForm->setEditText(u"교직원증"_qs);
        window->txtDateStart->setText(u"2024-01-01"_qs);
        window->txtIssueEnd->setText(u"5"_qs);
        window->TxtTitle->setPlainText(u"성명"_qs);
        window->SSComOk_Click();  // no row: a message box comes and goes
        QCOMPARE(world.boxes.texts(), QStringList{kNoRows});
        QCOMPARE(window->txtDateStart->text(), u"2024-01-01"_qs);
        QCOMPARE(window->CmbForm->currentText(), u"교직원증"_qs);

        // Another child takes the activity and gives it back, which is the change that resets the
        // window. The message box above left the typed values alone.
        world.leaveAndComeBack(window);
        QCOMPARE(window->txtDateStart->text(), u"2024-03-05"_qs);
        QCOMPARE(window->txtIssueEnd->text(), u"9"_qs);
        QCOMPARE(window->CmbForm->currentText(), u"전체"_qs);
        QCOMPARE(entries(window->CmbForm), (QStringList{"학생증", "전체"}));
        QCOMPARE(window->TxtTitle->toPlainText(), IssueQueries::defaultColumns());
    }

    void calendarWritesTheTargetAndMovesOn() {
        ReportWorld world;
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        // Qt gives keyboard focus to a widget only in an active window, so the focus checks below
        // would time out without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        // Calls the handler directly, while the second date below comes through the calendar's own
        // signal and so checks the connection too.
        window->MonthView1_DateClick(QDate(2024, 2, 1));
        QCOMPARE(window->txtDateStart->text(), u"2024-02-01"_qs);
        QCOMPARE(window->calendarTarget(), window->txtDateEnd);
        QTRY_VERIFY(window->txtDateEnd->hasFocus());
        // The first pick moved the target to the end date, so this one lands there and the focus
        // goes on to the first count box.
        emit window->MonthView1->clicked(QDate(2024, 2, 29));
        QCOMPARE(window->txtDateEnd->text(), u"2024-02-29"_qs);
        QTRY_VERIFY(window->txtIssueStart->hasFocus());
        // The focus alone makes a date box the target.
        window->txtDateStart->setFocus();
        QTRY_COMPARE(window->calendarTarget(), window->txtDateStart);
        // The target is the start box again, so the end date must keep the 29th of February from
        // the earlier pick.
        window->MonthView1_DateClick(QDate(2023, 12, 24));
        QCOMPARE(window->txtDateStart->text(), u"2023-12-24"_qs);
        QCOMPARE(window->txtDateEnd->text(), u"2024-02-29"_qs);
    }

    void enterMovesThroughTheBoxes() {
        ReportWorld world;
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        QTRY_VERIFY(window->txtDateStart->hasFocus());
        // The last box stands here twice because Enter in it leaves the focus where it is.
        const QList<QWidget*> order{window->txtDateEnd, window->txtIssueStart, window->txtIssueEnd,
                                    window->txtIssueEnd};
        for (QWidget* next : order) {
            // The key goes to whatever has the focus now, so each step starts from the box the
            // previous one reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
    }

    void addAppendsTheChosenName() {
        ReportWorld world;
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        // Starts from an empty text, which shows that the first name is added without a comma
        // before it.
        window->TxtTitle->clear();
        window->CmbReport->setCurrentIndex(2);
        window->cmdReportAdd->click();
        QCOMPARE(window->TxtTitle->toPlainText(), u"성명"_qs);
        // A typed name need not be in the list: it is trimmed and appended after a comma, and no
        // check of it happens at this point.
        window->CmbReport->setEditText(u" 없는이름 "_qs);
        window->cmdReportAdd->click();
        QCOMPARE(window->TxtTitle->toPlainText(), u"성명,없는이름"_qs);
    }

    // A refused entry: its message, the focus on its box, no query run or handed over.
    void badEntriesRunNoQuery_data() {
        // Holds the object name of the box to fill, which the test looks up with findChild.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Has the right shape but no such month, so a check of digits and hyphens alone would let
        // it through.
        QTest::newRow("month 13") << "txtDateStart"
                                  << "2024-13-01" << IssueQueries::dateMessage();
        // This is the form in which the database holds dates, but the box accepts it only with
        // hyphens.
        QTest::newRow("digits only") << "txtDateEnd"
                                     << "20240305" << IssueQueries::dateMessage();
        QTest::newRow("count a") << "txtIssueStart"
                                 << "a" << IssueQueries::countMessage();
        QTest::newRow("count 9.5") << "txtIssueEnd"
                                   << "9.5" << IssueQueries::countMessage();
    }
    void badEntriesRunNoQuery() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ReportWorld world;
        // This row fits the default entries, so a query run in spite of the bad entry would find
        // it and open the list.
        world.addIssue("A1", 1, "20240305", "학생증");
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        // A leftover from an earlier query makes the check below meaningful: a refused entry must
        // clear it, not just leave it unset.
        shared().IssueQuery = u"earlier"_qs;
        auto* entry = window->findChild<QLineEdit*>(box);
        QVERIFY(entry);
        entry->setText(text);
        window->SSComOk->click();
        QCOMPARE(world.boxes.texts(), QStringList{message});
        QTRY_COMPARE(QApplication::focusWidget(), entry);
        QVERIFY(shared().IssueQuery.isEmpty());
        QVERIFY(!frmIssueList::instance());
        QVERIFY(world.isOpen(window));
    }

    void noRowKeepsTheEntries() {
        ReportWorld world;
        world.addIssue("A1", 1, "20240301", "학생증");
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        // Preset so that the test can tell cleared column names from names that were never
        // touched.
        shared().ReportColumns = u"earlier"_qs;
        // The stored row has count 1, which lies below this lower bound, so the query runs
        // correctly but finds nothing.
        window->txtIssueStart->setText(u"2"_qs);
        window->SSComOk->click();
        QCOMPARE(world.boxes.texts(), QStringList{kNoRows});
        QVERIFY(world.boxes.shown().first().title.isEmpty());
        QVERIFY(world.isOpen(window));
        QCOMPARE(window->txtIssueStart->text(), u"2"_qs);
        // The query text is already stored when the missing rows are noticed, but the column names
        // are left empty.
        QVERIFY(shared().IssueQuery.startsWith(u"SELECT * FROM"_qs));
        QVERIFY(shared().ReportColumns.isEmpty());
        QVERIFY(!frmIssueList::instance());
    }

    // A database that cannot be reached: the number, three blanks and the description; the
    // window stays with its entries.
    void databaseFailureKeepsTheWindow() {
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        // Changed after opening, so the window fills normally and the click on OK is the first to
        // meet the failure. IM002 is the ODBC state for a data source name that is not found.
        shared().UnivName = u"등록안된대학"_qs;
        window->txtIssueEnd->setText(u"7"_qs);
        window->SSComOk->click();
        QCOMPARE(world.boxes.shown().size(), 1);
        QCOMPARE(world.boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY2(world.boxes.texts().first().startsWith(u"40002   IM002"_qs),
                 qPrintable(world.boxes.texts().first()));
        QVERIFY(world.isOpen(window));
        QCOMPARE(window->txtIssueEnd->text(), u"7"_qs);
        QVERIFY(!frmIssueList::instance());
    }

    void handsOverAndCloses_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("columns");
        QTest::newRow("trimmed") << "  성명,차수 "
                                 << "성명,차수";
        // A text of blanks counts as empty and is replaced by these eight names.
        QTest::newRow("empty") << " "
                               << "발급일자,차수,구분,수수료,학번,학과,성명,DATA4";
    }
    void handsOverAndCloses() {
        QFETCH(QString, title);
        QFETCH(QString, columns);
        ReportWorld world;
        // The apostrophe would end a quoted SQL string early, so this row is found only if the
        // name travels as a value apart from the query text.
        world.addIssue("A1", 2, "20240305", "O'Neil", 0, {"경영", "홍길동"});
        world.addIssue("A2", 1, "20240305", "학생증", 0, {"경영", "김철수"});
        frmDateSel* window = world.openDateQuery();
        QVERIFY(window);
        // Turns null once the window is deleted, so the test can watch the closing without
        // touching a dead pointer.
        QPointer<frmDateSel> guard(window);
        window->CmbForm->setEditText(u"O'Neil"_qs);
        window->TxtTitle->setPlainText(title);
        window->SSComOk->click();
        QVERIFY(world.boxes.shown().isEmpty());
        QCOMPARE(shared().ReportColumns, columns);
        // The layout comes first, then both dates without their hyphens (2024-03-05 becomes
        // 20240305), then the two count bounds as numbers.
        QCOMPARE(shared().IssueQueryValues, (QVariantList{"O'Neil", "20240305", "20240305", 0, 9}));
        QVERIFY(!shared().IssueQuery.contains(u"O'Neil"_qs));
        frmIssueList* list = frmIssueList::instance();
        QVERIFY(list);
        QVERIFY(world.subWindowOf(list)->isMaximized());
        QCOMPARE(world.main().mdiArea()->activeSubWindow(), world.subWindowOf(list));
        // The second row has another layout, so one row is left, and its first cell holds the
        // running number 1.
        QCOMPARE(list->listRowCount(), 1);
        QCOMPARE(list->cellText(0, 0), u"1"_qs);
        // The window goes away through the event loop, not within the click, so the check has to
        // wait for it.
        QTRY_VERIFY(!guard);
    }
};

QTEST_MAIN(TestDateSel)
#include "tst_datesel.moc"

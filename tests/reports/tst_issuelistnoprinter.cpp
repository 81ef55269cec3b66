#include <QtTest>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QPushButton>

#include "platform/print/Printers.h"
#include "reports/FrmPreView.h"
#include "reports/IssueQueries.h"
#include "reports/frmIssueList.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/PrivateCups.h"
#include "support/ReportWorld.h"

// The issue list's print button on a scheduler without queues.
class TestIssueListNoPrinter : public QObject {
    Q_OBJECT
  private:
    PrivateCups cups_;

  private slots:
    void initTestCase() { QVERIFY2(cups_.start(), qPrintable(cups_.error())); }
    void cleanupTestCase() { cups_.stop(); }

    // An empty preview, then, once it has closed, the check message.
    void emptyPreviewThenTheMessage() {
        QVERIFY(Printers::names().isEmpty());
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        shared().ReportColumns = u"학번"_qs;
        IssueQueries::setIssueQuery({u"SELECT * FROM ISSUE_TBL"_qs, {}});
        frmIssueList* list = frmIssueList::showList(world.main().mdiArea());
        QCOMPARE(list->listRowCount(), 1);
        // These start values are the opposite of what is expected, so a callback that never runs
        // or leaves early at its QVERIFY still fails the test.
        int previewPages = -1;
        bool laidOut = true;
        QStringList shownMeanwhile;
        // Queued before the click, because click() does not return while the modal preview is
        // open; the timer fires in the preview's own event loop and closes it.
        QTimer::singleShot(0, list, [&] {
            auto* preview = qobject_cast<FrmPreView*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            previewPages = preview->PbBg->pageCount();
            laidOut = preview->pages() != nullptr;
            shownMeanwhile = world.boxes.texts();
            preview->cmd(0)->click();  // prints nothing
            preview->cmd(8)->click();
        });
        list->SSComPrint->click();
        QCOMPARE(previewPages, 0);
        QVERIFY(!laidOut);
        QVERIFY(shownMeanwhile.isEmpty());
        QCOMPARE(world.boxes.texts(), QStringList{u"인쇄/인쇄 미리보기를 할 수 없습니다"_qs});
        QVERIFY(world.boxes.shown().first().title.isEmpty());
        QVERIFY(world.subWindowOf(list)->isMaximized());
    }
};

QTEST_MAIN(TestIssueListNoPrinter)
#include "tst_issuelistnoprinter.moc"

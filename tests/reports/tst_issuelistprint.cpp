#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>

#include "platform/print/PrinterSetup.h"
#include "platform/print/Printers.h"
#include "reports/FrmPreView.h"
#include "reports/IssueListPages.h"
#include "reports/IssueListPrint.h"
#include "reports/IssueQueries.h"
#include "reports/frmIssueList.h"
#include "shell/MDIMainForm.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/ListPrintout.h"
#include "support/PrivateCups.h"
#include "support/ReportWorld.h"

namespace {

const QString kList = QStringLiteral("LIST_A4");
const QString kOther = QStringLiteral("OTHER_A4");
const QString kRefusing = QStringLiteral("REFUSING_A4");

ListSheet sheetOf(int rows) {
    ListSheet sheet;
    sheet.titles = QStringList{"순번", "성명"};
    sheet.widths = {1000, 3000};
    sheet.rowCount = rows;
    sheet.text = [](int row, int column) {
        return column == 0 ? QString::number(row + 1) : QStringLiteral("이름%1").arg(row + 1);
    };
    return sheet;
}

// Answers the printer set-up dialog and keeps what it started on.
struct SetupScript {
    explicit SetupScript(std::optional<QString> answer) {
        PrinterSetup::setHandler([this, answer](const QString& current) {
            asked << current;
            return answer;
        });
    }
    ~SetupScript() { PrinterSetup::clearHandler(); }
    QStringList asked;
};

}  // namespace

// Printing the issue list on real CUPS queues whose driver hands the pages on as PDF.
class TestIssueListPrint : public QObject {
    Q_OBJECT
  private:
    PrivateCups cups_;

    // The documents of the jobs `queue` took since `before` of them.
    QList<QByteArray> newJobs(const QString& queue, int before) {
        QList<QByteArray> documents;
        const QList<int> ids = cups_.jobIds(queue);
        for (int id : ids.mid(before))
            documents << cups_.jobDocument(id);
        return documents;
    }

    static void setListPrinter(const QString& name) {
        VirSet settings;
        settings.PrinterDevice = name;
        QVERIFY(SettingsFiles::writeVirSet(settings));
    }

  private slots:
    // CUPS_SERVER must be set before the process first asks for printers.
    void initTestCase() {
        QVERIFY2(cups_.start(), qPrintable(cups_.error()));
        for (const QString& queue : {kList, kOther, kRefusing})
            QVERIFY2(cups_.addQueue(queue, PrivateCups::listPrinterPpd()),
                     qPrintable(cups_.error()));
        QCOMPARE(QProcess::execute("cupsreject", {kRefusing}), 0);
    }
    void cleanupTestCase() { cups_.stop(); }
    void init() { Printers::reset(); }

    // The chosen printer, else the settings' list printer when installed, else the system's
    // default (this scheduler has none), else the first.
    void printerChoice() {
        TestEnv env;
        QCOMPARE(IssueListPrint::printer(QString()), Printers::names().first());
        setListPrinter(kOther);
        QCOMPARE(IssueListPrint::printer(QString()), kOther);
        QCOMPARE(IssueListPrint::printer(kList), kList);
        QCOMPARE(IssueListPrint::printer(u"NOT_THERE"_qs), kOther);
        setListPrinter(u"NOT_THERE"_qs);
        QCOMPARE(IssueListPrint::printer(QString()), Printers::names().first());
    }

    // Three pages give three jobs, each an A4 page with its own footer, the title at 10 mm and
    // the footer at (75, 279) mm.
    void eachPageIsAJob() {
        TestEnv env;
        BoxScript boxes;
        setListPrinter(kList);
        const int before = static_cast<int>(cups_.jobIds(kList).size());
        FrmPreView window(sheetOf(103));
        window.show();
        QCOMPARE(window.pages()->pageCount(), 3);
        // Between two pages the preview takes no zoom, page or close.
        bool lockedDuringRun = false;
        QTimer::singleShot(0, &window, [&] {
            lockedDuringRun = window.isPrinting() && !window.cmd(8)->isEnabled() &&
                              !window.cmd(3)->isEnabled() && !window.cmd(6)->isEnabled() &&
                              !window.CboPaper->isEnabled() && !window.Txt->isEnabled();
            window.close();
        });
        window.cmd(0)->click();
        QVERIFY(lockedDuringRun);
        QVERIFY(window.isVisible());
        QVERIFY(window.cmd(8)->isEnabled());
        QVERIFY(boxes.shown().isEmpty());

        const QList<QByteArray> jobs = newJobs(kList, before);
        QCOMPARE(jobs.size(), 3);
        for (int page = 0; page < 3; ++page) {
            const QByteArray& pdf = jobs.at(page);
            QCOMPARE(PdfPages::pageCount(pdf), 1);
            const QSizeF size = PdfPages::pageSize(pdf);
            QVERIFY(qAbs(size.width() - 595.3) < 1 && qAbs(size.height() - 841.9) < 1);
            const QString text = ListPrintout::text(pdf);
            QVERIFY2(text.endsWith(IssueListPages::footer(page, 3)), qPrintable(text));
            QCOMPARE(IssueListPages::footer(page, 3),
                     u"현재 %1페이지 / 총 3페이지"_qs.arg(page + 1));
            QVERIFY(text.contains(u"이름%1"_qs.arg(page * 51 + 1)));
            const auto title = ListPrintout::boxOf(pdf, u"발 급"_qs);
            QVERIFY(title && qAbs(title->left() - 10) < 0.5 && qAbs(title->top() - 5) < 1);
            const auto footer = ListPrintout::boxOf(pdf, u"현재"_qs);
            QVERIFY(footer && qAbs(footer->left() - 75) < 0.5 && qAbs(footer->top() - 279) < 1);
        }
    }

    // The set-up dialog starts on the printer the run would take; its choice gets the pages.
    void setUpChoiceGetsThePages() {
        TestEnv env;
        BoxScript boxes;
        setListPrinter(kList);
        SetupScript setup(kOther);
        const int before = static_cast<int>(cups_.jobIds(kOther).size());
        const int listBefore = static_cast<int>(cups_.jobIds(kList).size());
        FrmPreView window(sheetOf(60));
        window.show();
        window.CboPaper->setCurrentIndex(4);
        emit window.CboPaper->activated(4);
        window.cmd(1)->click();
        QCOMPARE(setup.asked, QStringList{kList});
        QCOMPARE(window.printerForRun(), kOther);
        // Coming back from the set-up dialog keeps the zoom.
        QCOMPARE(window.CboPaper->currentText(), u"50%"_qs);
        window.cmd(0)->click();
        QCOMPARE(newJobs(kOther, before).size(), 2);
        QCOMPARE(cups_.jobIds(kList).size(), listBefore);
        QVERIFY(boxes.shown().isEmpty());
    }

    void cancelledSetUpKeepsThePrinter() {
        TestEnv env;
        setListPrinter(kOther);
        SetupScript setup(std::nullopt);
        FrmPreView window(sheetOf(1));
        window.show();
        window.cmd(1)->click();
        QCOMPARE(window.printerForRun(), kOther);
    }

    // A queue that takes no job: its message, and the run stops at the first page.
    void refusedPageStopsTheRun() {
        TestEnv env;
        BoxScript boxes;
        setListPrinter(kRefusing);
        FrmPreView window(sheetOf(103));
        window.show();
        window.cmd(0)->click();
        QCOMPARE(boxes.shown().size(), 1);
        const ShownBox box = boxes.shown().first();
        QCOMPARE(box.icon, MsgIcon::Critical);
        QCOMPARE(box.title, u"인쇄오류"_qs);
        QVERIFY2(box.text.startsWith(u"482  "_qs), qPrintable(box.text));
        QVERIFY(!window.isPrinting());
        QVERIFY(window.cmd(0)->isEnabled());
    }

    // The list window's print button: the list minimised under the modal preview, maximised
    // again by the preview's close button but not by its close box, and no query run again.
    void listWindowAroundThePreview_data() {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("close button") << true;
        QTest::newRow("close box") << false;
    }
    void listWindowAroundThePreview() {
        QFETCH(bool, closeButton);
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        world.addIssue("A2", 1, "20240305", "학생증");
        shared().ReportColumns = u"학번"_qs;
        IssueQueries::setIssueQuery({u"SELECT * FROM ISSUE_TBL"_qs, {}});
        frmIssueList* list = frmIssueList::showList(world.main().mdiArea());
        QCOMPARE(list->listRowCount(), 2);
        // Were the list to run its query again, this would show a message.
        IssueQueries::setIssueQuery({u"SELECT * FROM NO_TABLE"_qs, {}});
        QMdiSubWindow* sub = world.subWindowOf(list);
        bool minimisedUnderPreview = false;
        int previewPages = -1;
        QTimer::singleShot(0, list, [&] {
            auto* preview = qobject_cast<FrmPreView*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            minimisedUnderPreview = sub->isMinimized();
            previewPages = preview->pages()->pageCount();
            if (closeButton)
                preview->cmd(8)->click();
            else
                preview->close();
        });
        list->SSComPrint->click();
        QVERIFY(minimisedUnderPreview);
        QCOMPARE(previewPages, 1);
        QCOMPARE(sub->isMaximized(), closeButton);
        QCOMPARE(sub->isMinimized(), !closeButton);
        QVERIFY2(world.boxes.shown().isEmpty(), qPrintable(world.boxes.texts().join(u'|')));
        QCOMPARE(list->listRowCount(), 2);
    }
};

QTEST_MAIN(TestIssueListPrint)
#include "tst_issuelistprint.moc"

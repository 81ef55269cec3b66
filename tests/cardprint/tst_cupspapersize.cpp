/*
 * Runs the paper size code of the issue form and the settings dialog against a private CUPS server
 * with one queue. Page numbers count from 1 in the order of the driver file, so 1 is Letter and 2
 * is CR80.
 */
#include <QtTest>

#include "cardprint/frmissue.h"
#include "platform/print/Printers.h"
#include "shell/FrmEnvirSet.h"
#include "store/SharedState.h"
#include "support/PrivateCups.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
const QString kQueue = QStringLiteral("SMART_CR80");
}

// The paper size operations against a real CUPS queue whose driver file lists Letter (its
// default) and then the CR80 card size.
class TestCupsPaperSize : public QObject {
    Q_OBJECT
  private slots:
    // CUPS_SERVER must be set before the process first asks for printers.
    void initTestCase() {
        QVERIFY2(cups_.start(), qPrintable(cups_.error()));
        QVERIFY2(cups_.addQueue(kQueue, PrivateCups::cardPrinterPpd()), qPrintable(cups_.error()));
        QVERIFY(Printers::names().contains(kQueue));
    }
    void cleanupTestCase() { cups_.stop(); }
    // Both tests leave CR80 chosen and the first expects page 1 at its start, so the reset comes
    // before each.
    void init() { Printers::reset(); }

    void numbersFollowTheDriverFile() {
        TestEnv env;
        BoxScript boxes;
        shared().OutputDevice = kQueue;
        frmissue& form = frmissue::form();
        QCOMPARE(form.Printer_page(), 1);
        QVERIFY(form.Printer_pageSet(2));
        QCOMPARE(Printers::current(), kQueue);
        QCOMPARE(Printers::pageSize(kQueue).key(), QStringLiteral("CR80"));
        QCOMPARE(form.Printer_page(), 2);
        // The driver file has two sizes, so 3 is refused: the call returns false, page 2 stays and
        // no message box appears.
        QVERIFY(!form.Printer_pageSet(3));
        QCOMPARE(form.Printer_page(), 2);
        QVERIFY(boxes.shown().isEmpty());
    }

    void probeFindsTheCardSize() {
        TestEnv env;
        BoxScript boxes;
        FrmEnvirSet dialog;
        // setCurrentText() does nothing on a fixed list without the text, so the entry is checked
        // first.
        QVERIFY(dialog.cmbOutputDevice->findText(kQueue) >= 0);
        dialog.cmbOutputDevice->setCurrentText(kQueue);
        // Ticked first, so that the click unticks it.
        dialog.chkCR->setChecked(true);
        dialog.chkCR->click();  // unticks: the probe runs
        QCOMPARE(dialog.txtAmt->text(), QStringLiteral("2"));
        QCOMPARE(boxes.texts().last(), QStringLiteral("용지 사이즈 : 2"));
        QCOMPARE(Printers::pageSize(kQueue).key(), QStringLiteral("CR80"));
    }

  private:
    PrivateCups cups_;
};

QTEST_MAIN(TestCupsPaperSize)
#include "tst_cupspapersize.moc"

/*
 * Checks how the form reads and sets the paper size of the printer named in shared().OutputDevice,
 * where a size is a position in that printer's list, counted from 1. Each test builds a TestEnv, a
 * BoxScript and a FakePrinters, stores the device name in the shared state, and then calls
 * Printer_page() and Printer_pageSet() on the form. Results are read back through the form,
 * through Printers, and from the message boxes that BoxScript records. The name is looked up at
 * the time of the call, so the shared state has to be set first.
 */
#include <QtTest>

#include "cardprint/frmissue.h"
#include "platform/print/Printers.h"
#include "store/SharedState.h"
#include "support/FakePrinters.h"
#include "support/TestEnv.h"

namespace {
// Compared whole with the recorded box text, line break included, so a change to the wording in
// the form fails acceptedModels().
const QString kWarning =
    QStringLiteral("카드프린터가 데이타카드 제품이 아닙니다.\n확인 후 다시 시도하세요.");
}

class TestCardPaperSize : public QObject {
    Q_OBJECT
  private slots:
    // A blank device name reads as 999999, while a name that no printer has reads as 0 in
    // nameNoPrinterHas(). Callers can tell the two cases apart, and neither shows a box.
    void noCardPrinter() {
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        printers.add(QStringLiteral("SMART-51"), FakePrinters::sizes(3));
        shared().OutputDevice.clear();
        frmissue& form = frmissue::form();
        QCOMPARE(form.Printer_page(), 999999);
        // 1 to 3 are valid positions for the installed printer, so the refusal can come only from
        // the blank name.
        for (int n : {1, 2, 3})
            QVERIFY(!form.Printer_pageSet(n));
        QVERIFY(boxes.shown().isEmpty());
    }

    // The number is the position in the printer's list; the default counts until a size is set.
    void numbersArePositions() {
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        // The 2 is a zero-based index into the five sizes, so the form reports the default as
        // position 3. Office is the default printer, which makes the read below switch to the
        // named one.
        printers.add(QStringLiteral("Office"), FakePrinters::sizes(2))
            .add(QStringLiteral("SMART-51"), FakePrinters::sizes(5), 2)
            .setDefaultPrinter(QStringLiteral("Office"));
        // The blanks around the name must be ignored for the lookup to find "SMART-51".
        shared().OutputDevice = QStringLiteral("  SMART-51 ");
        frmissue& form = frmissue::form();
        QCOMPARE(form.Printer_page(), 3);
        QCOMPARE(Printers::current(), QStringLiteral("SMART-51"));

        // Held in a variable so that the check after the call can show the argument still reads 5.
        int n = 5;
        QVERIFY(form.Printer_pageSet(n));
        QCOMPARE(n, 5);
        QCOMPARE(form.Printer_page(), 5);
        // Position 5 for the form is index 4 in the zero-based list.
        QCOMPARE(Printers::pageSize(QStringLiteral("SMART-51")), FakePrinters::sizes(5).at(4));
        // The other printer keeps its own default.
        QCOMPARE(Printers::pageSize(QStringLiteral("Office")), FakePrinters::sizes(2).at(0));
        QVERIFY(boxes.shown().isEmpty());
    }

    void refusedNumbers_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("0") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("one past the list") << 6;
        // Cut to 16 bits, 65538 would become 2, a valid position, so this row passes only if the
        // range is checked on the whole int.
        QTest::newRow("beyond 16 bits") << 65538;
        // As a signed 16-bit value this would turn into -32768.
        QTest::newRow("above 32767") << 32768;
    }
    void refusedNumbers() {
        QFETCH(int, n);
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        // Default index 1 reads as position 2, which must still be the answer after the refusal.
        printers.add(QStringLiteral("SMART-51"), FakePrinters::sizes(5), 1);
        shared().OutputDevice = QStringLiteral("SMART-51");
        frmissue& form = frmissue::form();
        QVERIFY(!form.Printer_pageSet(n));
        QCOMPARE(form.Printer_page(), 2);
        QVERIFY(boxes.shown().isEmpty());
    }

    // A model is known by how its name begins, whatever the letter case: "datacard_rp90" is taken,
    // while "MySMART" holds a known word but does not start with it.
    void acceptedModels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("SMART") << "SMART-51" << true;
        QTest::newRow("lower case") << "datacard_rp90" << true;
        QTest::newRow("MAGNA") << "Magna1" << true;
        QTest::newRow("SELECT") << "Select_Card" << true;
        QTest::newRow("RP") << "RP90" << true;
        QTest::newRow("SR") << "sr200" << true;
        QTest::newRow("XPS") << "XPS_Card" << true;
        QTest::newRow("other") << "Office_Laser" << false;
        QTest::newRow("prefix inside") << "MySMART" << false;
    }
    // A foreign model warns on every call; its size is read but never set.
    void acceptedModels() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        printers.add(name, FakePrinters::sizes(3), 2);
        shared().OutputDevice = name;
        frmissue& form = frmissue::form();
        QCOMPARE(form.Printer_page(), 3);
        // Position 1 exists in the list of three, so a refusal here is due to the model alone.
        QCOMPARE(form.Printer_pageSet(1), accepted);
        // One warning comes from Printer_page() and one from Printer_pageSet(). The texts are
        // compared before the last read below, which would add a third.
        const QStringList expected = accepted ? QStringList() : QStringList{kWarning, kWarning};
        QCOMPARE(boxes.texts(), expected);
        if (!accepted)
            QCOMPARE(form.Printer_page(), 3);
    }

    // Without this the operations would read and set whatever printer is current.
    void nameNoPrinterHas() {
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        printers.add(QStringLiteral("SMART-A"), FakePrinters::sizes(4), 3);
        shared().OutputDevice = QStringLiteral("SMART-A");
        frmissue& form = frmissue::form();
        QCOMPARE(form.Printer_page(), 4);

        // "SMART-B" begins like a known model, so no warning appears and the lookup itself has to
        // fail. SMART-A is still the current printer from the read above.
        shared().OutputDevice = QStringLiteral("SMART-B");
        QCOMPARE(form.Printer_page(), 0);
        // These four positions are valid for SMART-A; a call that fell through to the current
        // printer would succeed and change its size.
        for (int n = 1; n <= 4; ++n)
            QVERIFY(!form.Printer_pageSet(n));
        QCOMPARE(Printers::current(), QStringLiteral("SMART-A"));
        QCOMPARE(Printers::pageSize(QStringLiteral("SMART-A")), FakePrinters::sizes(4).at(3));
        QVERIFY(boxes.shown().isEmpty());
    }

    // Names compare exactly, letter case included.
    void nameInOtherCase() {
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        printers.add(QStringLiteral("SMART-A"), FakePrinters::sizes(2));
        // The model check ignores letter case but the lookup does not, so this name gets past the
        // first and fails at the second.
        shared().OutputDevice = QStringLiteral("smart-a");
        QCOMPARE(frmissue::form().Printer_page(), 0);
        QVERIFY(!frmissue::form().Printer_pageSet(1));
    }
};

QTEST_MAIN(TestCardPaperSize)
#include "tst_cardpapersize.moc"

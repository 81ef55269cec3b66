#include <QtTest>

#include <QDeadlineTimer>
#include <QProcess>

#include "designer/DesignerTestPrint.h"
#include "platform/print/Printers.h"
#include "store/SharedState.h"
#include "support/BarcodeDecode.h"
#include "support/DesignerMessages.h"
#include "support/PdfPages.h"
#include "support/PrivateCups.h"
#include "support/RecordingDesignerHost.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

namespace {

const QString kCard = QStringLiteral("SMART_CARD");          // paper set to CR80
const QString kLetter = QStringLiteral("SMART_LETTER");      // its default Letter paper
const QString kRefusing = QStringLiteral("SMART_REFUSING");  // takes no jobs

QString pdfDriver() {
    return QStringLiteral(TEST_SOURCE_DIR "/support/fixtures/cardprinter-pdf.ppd");
}

}  // namespace

// The test print on real CUPS queues whose driver hands the printed pages on as PDF.
class TestTestPrintCups : public QObject {
    Q_OBJECT
  private:
    PrivateCups cups_;

    // The queue's output once the job has been written out whole.
    QByteArray printed(const QString& queue) {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            QFile file(cups_.outputFile(queue));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                if (!bytes.isEmpty() && PdfPages::pageCount(bytes) == 1)
                    return bytes;
            }
            QTest::qWait(100);
        }
        return {};
    }

    void print(const QString& queue, const QString& head, TestEnv& env) {
        TestPrintFixture fixture(env.root());
        shared().DesignFilePath =
            fixture.writeLayout(env.programFolder(), head, TestPrintFixture::PrintedBarcode);
        shared().CardFileName = "print.cdf";
        shared().OutputDevice = queue;
        RecordingDesignerHost host;
        DesignerTestPrint::Card_Prt(host);
    }

  private slots:
    // CUPS_SERVER must be set before the process first asks for printers.
    void initTestCase() {
        QVERIFY2(cups_.start(), qPrintable(cups_.error()));
        for (const QString& queue : {kCard, kLetter, kRefusing})
            QVERIFY2(cups_.addQueue(queue, pdfDriver()), qPrintable(cups_.error()));
        QCOMPARE(QProcess::execute("cupsreject", {kRefusing}), 0);
    }
    void cleanupTestCase() { cups_.stop(); }
    void init() { Printers::reset(); }

    // A portrait side on the card paper: the printed page shows every object at its place
    // and the barcode reads back.
    void printsTheCard() {
        TestEnv env;
        BoxScript boxes;
        for (const QPageSize& size : Printers::catalog().pageSizes(kCard)) {
            if (size.key() == u"CR80")
                Printers::setPageSize(kCard, size);
        }
        QCOMPARE(Printers::pageSize(kCard).key(), QString("CR80"));
        print(kCard, u"1#세로#N##"_qs, env);
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(Printers::current(), kCard);
        const QByteArray pdf = printed(kCard);
        QVERIFY(!pdf.isEmpty());
        const QSizeF paper = PdfPages::pageSize(pdf);
        QCOMPARE(qRound(paper.width()), 153);
        QCOMPARE(qRound(paper.height()), 243);
        TestPrintFixture::verifyPage(PdfPages::rasterise(pdf, 300), 300,
                                     TestPrintFixture::PrintedBarcode);
    }

    // A landscape side is printed as a landscape page, which the driver turns onto the
    // portrait paper: the picture's box arrives turned, and the barcode still reads back.
    void landscapeSideIsTurnedOntoThePaper() {
        TestEnv env;
        BoxScript boxes;
        print(kLetter, u"1#가로#N##"_qs, env);
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        const QByteArray pdf = printed(kLetter);
        QVERIFY(!pdf.isEmpty());
        const QImage page = PdfPages::rasterise(pdf, 300);
        QVERIFY(page.height() > page.width());
        // 1000 x 800 twips at 300 dots per inch: 208 x 167 dots, turned.
        const QRect picture = PdfPages::boundsOf(page, Qt::red);
        QVERIFY2(qAbs(picture.width() - 167) <= 2 && qAbs(picture.height() - 208) <= 2,
                 qPrintable(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
        const auto decoded = BarcodeDecode::decode(page);
        QVERIFY(decoded.found);
        QCOMPARE(decoded.text, QString::fromLatin1(TestPrintFixture::barcodeData));
    }

    // A queue that takes no jobs is a failure the operator is told about.
    void refusedJobIsTold() {
        TestEnv env;
        BoxScript boxes;
        print(kRefusing, u"1#세로#N##"_qs, env);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].icon, MsgIcon::Critical);
        QVERIFY2(boxes.texts()[0].startsWith(u"테스트 인쇄를 하지 못했습니다.\n482"_qs),
                 qPrintable(boxes.texts()[0]));
    }

    // A name that no installed printer has prints nothing, not on the current printer.
    void printerNotInstalled() {
        TestEnv env;
        BoxScript boxes;
        QVERIFY(Printers::choose(kLetter));
        print("SMART_NONE", u"1#세로#N##"_qs, env);
        QCOMPARE(boxes.texts(), QStringList{DesignerMessages::notInstalled("SMART_NONE")});
        QCOMPARE(Printers::current(), kLetter);
    }
};

QTEST_MAIN(TestTestPrintCups)
#include "tst_testprintcups.moc"

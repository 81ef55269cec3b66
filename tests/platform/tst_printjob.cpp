/*
 * Checks PrintJob from the choice of page to the finished output on a print queue. The scheduler
 * is started once, with one queue that accepts jobs and one that rejects them, and is stopped at
 * the end. A job takes its page from the printer or from the fallback, is rendered to a PDF and
 * then submitted; printed() waits for what the queue puts out. Settings made in Printers are
 * shared by the whole process, so they are reset before each test.
 */
#include <QtTest>

#include <QDeadlineTimer>
#include <QProcess>

#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"
#include "support/PdfPages.h"
#include "support/PrivateCups.h"

namespace {

const QString kCard = QStringLiteral("CARD");
const QString kClosed = QStringLiteral("CLOSED");

// Two by three inches, which is 144 by 216 points. ExactMatch keeps Qt from replacing it with a
// standard size that is merely close.
QPageSize fallback() {
    return QPageSize(QSizeF(2, 3), QPageSize::Inch, QStringLiteral("Fallback"),
                     QPageSize::ExactMatch);
}

// A red page and, when `two`, a blue second one.
PrintJob::Paint colouredPages(bool two) {
    // The flag is captured by value because the function runs only when the job is rendered, after
    // colouredPages() has returned.
    return [two](PrintJob::Pages& pages) {
        QPainter* painter = pages.painter();
        QVERIFY(painter);
        // As many dots as the resolution make a square of one inch, whatever that resolution is.
        painter->fillRect(QRectF(0, 0, pages.dotsPerInch(), pages.dotsPerInch()), Qt::red);
        if (two) {
            QVERIFY(pages.newPage());
            // The same painter carries on after newPage(); it is not fetched again.
            painter->fillRect(QRectF(0, 0, pages.dotsPerInch(), pages.dotsPerInch()), Qt::blue);
        }
    };
}

}  // namespace

// Print jobs on queues of a private CUPS scheduler whose driver hands the pages on as PDF.
class TestPrintJob : public QObject {
    Q_OBJECT
  private:
    PrivateCups cups_;

    QByteArray printed(const QString& queue, int pages) {
        const QDeadlineTimer deadline(60000);
        // Jobs are printed in the background, so the file may be missing or half written at first.
        // It is taken only when it holds the expected number of pages; after 60 seconds the result
        // is empty, and the caller's page count then fails.
        while (!deadline.hasExpired()) {
            QFile file(cups_.outputFile(queue));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                if (!bytes.isEmpty() && PdfPages::pageCount(bytes) == pages)
                    return bytes;
            }
            QTest::qWait(100);
        }
        return {};
    }

  private slots:
    // CUPS_SERVER must be set before the process first asks for printers.
    void initTestCase() {
        QVERIFY2(cups_.start(), qPrintable(cups_.error()));
        const QString driver = TEST_SOURCE_DIR "/support/fixtures/cardprinter-pdf.ppd";
        QVERIFY2(cups_.addQueue(kCard, driver), qPrintable(cups_.error()));
        QVERIFY2(cups_.addQueue(kClosed, driver), qPrintable(cups_.error()));
        // The queue must exist before it can be told to reject jobs. It stays known to the
        // scheduler, so a submission fails as a refusal and not for want of a printer.
        QCOMPARE(QProcess::execute("cupsreject", {kClosed}), 0);
    }
    void cleanupTestCase() { cups_.stop(); }
    // Otherwise the CR80 paper set in pageFromThePrinter() would carry over to the jobs of later
    // tests.
    void init() { Printers::reset(); }

    // The page a job starts from: the printer's paper as set in this run, else its default;
    // the fallback for a printer that names none.
    void pageFromThePrinter() {
        const PrintJob plain(kCard, fallback());
        QCOMPARE(plain.page().paper, QString("Letter"));
        QCOMPARE(plain.page().orientation, QPageLayout::Portrait);
        QVERIFY(plain.page().dotsPerInch > 0);

        // The size is picked from those the queue itself offers. If CR80 were not among them,
        // nothing would be set and the check on the new job would fail.
        for (const QPageSize& size : Printers::catalog().pageSizes(kCard)) {
            if (size.key() == u"CR80")
                Printers::setPageSize(kCard, size);
        }
        const PrintJob card(kCard, fallback());
        QCOMPARE(card.page().paper, QString("CR80"));
        QVERIFY(card.options().contains({"media", "CR80"}));

        // No queue has this name, so the paper name and the options stay empty and only the size
        // comes from the fallback.
        const PrintJob unknown(QStringLiteral("NOWHERE"), fallback());
        QVERIFY(unknown.page().paper.isEmpty());
        QVERIFY(unknown.page().size.isEquivalentTo(fallback()));
        QVERIFY(unknown.options().isEmpty());
    }

    void options_data() {
        QTest::addColumn<int>("sides");  // -1: not set
        QTest::addColumn<int>("colour");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing set") << -1 << -1 << QStringList{};
        QTest::newRow("one-sided, colour")
            << int(PrintJob::Sides::OneSided) << int(PrintJob::Colour::Colour)
            << QStringList{"sides=one-sided", "print-color-mode=color"};
        QTest::newRow("long edge") << int(PrintJob::Sides::TwoSidedLongEdge) << -1
                                   << QStringList{"sides=two-sided-long-edge"};
        QTest::newRow("short edge, monochrome")
            << int(PrintJob::Sides::TwoSidedShortEdge) << int(PrintJob::Colour::Monochrome)
            << QStringList{"sides=two-sided-short-edge", "print-color-mode=monochrome"};
    }
    void options() {
        QFETCH(int, sides);
        QFETCH(int, colour);
        QFETCH(QStringList, expected);
        // A printer that does not exist adds no media option, so the list holds only what this
        // test sets.
        PrintJob job(QStringLiteral("NOWHERE"), fallback());
        if (sides >= 0)
            job.setSides(PrintJob::Sides(sides));
        if (colour >= 0)
            job.setColour(PrintJob::Colour(colour));
        QStringList seen;
        for (const auto& [name, value] : job.options())
            seen << QString::fromUtf8(name + "=" + value);
        // The order counts as well: sides come before the colour mode.
        QCOMPARE(seen, expected);
    }

    // Pages are painted at the page's resolution and orientation; a document on which nothing
    // was painted is empty.
    void rendering() {
        PrintJob::Page page{fallback(), QPageLayout::Landscape, 150, {}};
        QVERIFY(PrintJob::render(page, [](PrintJob::Pages&) {}).isEmpty());

        const QByteArray two = PrintJob::render(page, colouredPages(true));
        QCOMPARE(PdfPages::pageCount(two), 2);
        const QSizeF size = PdfPages::pageSize(two);
        // A PDF is measured in points, 72 to the inch: 3 * 72 = 216 across and 2 * 72 = 144 down.
        QCOMPARE(qRound(size.width()), 216);  // 3 × 2 inches, turned
        QCOMPARE(qRound(size.height()), 144);
        // One inch square at the page's resolution.
        const QRect red = PdfPages::boundsOf(PdfPages::rasterise(two, 72), Qt::red);
        QVERIFY2(PdfPages::near(red, QRect(0, 0, 72, 72), 1), qPrintable(PdfPages::describe(red)));
    }

    // A job the queue takes arrives whole; one it refuses is an error.
    void submission() {
        PrintJob job(kCard, fallback());
        job.setSides(PrintJob::Sides::OneSided);
        // Rendered once and sent to both queues, so the second submission differs only in the
        // queue.
        const QByteArray document = job.render(colouredPages(true));
        AppError error;
        const auto id = job.submit(QStringLiteral("two pages"), document, &error);
        QVERIFY2(id, qPrintable(error.description));
        QVERIFY(*id > 0);
        QCOMPARE(PdfPages::pageCount(printed(kCard, 2)), 2);

        const PrintJob refused(kClosed, fallback());
        // A refusal gives no job number and fills in the error, which the accepted job before it
        // did not need.
        QVERIFY(!refused.submit(QStringLiteral("refused"), document, &error));
        QCOMPARE(error.number, AppError::PrinterError);
    }
};

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"

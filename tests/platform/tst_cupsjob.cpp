/*
 * Prints a small generated PDF through a private CUPS scheduler and checks both a job that is
 * taken and jobs that are refused. The scheduler and its two queues are set up once, before the
 * first test function, and shared by all of them. An accepted job is followed to the file its
 * queue writes, while a refused one must report an error that names the queue.
 */
#include <QtTest>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include "platform/print/CupsJob.h"
#include "support/PdfPages.h"
#include "support/PrivateCups.h"

namespace {

QByteArray onePage() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope matters: leaving it destroys the painter, then the writer, so the PDF is
        // finished before the buffer's bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 1200, 1200), Qt::red);
    }
    return buffer.data();
}

}  // namespace

// Jobs handed to a private CUPS scheduler: a job taken gets its id and is printed, one that
// is not taken is an error.
class TestCupsJob : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(cups_.start(), qPrintable(cups_.error()));
        const QString driver = TEST_SOURCE_DIR "/support/fixtures/cardprinter-pdf.ppd";
        QVERIFY2(cups_.addQueue("OPEN", driver), qPrintable(cups_.error()));
        QVERIFY2(cups_.addQueue("CLOSED", driver), qPrintable(cups_.error()));
        // This queue exists but accepts nothing, which makes it a different case from a queue name
        // the scheduler does not know.
        QCOMPARE(QProcess::execute("cupsreject", {"CLOSED"}), 0);
    }
    void cleanupTestCase() { cups_.stop(); }

    void jobTaken() {
        AppError error;
        const auto id =
            CupsJob::submitPdf("OPEN", "card", onePage(), {{"sides", "one-sided"}}, &error);
        QVERIFY2(id, qPrintable(error.description));
        QVERIFY(*id > 0);
        QByteArray printed;
        // submitPdf returns before the printing is done, so the output is polled for up to 60
        // seconds. A file that is absent or still incomplete just leads to another turn.
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && PdfPages::pageCount(printed) != 1) {
            QTest::qWait(100);
            QFile file(cups_.outputFile("OPEN"));
            if (file.open(QIODevice::ReadOnly))
                printed = file.readAll();
        }
        QCOMPARE(PdfPages::pageCount(printed), 1);
        // The page count alone would also pass for a blank page; finding the red square shows that
        // the content was printed.
        QVERIFY(!PdfPages::boundsOf(PdfPages::rasterise(printed, 20), Qt::red).isEmpty());
    }

    void jobNotTaken_data() {
        QTest::addColumn<QString>("queue");
        QTest::newRow("queue that takes no jobs") << "CLOSED";
        QTest::newRow("no such queue") << "NOWHERE";
    }
    void jobNotTaken() {
        QFETCH(QString, queue);
        AppError error;
        QVERIFY(!CupsJob::submitPdf(queue, "card", onePage(), {}, &error));
        QCOMPARE(error.number, AppError::PrinterError);
        QVERIFY2(error.description.contains(queue), qPrintable(error.description));
    }

  private:
    PrivateCups cups_;
};

QTEST_MAIN(TestCupsJob)
#include "tst_cupsjob.moc"

/*
 * Prints a two-sided card through CardPrintJob without widgets, once for each print path, and
 * reads the job back from the queue as a PDF. A test writes the front and back layouts, then calls
 * prepare(), submit() and jobId() in that order.
 */
#include <QtTest>

#include <QGuiApplication>

#include <optional>

#include "cardform/LayoutNames.h"
#include "cardprint/CardPrintJob.h"
#include "platform/print/Printers.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/CardQueues.h"
#include "support/PdfPages.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

// A card printed by a program that has no more than a QGuiApplication, as a batch printer
// would: the job composes its card without any window (a widget here would abort the program).
class TestWindowlessJob : public QObject {
    Q_OBJECT

    CardQueues queues_;
    // Optional so that init() can build a new environment for each data row and cleanup() can end
    // it.
    std::optional<ScriptedEnv> world_;

  private slots:
    void initTestCase() {
        // Asked by class name, so the test needs no widget header.
        QVERIFY(!QCoreApplication::instance()->inherits("QApplication"));
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void init() {
        world_.emplace();
        Printers::reset();
        CompositionFixture::setDataDesign();
    }
    void cleanup() { world_.reset(); }

    void bothSidesOnEitherPath_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("PP") << int(PrintPath::PrinterObject);
        QTest::newRow("P") << int(PrintPath::DeviceContext);
    }
    void bothSidesOnEitherPath() {
        QFETCH(int, path);
        // The leading 2 asks for both sides, hence the two pages expected below.
        CardQueues::writeFront(world_->env.programFolder(), "2#가로#N##");
        CardQueues::writeBack(world_->env.programFolder());
        const auto person = CompositionFixture::person();
        CardPrintJob job(PrintPath(path), {LayoutNames::pathOf("card.cdf"),
                                           QString::fromLatin1(CardQueues::Smart), *person});
        QVERIFY2(job.prepare(), qPrintable(world_->boxes.texts().join(" / ")));
        QVERIFY(job.submit());
        const QByteArray received = queues_.received(*job.jobId());
        QCOMPARE(PdfPages::pageCount(received), 2);
        QVERIFY(PdfPages::text(received).contains("FRONT"));
        QVERIFY(world_->boxes.shown().isEmpty());
    }
};

// Written out because QTEST_MAIN creates a QApplication when the widgets module is in use, and
// initTestCase() rejects that.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TestWindowlessJob test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowlessjob.moc"

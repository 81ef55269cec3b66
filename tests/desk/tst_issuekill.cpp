#include <QtTest>

#include <QApplication>
#include <QDir>

#include <optional>

#include "platform/print/CupsJob.h"
#include "platform/print/HeldPrintJobs.h"
#include "shell/StartupHooks.h"
#include "support/CardQueues.h"
#include "support/CupsJobInfo.h"
#include "support/DeskProcess.h"
#include "support/IssueWorld.h"

namespace {

const QString kSmart = QString::fromLatin1(CardQueues::Smart);

int heldNotes() {
    return int(QDir(HeldPrintJobs::folder()).entryList({u"*.held"_qs}, QDir::Files).size());
}

}  // namespace

// The issue's card waits held in the queue until its rows are committed. A desk killed
// between the submit and the commit leaves a held job and no record; the next start cancels
// it and says so. A held job of a desk still running is its own.
class TestIssueKill : public QObject {
    Q_OBJECT

    CardQueues queues_;
    std::optional<IssueWorld> world_;

  private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void init() {
        world_.emplace();
        world_->world.addPerson({"A01", "법학과", "홍길동"}, 1, "20200101");
        QVERIFY(world_->open());
    }
    void cleanup() { world_.reset(); }

    void killedBeforeTheCommit() {
        DeskProcess desk;
        QString error;
        QVERIFY2(desk.start(u"Y"_qs, u"A01"_qs, 0, &error), qPrintable(error));
        const int jobsBefore = CardQueues::jobCount();
        QVERIFY(desk.send(u"die"_qs));
        QVERIFY(desk.waitForEnd());
        QCOMPARE(desk.process().exitStatus(), QProcess::CrashExit);

        // The card was handed over and waits; nothing was recorded.
        QCOMPARE(CardQueues::jobCount() - jobsBefore, 1);
        const int job = CardQueues::lastJob();
        QCOMPARE(CupsJobInfo::state(job), int(CupsJobInfo::Held));
        QVERIFY(world_->issueRows().isEmpty());
        QCOMPARE(world_->personRows().first().value(u"발급일자"_qs).toString(), u"20200101"_qs);
        QCOMPARE(heldNotes(), 1);

        // The next start cancels it and tells how many.
        QVERIFY(startupHooks().cancelLeftOverJobs);
        QVERIFY(!startupHooks().cancelLeftOverJobs());
        QCOMPARE(CupsJobInfo::waitForState(job, {CupsJobInfo::Cancelled, CupsJobInfo::Completed}),
                 int(CupsJobInfo::Cancelled));
        QCOMPARE(world_->world.boxes.shown().size(), 1);
        QVERIFY2(
            world_->world.boxes.texts().first().contains(u"카드 1장의 인쇄 작업을 취소했습니다"_qs),
            qPrintable(world_->world.boxes.texts().first()));
        QCOMPARE(heldNotes(), 0);
        // Told once.
        QVERIFY(!startupHooks().cancelLeftOverJobs());
        QCOMPARE(world_->world.boxes.shown().size(), 1);
    }

    // Another desk's job, held while that desk commits, is not a dead run's: it prints once
    // the desk has recorded the issue.
    void runningDeskKeepsItsJob() {
        DeskProcess desk;
        QString error;
        QVERIFY2(desk.start(u"Y"_qs, u"A01"_qs, 0, &error), qPrintable(error));
        QCOMPARE(desk.ask(u"hold"_qs), u"at commit"_qs);
        const int job = CardQueues::lastJob();
        QCOMPARE(CupsJobInfo::state(job), int(CupsJobInfo::Held));
        QCOMPARE(HeldPrintJobs::cancelLeftOver(), 0);
        QVERIFY(CupsJob::isHeld(kSmart, job));

        QVERIFY(desk.send(u"go"_qs));
        const std::optional<QString> answer = desk.readLine();
        QVERIFY(answer && answer->startsWith(u"issued"_qs));
        QCOMPARE(CupsJobInfo::waitForState(job, {CupsJobInfo::Cancelled, CupsJobInfo::Completed}),
                 int(CupsJobInfo::Completed));
        QCOMPARE(world_->issueRows().size(), 1);
        QCOMPARE(heldNotes(), 0);
        QVERIFY(desk.send(u"quit"_qs));
    }
};

int main(int argc, char** argv) {
    if (const std::optional<int> desk = DeskProcess::runIfAsked(argc, argv))
        return *desk;
    QApplication app(argc, argv);
    TestIssueKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_issuekill.moc"

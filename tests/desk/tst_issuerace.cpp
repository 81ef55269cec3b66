#include <QtTest>

#include <QApplication>

#include <array>
#include <optional>
#include <set>

#include "desk/FrmInput.h"
#include "desk/IssueRecord.h"
#include "desk/ServerRefusal.h"
#include "platform/odbc/DbError.h"
#include "store/SharedState.h"
#include "support/CardQueues.h"
#include "support/CupsJobInfo.h"
#include "support/DeskProcess.h"
#include "support/IssueWorld.h"
#include "support/ServerFixture.h"

namespace {

constexpr int kRounds = 40;
const QString kServer = QStringLiteral("server");
const QString kMixed = QStringLiteral("persons on file, issues on server");
const QString kFiles = QStringLiteral("files");

}  // namespace

// Skips a data row on the server when there is none here.
#define SKIP_WITHOUT_SERVER()                                              \
    do {                                                                   \
        QFETCH(QString, where);                                            \
        if (where != kFiles) {                                             \
            if (const auto reason = ServerFixture::unavailable())          \
                QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason)); \
        }                                                                  \
    } while (false)

// Two desks, each in a process of its own, issuing for one person at the same moments, round
// after round: both show the person as stored, both press. One issue is recorded; the other
// finds the person issued meanwhile, prints nothing, says so and shows the person again.
class TestIssueRace : public QObject {
    Q_OBJECT

    CardQueues queues_;
    std::optional<IssueWorld> world_;
    int sites_ = 0;
    int autoId_ = 0;

  private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void cleanup() {
        IssueRecord::beforeCommit() = {};
        ServerRefusal::lockWaitSeconds() = 15;
        world_.reset();
        qunsetenv("PGPASSFILE");
    }

    void twoDesksOnePerson_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("keyFlag");
        for (const QString& where : {kServer, kMixed, kFiles})
            for (const char* key : {"Y", "N"})
                QTest::newRow(qPrintable(where + u' ' + QLatin1String(key))) << where << key;
    }
    void twoDesksOnePerson() {
        SKIP_WITHOUT_SERVER();
        try {
            race();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.error().description));
        }
    }

    // One desk holds the person's lock right before its commit; the other, pressing then,
    // waits for it on the server and then finds the person issued.
    void secondDeskWaitsForTheLock_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("keyFlag");
        QTest::newRow("server Y") << kServer << "Y";
        QTest::newRow("server N") << kServer << "N";
    }
    void secondDeskWaitsForTheLock() {
        SKIP_WITHOUT_SERVER();
        std::array<DeskProcess, 2> desks;
        if (!startDesks(desks))
            return;
        const int jobsBefore = CardQueues::jobCount();
        QCOMPARE(desks[0].ask(u"hold"_qs), u"at commit"_qs);
        QVERIFY(desks[1].send(u"issue"_qs));
        // The server shows the second desk's statement waiting for a lock.
        const QString waiting =
            QStringLiteral(
                "SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND "
                "wait_event_type = 'Lock'")
                .arg(site());
        bool seen = false;
        for (int tries = 0; tries < 600 && !seen; ++tries)
            seen = ServerFixture::psql(site(), waiting).value_or(QString()).trimmed() == u"1";
        QVERIFY2(seen, "the second desk never waited for the lock");
        QVERIFY(desks[0].send(u"go"_qs));
        const std::optional<QString> first = desks[0].readLine();
        const std::optional<QString> second = desks[1].readLine();
        QVERIFY(first && second);
        QVERIFY2(first->startsWith(u"issued\t1"_qs), qPrintable(*first));
        QCOMPARE(second->split(u'\t').value(0), u"refused"_qs);
        QCOMPARE(second->split(u'\t').value(2),
                 ServerRefusal::issuedElsewhereText(u"1"_qs).replace(u'\n', u"\\n"_qs));
        QCOMPARE(world_->issueRows(u"\"차수\""_qs).size(), 1);
        QCOMPARE(CardQueues::jobCount() - jobsBefore, 1);
        for (DeskProcess& desk : desks)
            QVERIFY(desk.send(u"quit"_qs));
    }

    // A desk that waits longer than its wait for the other's issue to end gives up with the
    // plain message and its number, printing and storing nothing; the other desk's issue is
    // recorded.
    void waitRunsOut_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("keyFlag");
        QTest::newRow("server") << kServer << "N";
        QTest::newRow("files") << kFiles << "N";
    }
    void waitRunsOut() {
        SKIP_WITHOUT_SERVER();
        std::array<DeskProcess, 2> desks;
        if (!startDesks(desks))
            return;
        QCOMPARE(desks[0].ask(u"hold"_qs), u"at commit"_qs);
        const int jobsBefore = CardQueues::jobCount();
        world_->show(u"A01"_qs, shared().DataKey == u"N" ? autoId_ : 0);
        ServerRefusal::lockWaitSeconds() = 1;
        const bool issued = world_->desk->SSComIssue_Click();
        ServerRefusal::lockWaitSeconds() = 15;
        QVERIFY(!issued);
        QCOMPARE(CardQueues::jobCount(), jobsBefore);
        QCOMPARE(world_->world.boxes.texts(),
                 QStringList{u"40002  "_qs + ServerRefusal::lockWaitText()});

        QVERIFY(desks[0].send(u"go"_qs));
        const std::optional<QString> answer = desks[0].readLine();
        QVERIFY(answer && answer->startsWith(u"issued\t1"_qs));
        QCOMPARE(world_->issueRows(u"\"차수\""_qs).size(), 1);
        for (DeskProcess& desk : desks)
            QVERIFY(desk.send(u"quit"_qs));
    }

    // Both data sources on one server database: the issue is one transaction on the person
    // connection; with the persons on the file, two.
    void oneTransactionOnOneDatabase_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("keyFlag");
        QTest::addColumn<bool>("one");
        QTest::newRow("one database") << kServer << "Y" << true;
        QTest::newRow("two databases") << kMixed << "Y" << false;
    }
    void oneTransactionOnOneDatabase() {
        SKIP_WITHOUT_SERVER();
        QFETCH(bool, one);
        std::array<DeskProcess, 0> none;
        if (!startDesks(none))
            return;
        FrmInput* desk = world_->desk;
        world_->show(u"A01"_qs);
        std::optional<bool> issuesApart;
        IssueRecord::beforeCommit() = [&] {
            issuesApart = desk->rdoDataIssue.connection().inTransaction();
        };
        const bool issued = desk->SSComIssue_Click();
        IssueRecord::beforeCommit() = {};
        QVERIFY2(issued, qPrintable(world_->world.boxes.texts().join(u" / "_qs)));
        QCOMPARE(issuesApart, std::optional<bool>(!one));
        QCOMPARE(world_->issueRows(u"\"차수\""_qs).size(), 1);
    }

  private:
    QString site() const { return QStringLiteral("race%1").arg(sites_); }

    // The world of the data row, its person (data field 1 A01, 차수 1) and two desks showing
    // the person.
    template <std::size_t N>
    bool startDesks(std::array<DeskProcess, N>& desks) {
        QFETCH(QString, where);
        QFETCH(QString, keyFlag);
        const bool server = where != kFiles;
        world_.emplace(keyFlag);
        if (server) {
            // Names no earlier test registered: the driver manager keeps its look-ups a while.
            shared().UnivName = QStringLiteral("동시발급%1").arg(++sites_);
            if (!ServerFixture::makeSite(site(), where == kServer) ||
                !ServerFixture::usePasswordFile(world_->world.env.root())) {
                QTest::qFail(qPrintable(ServerFixture::error()), __FILE__, __LINE__);
                return false;
            }
        }
        autoId_ = world_->world.addPerson({"A01", "법학과", "홍길동"}, 1);
        const int autoId = autoId_;
        if (!world_->open())
            return false;
        for (DeskProcess& desk : desks) {
            QString error;
            if (!desk.start(keyFlag, u"A01"_qs, autoId, &error))
                QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        }
        return !QTest::currentTestFailed();
    }

    void race() {
        std::array<DeskProcess, 2> desks;
        if (!startDesks(desks))
            return;
        const int jobsBefore = CardQueues::jobCount();
        std::multiset<int> issued;
        for (int round = 0; round < kRounds; ++round) {
            for (DeskProcess& desk : desks)
                QVERIFY(desk.send(u"issue"_qs));
            int recorded = 0;
            for (DeskProcess& desk : desks) {
                const std::optional<QString> answer = desk.readLine();
                QVERIFY2(answer, "a desk gave no answer");
                const QStringList parts = answer->split(u'\t');
                if (parts.value(0) == u"issued") {
                    ++recorded;
                    issued.insert(parts.value(1).toInt());
                    QVERIFY2(parts.value(2).isEmpty(), qPrintable(*answer));
                } else {
                    // The plain message with the count now stored, once.
                    const QString told = parts.value(2);
                    QVERIFY2(!told.contains(u'|'), qPrintable(told));
                    QVERIFY2(told.startsWith(
                                 ServerRefusal::issuedElsewhereText(QString::number(round + 1))
                                     .replace(u'\n', QStringLiteral("\\n"))),
                             qPrintable(told));
                }
            }
            // Both showed the person as stored before the round: exactly one issue counts.
            QCOMPARE(recorded, 1);
        }
        for (DeskProcess& desk : desks) {
            QVERIFY(desk.send(u"quit"_qs));
            QVERIFY(desk.waitForEnd());
        }

        // Every issue reported has its own row, no count twice, the person at the highest.
        const QList<QVariantMap> rows = world_->issueRows(u"\"차수\""_qs);
        std::multiset<int> stored;
        for (const QVariantMap& row : rows)
            stored.insert(row.value(u"차수"_qs).toInt());
        std::multiset<int> expected;
        for (int count = 1; count <= kRounds; ++count)
            expected.insert(count);
        QCOMPARE(issued, expected);
        QCOMPARE(stored, expected);
        QCOMPARE(world_->personRows(u"\"학번\""_qs).first().value(u"차수"_qs).toInt(), kRounds);
        // One card for each issue recorded, none for a refused press, each printed.
        QCOMPARE(CardQueues::jobCount() - jobsBefore, kRounds);
        QCOMPARE(CupsJobInfo::waitForState(CardQueues::lastJob(), {CupsJobInfo::Completed}),
                 int(CupsJobInfo::Completed));
    }
};

int main(int argc, char** argv) {
    if (const std::optional<int> desk = DeskProcess::runIfAsked(argc, argv))
        return *desk;
    QApplication app(argc, argv);
    TestIssueRace test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_issuerace.moc"

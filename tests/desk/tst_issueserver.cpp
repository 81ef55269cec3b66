#include <QtTest>

#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "desk/FrmInput.h"
#include "desk/IssueRecord.h"
#include "platform/odbc/DbConnection.h"
#include "store/ConnectModule.h"
#include "store/ODBCSET.h"
#include "store/SharedState.h"
#include "support/CardQueues.h"
#include "support/CupsJobInfo.h"
#include "support/IssueWorld.h"
#include "support/ServerFixture.h"
#include "support/WriteFailure.h"

namespace {

const QString kByCount = QStringLiteral("\"차수\"");

}  // namespace

// An issue whose issue data source is a database server and whose person data source is the
// SQLite file: two transactions, the issue row committed first and restored when the person
// row then cannot be.
class TestIssueServer : public QObject {
    Q_OBJECT

    CardQueues queues_;
    std::optional<IssueWorld> world_;
    std::optional<WriteFailure> failing_;
    int sites_ = 0;

    FrmInput* desk() { return world_->desk; }
    int press() {
        return CardQueues::jobsGiven([this] { desk()->SSComIssue->click(); });
    }

  private slots:
    void initTestCase() {
        if (const auto reason = ServerFixture::unavailable())
            QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void init() {
        world_.emplace();
        // Names no earlier test registered: the driver manager keeps its look-ups a while.
        const QString site = QStringLiteral("site%1").arg(++sites_);
        shared().UnivName = QStringLiteral("서버발급%1").arg(sites_);
        QVERIFY(!ODBCSET::UserDSN_Set());
        QVERIFY2(ServerFixture::makeDatabase(site), qPrintable(ServerFixture::error()));
        QVERIFY2(ServerFixture::makeDesignTables(site), qPrintable(ServerFixture::error()));
        ServerFixture::registerDataSource(ConnectModule::IssueDataSource(), site, true);
        QVERIFY(ServerFixture::usePasswordFile(world_->world.env.root()));
        world_->world.addPerson({"A01", "법학과", "홍길동"}, 1, "20200101");
    }
    void cleanup() {
        IssueRecord::beforeCommit() = {};
        failing_.reset();
        world_.reset();
        qunsetenv("PGPASSFILE");
    }

    void recordsOnBoth() {
        QVERIFY(world_->open());
        world_->show("A01");
        QCOMPARE(press(), 1);
        QVERIFY2(world_->world.boxes.shown().isEmpty(),
                 qPrintable(world_->world.boxes.texts().join(" / ")));
        QCOMPARE(world_->personRows().first().value("발급일자").toString(),
                 QString::fromLatin1(IssueWorld::Today));
        const QList<QVariantMap> rows = world_->issueRows(kByCount);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("성명").toString(), u"홍길동"_qs);
        QCOMPARE(desk()->historyRowCount(), 1);
    }

    // The person row fails when written: the issue row, not yet committed, goes with it.
    void personRowRefused() {
        world_->world.users().execute(
            "CREATE TRIGGER refuse BEFORE UPDATE ON USER_TBL BEGIN "
            "SELECT RAISE(ABORT, 'person refused'); END");
        QVERIFY(world_->open());
        world_->show("A01");
        QCOMPARE(press(), 0);
        QVERIFY(world_->world.boxes.texts().first().contains("person refused"));
        QCOMPARE(world_->issueRows(kByCount).size(), 0);
    }

    // The person row fails at its commit, after the issue row was committed: an added issue
    // row is deleted again, an overwritten one gets its old values back; the job is cancelled.
    void personCommitFails_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("added row deleted") << false;
        QTest::newRow("overwritten row restored") << true;
    }
    void personCommitFails() {
        QFETCH(bool, overwrite);
        if (overwrite) {
            world_->world.issues().execute(
                "INSERT INTO \"ISSUE_TBL\" (\"학번\", \"차수\", \"발급일자\", \"구분\", "
                "\"수수료\") VALUES (?, ?, ?, ?, ?)",
                {"A01", 2, "20200101", "old", 7});
        }
        const QList<QVariantMap> before = world_->issueRows(kByCount);
        QVERIFY(world_->open());
        world_->show("A01");
        QVERIFY(queues_.cups().command("cupsdisable", {QString::fromLatin1(CardQueues::Smart)}));
        IssueRecord::beforeCommit() = [this] { failing_.emplace(); };
        QCOMPARE(press(), 1);
        failing_.reset();
        QVERIFY(queues_.cups().command("cupsenable", {QString::fromLatin1(CardQueues::Smart)}));
        QCOMPARE(CupsJobInfo::waitForState(CardQueues::lastJob(), {CupsJobInfo::Cancelled}),
                 int(CupsJobInfo::Cancelled));
        QCOMPARE(world_->world.boxes.shown().size(), 1);
        QCOMPARE(world_->issueRows(kByCount), before);
        QVERIFY(world_->personRows().first().value("발급일자").toString() == u"20200101"_qs);
        QCOMPARE(world_->personRows().first().value("차수").toInt(), 1);
    }
};

QTEST_MAIN(TestIssueServer)
#include "tst_issueserver.moc"

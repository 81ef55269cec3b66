#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "desk/FrmInput.h"
#include "platform/AppExit.h"
#include "platform/odbc/DbConnection.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"
#include "support/PrivatePostgres.h"
#include "support/ServerFixture.h"

namespace {

const QString kNotFound = QStringLiteral("찾고자하는 자료가 존재하지 않습니다");
const QString kLost = QStringLiteral("연결이 끊어졌습니다");
const QString kTimedOut = QStringLiteral("응답하지 않습니다");

PrivatePostgres& server() {
    return PrivatePostgres::instance();
}

}  // namespace

// The issue desk on a database server that restarts or stalls while the desk is open: every
// search says what happened, and once the server is back the desk's next commands work
// without a restart of the program.
class TestDeskServerLink : public QObject {
    Q_OBJECT

    std::optional<DeskWorld> world_;
    FrmInput* desk_ = nullptr;
    QString database_;
    int sites_ = 0;

    // Searches data field 1 for `key` as the search button does; the texts shown meanwhile.
    QStringList search(const QString& key) {
        const qsizetype before = world_->boxes.texts().size();
        desk_->CmbSearch->setCurrentText(u"학번"_qs);
        desk_->txtSearch->setText(key);
        desk_->SSComSearch->click();
        return world_->boxes.texts().mid(before);
    }

  private slots:
    void initTestCase() {
        if (const auto reason = ServerFixture::unavailable())
            QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
    }
    void init() {
        world_.emplace();
        // Names no earlier test registered: the driver manager keeps its look-ups a while.
        database_ = QStringLiteral("desklink%1").arg(++sites_);
        shared().UnivName = QStringLiteral("연결%1").arg(sites_);
        QVERIFY2(ServerFixture::makeDatabase(database_), qPrintable(ServerFixture::error()));
        QVERIFY2(ServerFixture::makeDesignTables(database_), qPrintable(ServerFixture::error()));
        QVERIFY(ServerFixture::usePasswordFile(world_->env.root()));
        ServerFixture::registerDataSource(ConnectModule::UserDataSource(), database_, true);
        ServerFixture::registerDataSource(ConnectModule::IssueDataSource(), database_, true);
        QVERIFY2(ServerFixture::psql(database_,
                                     u"INSERT INTO public.\"USER_TBL\" (\"학번\", "
                                     "\"학과\", \"성명\", \"차수\", \"등록일자\") "
                                     "VALUES ('A01', '법학과', '홍길동', 1, "
                                     "'20200101'), ('A02', '법학과', '이순신', 1, "
                                     "'20200101')"_qs),
                 qPrintable(ServerFixture::error()));
        desk_ = world_->open();
        QVERIFY(desk_);
    }
    void cleanup() {
        DbConnection::setServerTimeout(std::chrono::seconds(15));
        server().resumeBackends();
        QVERIFY2(server().startAgain(), qPrintable(server().error()));
        desk_ = nullptr;
        shared().UserConn.reset();
        shared().IssueConn.reset();
        world_.reset();
        qunsetenv("PGPASSFILE");
    }

    void searchAfterRestart() {
        QCOMPARE(search(u"A01"_qs), QStringList());
        QCOMPARE(desk_->txtDATA[2]->text(), u"홍길동"_qs);

        QVERIFY(server().stopServer());
        const QStringList lost = search(u"A02"_qs);
        QCOMPARE(lost.size(), 1);
        QVERIFY2(lost.first().contains(kLost), qPrintable(lost.first()));
        QVERIFY(!lost.first().contains(kNotFound));
        QCOMPARE(desk_->txtDATA[2]->text(), u"홍길동"_qs);  // the person shown stays

        const QStringList down = search(u"A02"_qs);
        QCOMPARE(down.size(), 1);
        QVERIFY2(down.first().contains(kLost), qPrintable(down.first()));
        QVERIFY(!AppExit::requested());

        QVERIFY2(server().startAgain(), qPrintable(server().error()));
        const QStringList back = search(u"A02"_qs);
        QVERIFY2(back.isEmpty(), qPrintable(back.join(u" / "_qs)));
        QCOMPARE(desk_->txtDATA[2]->text(), u"이순신"_qs);
        // Nothing found is still told as such.
        const QStringList none = search(u"A99"_qs);
        QCOMPARE(none.size(), 1);
        QVERIFY2(none.first().contains(kNotFound), qPrintable(none.first()));
    }

    // The shared person connection that the desk's duplicate check, list and delete use.
    void sharedConnectionAfterRestart() {
        shared().OdbcRegister = false;
        QVERIFY(ConnectModule::DBConnect().connected());
        QCOMPARE(ConnectModule::userConn().query(u"SELECT count(*) FROM \"USER_TBL\""_qs)->text(0),
                 u"2"_qs);
        QVERIFY(server().stopServer());
        QVERIFY2(server().startAgain(), qPrintable(server().error()));
        QCOMPARE(ConnectModule::userConn().query(u"SELECT count(*) FROM \"USER_TBL\""_qs)->text(0),
                 u"2"_qs);
        QCOMPARE(shared().IssueConn->query(u"SELECT count(*) FROM \"ISSUE_TBL\""_qs)->text(0),
                 u"0"_qs);
    }

    // The server's processes stop while the desk holds its connections: the search gives a
    // message while they are still stopped, and the desk searches again once they run.
    void stalledServerGivesMessage() {
        QCOMPARE(search(u"A01"_qs), QStringList());
        DbConnection::setServerTimeout(std::chrono::seconds(2));
        QVERIFY(server().stopBackends(database_));

        const QStringList stalled = search(u"A02"_qs);
        QVERIFY(!stalled.isEmpty());
        QVERIFY2(stalled.first().contains(kTimedOut), qPrintable(stalled.first()));
        QVERIFY(!stalled.first().contains(kNotFound));

        server().resumeBackends();
        QCOMPARE(search(u"A02"_qs), QStringList());
        QCOMPARE(desk_->txtDATA[2]->text(), u"이순신"_qs);
    }
};

QTEST_MAIN(TestDeskServerLink)
#include "tst_deskserverlink.moc"

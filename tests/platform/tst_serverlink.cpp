#include <QtTest>

#include <memory>

#include "platform/odbc/ConnectionFault.h"
#include "platform/odbc/DataControl.h"
#include "platform/odbc/DbConnection.h"
#include "support/PrivatePostgres.h"
#include "support/ServerFixture.h"
#include "support/TestEnv.h"

namespace {

const QString kDatabase = QStringLiteral("link");
const QString kDsn = QStringLiteral("LINK_서버");

const char* const kLost = "연결이 끊어졌습니다";
const char* const kUnreachable = "연결할 수 없습니다";
const char* const kTimedOut = "응답하지 않습니다";
const char* const kNoRight = "권한이 없습니다";

PrivatePostgres& server() {
    return PrivatePostgres::instance();
}

// The error that `work` throws; a default one when it throws none.
template <class Work>
DbError failureOf(Work&& work) {
    try {
        work();
    } catch (const DbError& e) {
        return e;
    }
    return DbError(0, QStringLiteral("no error"));
}

bool says(const DbError& error, const char* text) {
    return error.error().description.contains(QString::fromUtf8(text));
}

}  // namespace

// The link to a database server lost, restarted and stalled under open connections: the
// connection is dropped, the next command opens it again, and the failure is told in plain
// words.
class TestServerLink : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env_;

    QString rows() {
        const auto text =
            ServerFixture::psql(kDatabase, QStringLiteral("SELECT k FROM t ORDER BY k"));
        return text ? *text : QStringLiteral("psql failed: ") + ServerFixture::error();
    }
    void restart() {
        QVERIFY(server().stopServer());
        QVERIFY2(server().startAgain(), qPrintable(server().error()));
    }

  private slots:
    void initTestCase() {
        if (const auto reason = ServerFixture::unavailable())
            QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
        env_ = std::make_unique<TestEnv>();
        QVERIFY2(ServerFixture::makeDatabase(kDatabase), qPrintable(ServerFixture::error()));
        QVERIFY2(ServerFixture::psql(kDatabase,
                                     u"CREATE TABLE public.t (k integer PRIMARY KEY, v text); "
                                     "INSERT INTO public.t VALUES (1, 'a'); "
                                     "GRANT SELECT, INSERT, UPDATE, DELETE ON public.t TO "_qs +
                                         u'"' + ServerFixture::login() + u'"'),
                 qPrintable(ServerFixture::error()));
        ServerFixture::registerDataSource(kDsn, kDatabase);
    }
    void cleanup() {
        DbConnection::setServerTimeout(std::chrono::seconds(15));
        server().resumeBackends();
        server().resumeServer();
        QVERIFY2(server().startAgain(), qPrintable(server().error()));
        ServerFixture::psql(kDatabase, QStringLiteral("DELETE FROM t WHERE k <> 1"));
    }
    void cleanupTestCase() { env_.reset(); }

    // The data control of a window, as the desk and the reports hold it.
    void dataControlOpensAgainAfterRestart() {
        DataControl control;
        control.setUser(ServerFixture::login());
        control.setPassword(ServerFixture::password());
        control.setDataSource(kDsn);
        control.setQuery({QStringLiteral("SELECT k, v FROM t ORDER BY k"), {}});
        control.refresh();
        QCOMPARE(control.resultSet()->rowCount(), 1);

        // The server restarted while the control was idle: its next command works at once.
        restart();
        control.refresh();
        QCOMPARE(control.resultSet()->rowCount(), 1);

        QVERIFY(server().stopServer());
        const DbError lost = failureOf([&] { control.refresh(); });
        QVERIFY2(says(lost, kLost), qPrintable(lost.error().description));
        QVERIFY(ConnectionFaults::isConnectionFault(lost));
        QVERIFY(lost.error().description.contains(kDsn));
        QCOMPARE(control.resultSet()->rowCount(), 1);  // the rows it had stay

        QVERIFY2(server().startAgain(), qPrintable(server().error()));
        control.refresh();
        QCOMPARE(control.resultSet()->rowCount(), 1);
    }

    // While the server is down each command says so; once it is back the same connection
    // works, as the shared person and issue connections do.
    void sharedConnectionDuringAndAfterOutage() {
        const auto connection =
            DbConnection::open(kDsn, ServerFixture::login(), ServerFixture::password());
        QCOMPARE(connection->query(QStringLiteral("SELECT count(*) FROM t"))->text(0), u"1"_qs);

        QVERIFY(server().stopServer());
        const DbError first = failureOf([&] { connection->query(QStringLiteral("SELECT 1")); });
        QVERIFY2(says(first, kLost), qPrintable(first.error().description));
        const DbError again = failureOf(
            [&] { connection->execute(QStringLiteral("INSERT INTO t VALUES (2, 'b')")); });
        QVERIFY2(says(again, kLost), qPrintable(again.error().description));
        QVERIFY(ConnectionFaults::isConnectionFault(again));
        QVERIFY(connection->isOpen());

        QVERIFY2(server().startAgain(), qPrintable(server().error()));
        QCOMPARE(connection->execute(QStringLiteral("INSERT INTO t VALUES (2, 'b')")), 1);
        QCOMPARE(rows(), u"1\n2"_qs);
    }

    // A unit of work cut by the loss stores nothing and is not resumed on the new link.
    void transactionCutByRestart() {
        const auto connection =
            DbConnection::open(kDsn, ServerFixture::login(), ServerFixture::password());
        {
            DbTransaction work(*connection);
            connection->execute(QStringLiteral("INSERT INTO t VALUES (3, 'c')"));
            restart();
            const DbError cut = failureOf(
                [&] { connection->execute(QStringLiteral("INSERT INTO t VALUES (4, 'd')")); });
            QVERIFY2(says(cut, kLost), qPrintable(cut.error().description));
            const DbError later = failureOf(
                [&] { connection->execute(QStringLiteral("INSERT INTO t VALUES (5, 'e')")); });
            QVERIFY2(says(later, kLost), qPrintable(later.error().description));
            const DbError commit = failureOf([&] { work.commit(); });
            QVERIFY2(says(commit, kLost), qPrintable(commit.error().description));
        }
        QVERIFY(!connection->inTransaction());
        QCOMPARE(rows(), u"1"_qs);
        QCOMPARE(connection->execute(QStringLiteral("INSERT INTO t VALUES (6, 'f')")), 1);
        QCOMPARE(rows(), u"1\n6"_qs);
    }

    // The server's processes stopped: the statement comes back with a message while they
    // are still stopped, and the next command works on a new link.
    void stalledServerGivesUp() {
        DbConnection::setServerTimeout(std::chrono::seconds(3));
        const auto connection =
            DbConnection::open(kDsn, ServerFixture::login(), ServerFixture::password());
        QCOMPARE(connection->query(QStringLiteral("SELECT count(*) FROM t"))->text(0), u"1"_qs);
        QVERIFY(server().stopBackends(kDatabase));

        const DbError stalled =
            failureOf([&] { connection->query(QStringLiteral("SELECT count(*) FROM t")); });
        QVERIFY2(says(stalled, kTimedOut), qPrintable(stalled.error().description));
        QVERIFY(ConnectionFaults::isConnectionFault(stalled));

        QCOMPARE(connection->query(QStringLiteral("SELECT count(*) FROM t"))->text(0), u"1"_qs);
    }

    // A server that takes logins but does not answer them: the login gives up.
    void pausedServerRefusesLoginInTime() {
        DbConnection::setServerTimeout(std::chrono::seconds(2));
        server().pauseServer();
        const DbError waited = failureOf(
            [&] { DbConnection::open(kDsn, ServerFixture::login(), ServerFixture::password()); });
        server().resumeServer();
        QVERIFY2(says(waited, kTimedOut), qPrintable(waited.error().description));
        QCOMPARE(waited.number(), AppError::QueryRejected);
    }

    // The server's own statement time-out ends a slow statement and keeps the link.
    void slowStatementEndsOnTheServer() {
        DbConnection::setServerTimeout(std::chrono::seconds(3));
        const auto connection =
            DbConnection::open(kDsn, ServerFixture::login(), ServerFixture::password());
        const QString backend =
            connection->query(QStringLiteral("SELECT pg_backend_pid()"))->text(0);
        const DbError slow =
            failureOf([&] { connection->query(QStringLiteral("SELECT pg_sleep(60)")); });
        QVERIFY2(says(slow, kTimedOut), qPrintable(slow.error().description));
        QCOMPARE(connection->query(QStringLiteral("SELECT pg_backend_pid()"))->text(0), backend);
    }

    // A table the login may not read: told as a missing right, and the link stays.
    void tableRightRefused() {
        const auto connection =
            DbConnection::open(kDsn, ServerFixture::login(), ServerFixture::password());
        const QString backend =
            connection->query(QStringLiteral("SELECT pg_backend_pid()"))->text(0);
        QVERIFY(ServerFixture::psql(kDatabase, QStringLiteral("CREATE TABLE public.closed (k "
                                                              "integer)")));
        const DbError refused =
            failureOf([&] { connection->query(QStringLiteral("SELECT * FROM public.closed")); });
        ServerFixture::psql(kDatabase, QStringLiteral("DROP TABLE public.closed"));
        QVERIFY2(says(refused, kNoRight), qPrintable(refused.error().description));
        QCOMPARE(refused.number(), AppError::QueryRejected);
        QCOMPARE(connection->query(QStringLiteral("SELECT pg_backend_pid()"))->text(0), backend);
    }

    void loginRefusals_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("told");
        QTest::newRow("wrong password") << u"틀린 암호"_qs << true << QString::fromUtf8(kNoRight);
        QTest::newRow("server down")
            << ServerFixture::password() << false << QString::fromUtf8(kUnreachable);
    }
    void loginRefusals() {
        QFETCH(QString, password);
        QFETCH(bool, serverUp);
        QFETCH(QString, told);
        if (!serverUp)
            QVERIFY(server().stopServer());
        DataControl control;
        control.setUser(ServerFixture::login());
        control.setPassword(password);
        control.setDataSource(kDsn);
        control.setQuery({QStringLiteral("SELECT k FROM t"), {}});
        const DbError refused = failureOf([&] { control.refresh(); });
        QCOMPARE(refused.number(), AppError::ConnectFailed);
        // The plain words first; the driver's text below them.
        QVERIFY2(refused.error().description.section(u'\n', 0, 0).contains(told),
                 qPrintable(refused.error().description));
        QVERIFY(!refused.error().description.contains(u"틀린 암호"_qs));
    }
};

QTEST_MAIN(TestServerLink)
#include "tst_serverlink.moc"

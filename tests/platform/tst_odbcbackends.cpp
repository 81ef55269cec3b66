/*
 * Runs one set of database tests against two backends, SQLite and PostgreSQL, to show that the
 * access layer behaves the same on both. The global table in initTestCase_data() names the
 * backends, and init() reads the current row, builds an empty table there and opens the
 * connection. The tests then use that connection without caring which backend is behind it, except
 * where the server offers an extra check through its own client. If no server is available, its
 * rows are skipped and the SQLite ones still run.
 */
#include <QtTest>

#include <memory>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "support/OdbcFixture.h"
#include "support/ServerFixture.h"
#include "support/TestEnv.h"

using OdbcFixture::errorOf;

// The access layer's paths on each database it is used with: the embedded SQLite file and a
// PostgreSQL server, whose login has a schema of its own while the table lies in the public
// schema, as a site sets it up. Every test runs once on each.
namespace {

// One name for each: within one process the driver manager keeps using the driver it first
// loaded for a name, whatever odbc.ini says later.
const QString kSqliteDsn = u"USER_한국대"_qs;
const QString kServerDsn = u"USER_서버대"_qs;
const QString kServerDatabase = u"층별자료"_qs;

// The two tables must refuse and match the same things. NOCASE corresponds to citext, STRICT to
// the server's typed integer column, and the length check is the same in both.
const QString kSqliteTable =
    u"CREATE TABLE \"사람\" (\"학번\" TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
    u"\"이름\" TEXT COLLATE NOCASE CHECK (length(\"이름\") <= 5), \"차수\" INTEGER) STRICT"_qs;
// The server's database outlives a test, so the table is dropped and made again each time. The
// GRANT is needed because a new table belongs to the role that made it and other roles get no
// rights on it. citext is an extension type and must already be installed in the database.
const QString kServerTable =
    u"DROP TABLE IF EXISTS public.\"사람\"; "
    u"CREATE TABLE public.\"사람\" (\"학번\" citext NOT NULL PRIMARY KEY, "
    u"\"이름\" citext CHECK (length(\"이름\") <= 5), \"차수\" integer); "
    u"GRANT SELECT, INSERT, UPDATE, DELETE ON public.\"사람\" TO \"카드관리\""_qs;

}  // namespace

class TestOdbcBackends : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::shared_ptr<DbConnection> conn;
    // Set from the global row in init(); tests read it to decide whether the checks on the server
    // apply.
    bool server = false;
    QString dsn;

    // The default is "1 = 1" because PostgreSQL wants a boolean after WHERE and refuses a bare 1.
    int count(const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return conn->query(u"SELECT COUNT(*) FROM \"사람\" WHERE "_qs + where, params)
            ->value(0)
            .toInt();
    }
    void insert(const QString& key, const QVariant& name, int issue) {
        conn->execute(u"INSERT INTO \"사람\" (\"학번\", \"이름\", \"차수\") VALUES (?, ?, ?)"_qs,
                      {key, name, issue});
    }
    // What the server itself holds, read with its own client.
    QString onServer(const QString& sql) {
        // A psql failure comes back as text, so the comparison in the test fails and shows the
        // reason. This client has a session of its own and sees committed rows only.
        const auto rows = ServerFixture::psql(kServerDatabase, sql);
        return rows ? *rows : u"psql failed: "_qs + ServerFixture::error();
    }

  private slots:
    void initTestCase_data() {
        // A column added here is global: each test runs for both rows, combined with the rows of
        // its own table if it has one.
        QTest::addColumn<bool>("onServer");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void initTestCase() {
        // The database is made once for the whole run. Without a server this step is passed over
        // and does not fail, or the SQLite tests would be lost too.
        if (!ServerFixture::unavailable())
            QVERIFY2(ServerFixture::makeDatabase(kServerDatabase),
                     qPrintable(ServerFixture::error()));
    }

    void init() {
        QFETCH_GLOBAL(bool, onServer);
        server = onServer;
        env = std::make_unique<TestEnv>();
        if (server) {
            // unavailable() returns a reason when there is no server, and an empty result when
            // there is one. Skipping inside init() keeps the test body from running.
            if (const auto reason = ServerFixture::unavailable())
                QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
            QVERIFY2(ServerFixture::psql(kServerDatabase, kServerTable),
                     qPrintable(ServerFixture::error()));
            dsn = kServerDsn;
            ServerFixture::registerDataSource(dsn, kServerDatabase);
        } else {
            const QString path = env->root() + u"/자료/test.db"_qs;
            OdbcFixture::makeSqliteFile(path, {kSqliteTable});
            dsn = kSqliteDsn;
            OdbcFixture::registerDataSource(dsn, path);
        }
        // The catch turns a refused connection into an ordinary test failure that shows the
        // driver's text.
        try {
            conn = DbConnection::open(dsn, ServerFixture::login(), ServerFixture::password());
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.error().description));
        }
    }
    void cleanup() {
        // The pointer may still be empty if init() stopped early; reset() accepts that.
        conn.reset();
        env.reset();
    }

    void connectsByKoreanNameWithUserAndPassword() {
        QVERIFY(conn->isOpen());
        QCOMPARE(conn->dataSource(), dsn);
        QCOMPARE(count(), 0);
        if (!server)
            return;  // the embedded file has no logins
        QCOMPARE(conn->query(u"SELECT current_user"_qs)->text(0), ServerFixture::login());
        AppError refused;
        try {
            // The password is wrong on purpose. The message must say that the password was the
            // trouble but must not repeat the one that was tried.
            DbConnection::open(dsn, ServerFixture::login(), u"틀린 암호"_qs);
        } catch (const DbError& e) {
            refused = e.error();
        }
        QCOMPARE(refused.number, AppError::QueryRejected);
        QVERIFY2(refused.description.contains(u"password"_qs), qPrintable(refused.description));
        QVERIFY(!refused.description.contains(u"틀린 암호"_qs));
    }

    void koreanValuesBoundAndSelectedByKoreanColumn() {
        insert(u"가01"_qs, u"홍길동"_qs, 3);
        insert(u"가02"_qs, u"이순신"_qs, 1);
        auto rs = conn->query(u"SELECT * FROM \"사람\" WHERE \"이름\" = ?"_qs, {u"홍길동"_qs});
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->columnCount(), 3);
        QCOMPARE(rs->columnName(1), u"이름"_qs);
        QCOMPARE(rs->text(u"학번"_qs), u"가01"_qs);
        QCOMPARE(rs->value(u"차수"_qs), QVariant(qlonglong(3)));
        // Reading back through psql catches an encoding mistake made the same way on writing and
        // reading, which a round trip through the driver would hide.
        if (server)
            QCOMPARE(onServer(u"SELECT \"이름\" FROM public.\"사람\" ORDER BY 1"_qs),
                     u"이순신\n홍길동"_qs);
    }

    void likeWithBoundPatternIgnoresCase_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("prefix, other case") << "KIM%" << QStringList{"kim01", "Kim_2"};
        // Unescaped, "_" stands for any one character and "kim_%" would match kim01 too.
        // escapeLike() runs on the literal part alone, and the "%" added afterwards stays a
        // wildcard.
        QTest::newRow("underscore as itself") << escapeLike("kim_") + "%" << QStringList{"Kim_2"};
        // The C++ literal is the three characters a, backslash, b. PostgreSQL treats a backslash
        // in a pattern as its escape character, so it has to be escaped to match itself.
        QTest::newRow("backslash as itself") << escapeLike("a\\b") << QStringList{"a\\b"};
        // No key contains this syllable; the match comes from the name column, where kim01 holds
        // it.
        QTest::newRow("korean inside") << u"%길%"_qs << QStringList{"kim01"};
    }
    void likeWithBoundPatternIgnoresCase() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, keys);
        insert("kim01", u"김길동"_qs, 1);
        insert("Kim_2", u"김철수"_qs, 1);
        insert("a\\b", "x", 1);
        insert("lee03", u"이영희"_qs, 1);
        // Each of the two conditions has its own placeholder, so the pattern is passed twice.
        auto rs =
            conn->query(u"SELECT \"학번\" FROM \"사람\" WHERE "_qs + likeCondition(u"\"학번\""_qs) +
                            u" OR "_qs + likeCondition(u"\"이름\""_qs),
                        {pattern, pattern});
        QStringList seen;
        for (rs->first(); !rs->isEnd(); rs->next())
            seen << rs->text(0);
        // The query sets no order, so both lists are sorted before they are compared.
        seen.sort();
        keys.sort();
        QCOMPARE(seen, keys);
    }

    void updatableSetEditsAddsAndDeletes() {
        insert("s1", u"김철수"_qs, 1);
        auto rs = conn->query(u"SELECT * FROM \"사람\" ORDER BY \"학번\""_qs, {},
                              ResultAccess::Updatable);
        QVERIFY(rs->isUpdatable());
        rs->edit();
        rs->setValue(u"이름"_qs, u"이영희"_qs);
        rs->update();
        rs->addNew();
        rs->setValue(u"학번"_qs, u"s2"_qs);
        rs->setValue(u"차수"_qs, 4);
        rs->update();
        QCOMPARE(count(u"\"이름\" = ?"_qs, {u"이영희"_qs}), 1);
        // The row was stored as "s2" and is found as "S2", because the comparison ignores case on
        // both backends.
        QCOMPARE(count(u"\"학번\" = ? AND \"차수\" = 4"_qs, {u"S2"_qs}), 1);

        // A set read by a prepared statement changes rows the same way.
        auto select = conn->prepare(u"SELECT * FROM \"사람\" WHERE \"학번\" = ?"_qs);
        auto one = select->query({u"s1"_qs}, ResultAccess::Updatable);
        QVERIFY(one->isUpdatable());
        one->remove();
        QCOMPARE(count(), 1);
        // The same prepared statement is run again with the same key and now finds nothing, so it
        // reads the table afresh.
        QCOMPARE(select->query({u"s1"_qs}, ResultAccess::Updatable)->rowCount(), 0);
        // psql sees s2 although no transaction was opened, so each change was committed by itself.
        if (server)
            QCOMPARE(onServer(u"SELECT \"학번\" || ':' || \"차수\" FROM public.\"사람\""_qs),
                     u"s2:4"_qs);
    }

    void transactionRolledBack() {
        insert("t0", "x", 1);
        conn->beginTransaction();
        // The next insert has a name of six characters, one more than the check allows. PostgreSQL
        // by itself refuses everything after an error until the transaction is rolled back, so the
        // access layer has to confine the failure to that statement.
        insert("t1", "x", 1);
        // A refused statement inside the unit undoes only itself.
        QCOMPARE(errorOf([&] { insert("t2", u"여섯글자이름"_qs, 1); }), AppError::QueryRejected);
        QCOMPARE(count(), 2);
        conn->rollback();
        // The rollback takes t1 away; t0 was stored before the transaction and stays.
        QCOMPARE(count(), 1);
        {
            DbTransaction unit(*conn);
            insert("t3", "x", 1);
            // A refused duplicate must not spoil the later commit either: t3 is kept.
            QCOMPARE(errorOf([&] { insert("T3", "x", 1); }), AppError::DuplicateKey);
            unit.commit();
        }
        // The first count shows that t0 and t3 are there, and the second that nothing else is.
        QCOMPARE(count(u"\"학번\" IN ('t0', 't3')"_qs), 2);
        QCOMPARE(count(), 2);
    }

    void duplicateKeyIs3022() {
        insert("a1", "x", 1);
        AppError error;
        try {
            insert("A1", "y", 2);  // the key ignores letter case
        } catch (const DbError& e) {
            error = e.error();
        }
        QCOMPARE(error.number, AppError::DuplicateKey);
        QVERIFY(!error.description.isEmpty());
        // The same duplicate now goes through a result set, so both ways of writing must give the
        // same number.
        auto rs = conn->query(u"SELECT * FROM \"사람\""_qs, {}, ResultAccess::Updatable);
        rs->addNew();
        rs->setValue(0, u"a1"_qs);
        QCOMPARE(errorOf([&] { rs->update(); }), AppError::DuplicateKey);
        QCOMPARE(count(), 1);
    }

    void refusedStatementIs40002_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("syntax") << u"SELEC * FROM \"사람\""_qs;
        QTest::newRow("unknown table") << u"SELECT * FROM \"없는표\""_qs;
        // Function and table names are Korean here, so the server's error text carries non-ASCII
        // characters as well.
        QTest::newRow("unknown function") << u"SELECT \"없는함수\"(1) FROM \"사람\""_qs;
        QTest::newRow("too long for its column")
            << u"INSERT INTO \"사람\" VALUES ('b1', '가나다라마바', 1)"_qs;
        QTest::newRow("text into a number") << u"INSERT INTO \"사람\" VALUES ('b1', 'x', 'abc')"_qs;
    }
    void refusedStatementIs40002() {
        QFETCH(QString, sql);
        insert("a1", "x", 1);
        AppError error;
        try {
            conn->query(sql);
        } catch (const DbError& e) {
            error = e.error();
        }
        QCOMPARE(error.number, AppError::QueryRejected);
        QVERIFY(!error.description.isEmpty());
        // The connection goes on as before.
        insert("a2", "y", 2);
        // The count is a1 plus a2, so the refused statement left no row and did not block the
        // insert after it.
        QCOMPARE(count(), 2);
    }

    void preparedStatementRunsManyTimes() {
        auto add = conn->prepare(u"INSERT INTO \"사람\" VALUES (?, ?, ?)"_qs);
        // The keys run from p0 to p19 and the values change on each run. A binding kept from the
        // run before would repeat a key and be refused as a duplicate.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(add->execute({QStringLiteral("p%1").arg(i), u"가%1"_qs.arg(i), i}), 1);
        // "P3" collides with p3. The statement must survive the refusal, because the next line
        // uses it again.
        QCOMPARE(errorOf([&] { add->execute({u"P3"_qs, u"중복"_qs, 0}); }), AppError::DuplicateKey);
        add->execute({u"n1"_qs, QVariant(), 7});  // null stays null
        auto find = conn->prepare(u"SELECT \"이름\", \"차수\" FROM \"사람\" WHERE \"학번\" = ?"_qs);
        // The rows are asked for out of order and with a capital P, so each run has to use its new
        // parameter and ignore case.
        for (int i : {19, 0, 7}) {
            auto rs = find->query({QStringLiteral("P%1").arg(i)});
            QCOMPARE(rs->rowCount(), 1);
            QCOMPARE(rs->text(0), u"가%1"_qs.arg(i));
            QCOMPARE(rs->value(1).toInt(), i);
        }
        QVERIFY(find->query({u"n1"_qs})->value(0).isNull());
        QCOMPARE(find->query({u"없음"_qs})->rowCount(), 0);
        // Twenty rows from the loop plus n1; the refused duplicate added none.
        QCOMPARE(count(), 21);

        // Closing the connection ends its statements too.
        conn->close();
        QCOMPARE(errorOf([&] { add->execute({u"z"_qs, u"z"_qs, 0}); }), AppError::ObjectInvalid);
        QCOMPARE(errorOf([&] { find->query({u"p1"_qs}); }), AppError::ObjectInvalid);
    }
};

QTEST_MAIN(TestOdbcBackends)
#include "tst_odbcbackends.moc"

/*
 * Checks the ODBC access layer end to end by running one set of tests against two databases. The
 * global rows of initTestCase_data() choose the database; before each test init() builds a fresh
 * environment, an empty table and a registered data source, then opens the connection that the
 * tests and the small helpers share. The tests act through that connection and look at the outcome
 * through it, through a second connection, or through the server's own client. A large part is
 * about statements the connection keeps for reuse: they must stay right when columns, value types
 * or the number of texts change.
 */
#include <QtTest>

#include <memory>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"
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
// Created once in initTestCase() and shared by the server runs, while the table in it is made anew
// by init().
const QString kServerDatabase = u"층별자료"_qs;

// NOCASE makes 's2' and 'S2' the same key. STRICT makes SQLite refuse 'abc' in the INTEGER column,
// which it would otherwise store as text. The CHECK counts characters, not bytes, so five Korean
// syllables fit and six are refused.
const QString kSqliteTable =
    u"CREATE TABLE \"사람\" (\"학번\" TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
    u"\"이름\" TEXT COLLATE NOCASE CHECK (length(\"이름\") <= 5), \"차수\" INTEGER) STRICT"_qs;
// The DROP comes first because the database outlives a single test; without it the rows and added
// columns of the last test would still be there. citext compares without regard to case, as NOCASE
// does in the file. The GRANT gives row access only: the role does not own the table and so cannot
// alter it.
const QString kServerTable =
    u"DROP TABLE IF EXISTS public.\"사람\"; "
    u"CREATE TABLE public.\"사람\" (\"학번\" citext NOT NULL PRIMARY KEY, "
    u"\"이름\" citext CHECK (length(\"이름\") <= 5), \"차수\" integer); "
    u"GRANT SELECT, INSERT, UPDATE, DELETE ON public.\"사람\" TO \"카드관리\""_qs;

}  // namespace

class TestOdbcBackends : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Statements and result sets are locals of the tests, so they are gone before cleanup() lets
    // go of this connection.
    std::shared_ptr<DbConnection> conn;
    // Copied from the global row by init(); the tests branch on it where the two databases differ.
    bool server = false;
    QString dsn;
    // Set only on the SQLite run, and read by otherConnection() only there.
    QString sqlitePath;

    // The condition becomes part of the SQL text, so values belong in params, one for each
    // question mark. The default condition is true for every row. Counting goes through conn and
    // therefore sees rows of a transaction that is still open.
    int count(const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return conn->query(u"SELECT COUNT(*) FROM \"사람\" WHERE "_qs + where, params)
            ->value(0)
            .toInt();
    }
    // The name is a QVariant so that a test can store null with QVariant(). A refused row throws
    // DbError, which the tests catch or hand to errorOf(). The SQL text is the same on every call,
    // so repeated calls also exercise a kept statement.
    void insert(const QString& key, const QVariant& name, int issue) {
        conn->execute(u"INSERT INTO \"사람\" (\"학번\", \"이름\", \"차수\") VALUES (?, ?, ?)"_qs,
                      {key, name, issue});
    }
    // What the server itself holds, read with its own client.
    QString onServer(const QString& sql) {
        const auto rows = ServerFixture::psql(kServerDatabase, sql);
        // A failure comes back as text in place of the rows, so the comparison in the test fails
        // and shows the reason.
        return rows ? *rows : u"psql failed: "_qs + ServerFixture::error();
    }

    // A second desk on the same database; on the file it waits for a lock only briefly, so
    // that a lock left behind fails at once instead of after the default wait.
    std::shared_ptr<DbConnection> otherConnection() {
        if (server)
            return DbConnection::open(dsn, ServerFixture::login(), ServerFixture::password());
        // Opened by connection string instead of by name, so that the timeout can be appended to
        // it.
        return DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(sqlitePath) +
                                                  u";Timeout=200"_qs);
    }
    // A table with long texts and bytes, made by whoever may make it on each database.
    void makeTextTable() {
        if (server) {
            // A failed check leaves only this helper: the failure is recorded, but the calling
            // test carries on with its next line.
            QVERIFY2(
                ServerFixture::psql(
                    kServerDatabase,
                    u"DROP TABLE IF EXISTS public.\"글\"; "
                    u"CREATE TABLE public.\"글\" (\"번호\" integer PRIMARY KEY, "
                    u"\"본문\" text, \"뒤\" text, \"자료\" bytea); "
                    u"GRANT SELECT, INSERT, UPDATE, DELETE ON public.\"글\" TO \"카드관리\""_qs),
                qPrintable(ServerFixture::error()));
        } else {
            // No DROP is needed here, since init() makes the file anew for each test.
            conn->execute(
                u"CREATE TABLE \"글\" (\"번호\" INTEGER PRIMARY KEY, \"본문\" TEXT, "
                u"\"뒤\" TEXT, \"자료\" BLOB)"_qs);
        }
    }

  private slots:
    // QtTest runs each test once for every row of this table, and multiplies that with the test's
    // own rows: refusedStatementIs40002() has five, so it runs ten times.
    void initTestCase_data() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void initTestCase() {
        // With no server at hand this passes quietly, so that the SQLite run still takes place;
        // init() then skips the PostgreSQL tests one by one. A failure here would stop both runs.
        if (!ServerFixture::unavailable())
            QVERIFY2(ServerFixture::makeDatabase(kServerDatabase),
                     qPrintable(ServerFixture::error()));
    }

    void init() {
        QFETCH_GLOBAL(bool, onServer);
        server = onServer;
        // Made before the data source is registered and before the SQLite path is built, since
        // that path lies under its root.
        env = std::make_unique<TestEnv>();
        if (server) {
            if (const auto reason = ServerFixture::unavailable())
                QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
            // Run through the server's own client, because the tests' login is not meant to own
            // the table in the public schema.
            QVERIFY2(ServerFixture::psql(kServerDatabase, kServerTable),
                     qPrintable(ServerFixture::error()));
            dsn = kServerDsn;
            ServerFixture::registerDataSource(dsn, kServerDatabase);
        } else {
            sqlitePath = env->root() + u"/자료/test.db"_qs;
            OdbcFixture::makeSqliteFile(sqlitePath, {kSqliteTable});
            dsn = kSqliteDsn;
            OdbcFixture::registerDataSource(dsn, sqlitePath);
        }
        // Turns a failed connection into a test failure that carries the error's description.
        try {
            conn = DbConnection::open(dsn, ServerFixture::login(), ServerFixture::password());
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.error().description));
        }
    }
    void cleanup() {
        // The connection goes first, while the environment that holds the database file still
        // exists. Either pointer may be empty if init() stopped early; resetting it then does
        // nothing.
        conn.reset();
        env.reset();
    }

    void connectsByKoreanNameWithUserAndPassword() {
        QVERIFY(conn->isOpen());
        QCOMPARE(conn->dataSource(), dsn);
        QCOMPARE(count(), 0);
        if (!server)
            return;  // the embedded file has no logins
        // Asks the server who is logged in, so a login that was dropped on the way and replaced by
        // a default would show.
        QCOMPARE(conn->query(u"SELECT current_user"_qs)->text(0), ServerFixture::login());
        AppError refused;
        try {
            // If this call did not throw, refused would keep its initial value and the comparison
            // below would fail.
            DbConnection::open(dsn, ServerFixture::login(), u"틀린 암호"_qs);
        } catch (const DbError& e) {
            refused = e.error();
        }
        QCOMPARE(refused.number, AppError::QueryRejected);
        QVERIFY2(refused.description.contains(u"password"_qs), qPrintable(refused.description));
        // The description must give the server's reason without repeating the password that was
        // tried, since such texts are shown or logged.
        QVERIFY(!refused.description.contains(u"틀린 암호"_qs));
    }

    void koreanValuesBoundAndSelectedByKoreanColumn() {
        insert(u"가01"_qs, u"홍길동"_qs, 3);
        insert(u"가02"_qs, u"이순신"_qs, 1);
        auto rs = conn->query(u"SELECT * FROM \"사람\" WHERE \"이름\" = ?"_qs, {u"홍길동"_qs});
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->columnCount(), 3);
        // Columns count from 0, so index 1 is the second one.
        QCOMPARE(rs->columnName(1), u"이름"_qs);
        QCOMPARE(rs->text(u"학번"_qs), u"가01"_qs);
        QCOMPARE(rs->value(u"차수"_qs), QVariant(qlonglong(3)));
        // Read past the access layer: a wrong encoding that is undone again on reading would go
        // unnoticed in the checks above. The client prints one row per line, and 이 sorts before 홍.
        if (server)
            QCOMPARE(onServer(u"SELECT \"이름\" FROM public.\"사람\" ORDER BY 1"_qs),
                     u"이순신\n홍길동"_qs);
    }

    void likeWithBoundPatternIgnoresCase_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("prefix, other case") << "KIM%" << QStringList{"kim01", "Kim_2"};
        // The key must really hold an underscore. Left as a wildcard, the _ would also match the 0
        // of kim01 and the row would find two keys.
        QTest::newRow("underscore as itself") << escapeLike("kim_") + "%" << QStringList{"Kim_2"};
        QTest::newRow("backslash as itself") << escapeLike("a\\b") << QStringList{"a\\b"};
        // Found through the name column: 김길동 holds 길, while no key does.
        QTest::newRow("korean inside") << u"%길%"_qs << QStringList{"kim01"};
    }
    void likeWithBoundPatternIgnoresCase() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, keys);
        insert("kim01", u"김길동"_qs, 1);
        insert("Kim_2", u"김철수"_qs, 1);
        insert("a\\b", "x", 1);
        insert("lee03", u"이영희"_qs, 1);
        // The pattern is bound twice because each of the two conditions has a placeholder of its
        // own.
        auto rs =
            conn->query(u"SELECT \"학번\" FROM \"사람\" WHERE "_qs + likeCondition(u"\"학번\""_qs) +
                            u" OR "_qs + likeCondition(u"\"이름\""_qs),
                        {pattern, pattern});
        QStringList seen;
        for (rs->first(); !rs->isEnd(); rs->next())
            seen << rs->text(0);
        // The query has no ORDER BY, so the rows may come in any order. Sorting both lists also
        // settles the letter case: Kim_2 comes before kim01, though the data row names them the
        // other way round.
        seen.sort();
        keys.sort();
        QCOMPARE(seen, keys);
    }

    void updatableSetEditsAddsAndDeletes() {
        insert("s1", u"김철수"_qs, 1);
        auto rs = conn->query(u"SELECT * FROM \"사람\" ORDER BY \"학번\""_qs, {},
                              ResultAccess::Updatable);
        QVERIFY(rs->isUpdatable());
        // No move is needed before this: a set opens on its first row, here s1.
        rs->edit();
        rs->setValue(u"이름"_qs, u"이영희"_qs);
        rs->update();
        // The name stays unset in the new row, which the column allows; the key and the number are
        // enough.
        rs->addNew();
        rs->setValue(u"학번"_qs, u"s2"_qs);
        rs->setValue(u"차수"_qs, 4);
        rs->update();
        QCOMPARE(count(u"\"이름\" = ?"_qs, {u"이영희"_qs}), 1);
        // Looks for S2 although s2 was written, so the key is compared without regard to case here
        // too.
        QCOMPARE(count(u"\"학번\" = ? AND \"차수\" = 4"_qs, {u"S2"_qs}), 1);

        // A set read by a prepared statement changes rows the same way.
        auto select = conn->prepare(u"SELECT * FROM \"사람\" WHERE \"학번\" = ?"_qs);
        auto one = select->query({u"s1"_qs}, ResultAccess::Updatable);
        QVERIFY(one->isUpdatable());
        // Deletes s1 in the database itself, not only in the set: one row, s2, is left, and
        // running the same statement again finds nothing.
        one->remove();
        QCOMPARE(count(), 1);
        QCOMPARE(select->query({u"s1"_qs}, ResultAccess::Updatable)->rowCount(), 0);
        if (server)
            QCOMPARE(onServer(u"SELECT \"학번\" || ':' || \"차수\" FROM public.\"사람\""_qs),
                     u"s2:4"_qs);
    }

    void transactionRolledBack() {
        insert("t0", "x", 1);
        // t0 was written before this point and must survive the rollback; t1 comes after it and
        // must not.
        conn->beginTransaction();
        insert("t1", "x", 1);
        // A refused statement inside the unit undoes only itself.
        QCOMPARE(errorOf([&] { insert("t2", u"여섯글자이름"_qs, 1); }), AppError::QueryRejected);
        QCOMPARE(count(), 2);
        conn->rollback();
        QCOMPARE(count(), 1);
        {
            DbTransaction unit(*conn);
            insert("t3", "x", 1);
            // T3 is the same key as t3. The commit that follows must still keep the earlier t3,
            // although a statement in between was refused.
            QCOMPARE(errorOf([&] { insert("T3", "x", 1); }), AppError::DuplicateKey);
            unit.commit();
        }
        QCOMPARE(count(u"\"학번\" IN ('t0', 't3')"_qs), 2);
        // The count before this one finds the two expected rows; this one shows that there are no
        // others.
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
        // The same clash through an updatable set must give the same error number as the INSERT
        // above, so callers need only one check for both ways of writing.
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
        QTest::newRow("unknown function") << u"SELECT \"없는함수\"(1) FROM \"사람\""_qs;
        // Six characters against the column's limit of five, refused by its CHECK.
        QTest::newRow("too long for its column")
            << u"INSERT INTO \"사람\" VALUES ('b1', '가나다라마바', 1)"_qs;
        // The file refuses this because its table is STRICT, the server because the text is not a
        // number.
        QTest::newRow("text into a number") << u"INSERT INTO \"사람\" VALUES ('b1', 'x', 'abc')"_qs;
    }
    void refusedStatementIs40002() {
        QFETCH(QString, sql);
        insert("a1", "x", 1);
        AppError error;
        try {
            // The INSERT rows go through query() as well, so errors of writing statements must be
            // reported on this path too.
            conn->query(sql);
        } catch (const DbError& e) {
            error = e.error();
        }
        QCOMPARE(error.number, AppError::QueryRejected);
        QVERIFY(!error.description.isEmpty());
        // The connection goes on as before.
        insert("a2", "y", 2);
        // Only a1 and a2 are there: none of the refused statements left a b1 behind.
        QCOMPARE(count(), 2);
    }

    void preparedStatementRunsManyTimes() {
        auto add = conn->prepare(u"INSERT INTO \"사람\" VALUES (?, ?, ?)"_qs);
        // Writes p0 to p19. Each run reports one changed row, which shows that no parameters are
        // left over from the run before.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(add->execute({QStringLiteral("p%1").arg(i), u"가%1"_qs.arg(i), i}), 1);
        // P3 clashes with p3. The statement must remain usable after the refusal, as the next call
        // shows.
        QCOMPARE(errorOf([&] { add->execute({u"P3"_qs, u"중복"_qs, 0}); }), AppError::DuplicateKey);
        add->execute({u"n1"_qs, QVariant(), 7});  // null stays null
        auto find = conn->prepare(u"SELECT \"이름\", \"차수\" FROM \"사람\" WHERE \"학번\" = ?"_qs);
        // Out of order and with a capital P, so each run must bind its own key and drop the rows
        // of the one before.
        for (int i : {19, 0, 7}) {
            auto rs = find->query({QStringLiteral("P%1").arg(i)});
            QCOMPARE(rs->rowCount(), 1);
            QCOMPARE(rs->text(0), u"가%1"_qs.arg(i));
            QCOMPARE(rs->value(1).toInt(), i);
        }
        QVERIFY(find->query({u"n1"_qs})->value(0).isNull());
        QCOMPARE(find->query({u"없음"_qs})->rowCount(), 0);
        // Twenty rows from the loop and n1; the refused P3 added none.
        QCOMPARE(count(), 21);

        // Closing the connection ends its statements too.
        conn->close();
        // Both statement objects are still held by this test, so they outlive the connection's
        // closing and must answer with an error of their own.
        QCOMPARE(errorOf([&] { add->execute({u"z"_qs, u"z"_qs, 0}); }), AppError::ObjectInvalid);
        QCOMPARE(errorOf([&] { find->query({u"p1"_qs}); }), AppError::ObjectInvalid);
    }

    void cellsOfAnyLengthReadWhole_data() {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("bytes");
        const auto ascii = [](int n) { return QVariant(QString(n, u'x')); };
        const auto raw = [](int n) {
            QByteArray bytes(n, '\0');
            for (int i = 0; i < n; ++i)
                bytes[i] = static_cast<char>(i * 7 + 1);
            // The bytes run 1, 8, 15 and so on, wrapping at 256, so a lost or doubled byte shifts
            // all that follow. At index 73 the value is 73 * 7 + 1 = 512, stored as 0: a read that
            // took the bytes for text would stop there.
            return QVariant(bytes);
        };
        QTest::newRow("null") << QVariant() << QVariant();
        QTest::newRow("short") << QVariant(u"가"_qs) << raw(3);
        // One byte below, exactly at and one byte above 512, so that a cell that just fills or
        // just overruns a buffer of that size is read on both sides of the edge.
        QTest::newRow("511 bytes") << ascii(511) << raw(511);
        QTest::newRow("512 bytes") << ascii(512) << raw(512);
        QTest::newRow("513 bytes") << ascii(513) << raw(513);
        // The syllable takes three bytes in UTF-8, hence 10,000 characters for 30,000 bytes.
        QTest::newRow("korean, 30,000 bytes") << QVariant(QString(10000, u'한')) << raw(30000);
    }
    void cellsOfAnyLengthReadWhole() {
        QFETCH(QVariant, text);
        QFETCH(QVariant, bytes);
        makeTextTable();
        const QString tail = u"끝"_qs;
        // This local name hides the member function insert() for the rest of the test.
        const QString insert =
            u"INSERT INTO \"글\" (\"번호\", \"본문\", \"뒤\", \"자료\") VALUES (?, ?, ?, ?)"_qs;
        conn->execute(insert, {1, text, tail, bytes});
        // A short row with nulls after the long one: anything left in a buffer from row 1 would
        // show up here.
        conn->execute(insert, {2, tail, QVariant(), QVariant()});
        const QString select =
            u"SELECT \"본문\", \"뒤\", \"자료\" FROM \"글\" ORDER BY \"번호\""_qs;
        // Leaves the set on its second row, so each call needs a newly read set. A null text is
        // compared as an empty string, which is why isNull() is checked separately.
        auto check = [&](DbResultSet& rs) {
            QCOMPARE(rs.rowCount(), 2);
            QCOMPARE(rs.value(0).isNull(), text.isNull());
            QCOMPARE(rs.text(0), text.toString());
            QCOMPARE(rs.text(1), tail);  // the cell after a long one
            QCOMPARE(rs.value(2).isNull(), bytes.isNull());
            QCOMPARE(rs.value(2).toByteArray(), bytes.toByteArray());
            rs.next();
            QCOMPARE(rs.text(0), tail);
            QVERIFY(rs.value(1).isNull());
            QVERIFY(rs.value(2).isNull());
        };
        for (int round = 0; round < 2; ++round) {  // the second from the kept statement
            check(*conn->query(select));
            check(*conn->query(select, {}, ResultAccess::Updatable));
        }
        check(*conn->prepare(select)->query());
    }

    void keptQuerySeesColumnsAnotherConnectionAdds() {
        insert("c1", u"김철수"_qs, 1);
        const QString select = u"SELECT * FROM \"사람\" WHERE \"학번\" = ?"_qs;
        // Both ways of reading run once before the change, so each has had the chance to remember
        // three columns.
        QCOMPARE(conn->query(select, {u"c1"_qs})->columnCount(), 3);
        QCOMPARE(conn->query(select, {u"c1"_qs}, ResultAccess::Updatable)->columnCount(), 3);
        if (server) {
            QVERIFY2(ServerFixture::psql(kServerDatabase,
                                         u"ALTER TABLE public.\"사람\" ADD COLUMN \"메모\" text; "
                                         u"UPDATE public.\"사람\" SET \"메모\" = '새 칸'"_qs),
                     qPrintable(ServerFixture::error()));
        } else {
            // Closed at the end of this block, before conn is used again, so it can hold no lock
            // on the file.
            auto other = otherConnection();
            other->execute(u"ALTER TABLE \"사람\" ADD COLUMN \"메모\" TEXT"_qs);
            other->execute(u"UPDATE \"사람\" SET \"메모\" = '새 칸'"_qs);
        }
        // A kept write runs on as it did.
        try {
            insert("c2", u"이영희"_qs, 2);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.error().description));
        }
        // The file's driver reports the old columns to the first statement after the change.
        if (!server)
            conn->query(select, {u"c1"_qs});
        auto rs = conn->query(select, {u"c1"_qs});
        QCOMPARE(rs->columnCount(), 4);
        QCOMPARE(rs->text(u"메모"_qs), u"새 칸"_qs);
        auto editable = conn->query(select, {u"c1"_qs}, ResultAccess::Updatable);
        QCOMPARE(editable->columnCount(), 4);
        editable->edit();
        // Writing to the added column shows that the set also knows the new layout for its
        // updates, not only for reading.
        editable->setValue(u"메모"_qs, u"고침"_qs);
        editable->update();
        QCOMPARE(conn->query(select, {u"c1"_qs})->text(u"메모"_qs), u"고침"_qs);
    }

    void keptQueryNamesColumnsAnotherConnectionRenamed() {
        insert("r1", u"김철수"_qs, 1);
        const QString select = u"SELECT * FROM \"사람\" WHERE \"학번\" = ?"_qs;
        // Runs twice so that the second read comes from a statement already in use. A renaming
        // leaves the number of columns alone, so comparing counts would not reveal it.
        for (int run = 0; run < 2; ++run)
            QCOMPARE(conn->query(select, {u"r1"_qs})->columnName(1), u"이름"_qs);
        if (server) {
            QVERIFY2(ServerFixture::psql(kServerDatabase,
                                         u"ALTER TABLE public.\"사람\" RENAME COLUMN \"이름\" TO "
                                         u"\"성명\""_qs),
                     qPrintable(ServerFixture::error()));
        } else {
            otherConnection()->execute(
                u"ALTER TABLE \"사람\" RENAME COLUMN \"이름\" TO \"성명\""_qs);
            // The file's driver reports the old names to the first statement after the change.
            conn->query(select, {u"r1"_qs});
        }
        // The second round repeats both ways of reading once the new name has been seen, so an old
        // name must not come back.
        for (int run = 0; run < 2; ++run) {
            for (ResultAccess access : {ResultAccess::ReadOnly, ResultAccess::Updatable}) {
                auto rs = conn->query(select, {u"r1"_qs}, access);
                QCOMPARE(rs->columnName(1), u"성명"_qs);
                QCOMPARE(rs->text(u"성명"_qs), u"김철수"_qs);
            }
        }
    }

    void keptQueryFollowsItsOwnConnectionsNewTable() {
        // The login's own schema on the server: it may make tables there.
        conn->execute(u"CREATE TABLE \"임시\" (\"가\" integer)"_qs);
        conn->execute(u"INSERT INTO \"임시\" VALUES (1)"_qs);
        const QString select = u"SELECT * FROM \"임시\""_qs;
        QCOMPARE(conn->query(select)->columnCount(), 1);
        // This time the change comes from the same connection, and the text of the SELECT stays
        // exactly the same while the table behind it goes from one column to two.
        conn->execute(u"DROP TABLE \"임시\""_qs);
        conn->execute(u"CREATE TABLE \"임시\" (\"가\" integer, \"나\" text)"_qs);
        conn->execute(u"INSERT INTO \"임시\" VALUES (2, '둘')"_qs);
        auto rs = conn->query(select);
        QCOMPARE(rs->columnCount(), 2);
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->text(1), u"둘"_qs);
        // init() makes only its own table anew, so on the server this one would otherwise remain
        // for later tests.
        conn->execute(u"DROP TABLE \"임시\""_qs);
    }

    void valuesOfOtherKindsForTheSameText() {
        insert("v1", QVariant(), 1);
        insert("v2", u"이름"_qs, 2);
        conn->execute(u"INSERT INTO \"사람\" (\"학번\", \"이름\", \"차수\") VALUES (?, ?, ?)"_qs,
                      {u"v3"_qs, u"셋"_qs, QVariant()});
        // One text run with an integer, a floating-point number and a null: a parameter type
        // remembered from the first run must not be forced on the next.
        const QString find = u"SELECT \"학번\" FROM \"사람\" WHERE \"차수\" = ?"_qs;
        QCOMPARE(conn->query(find, {2})->text(0), u"v2"_qs);
        QCOMPARE(conn->query(find, {1.0})->text(0), u"v1"_qs);
        // A comparison with null is never true in SQL, so v3 is not found although its number is
        // null.
        QCOMPARE(conn->query(find, {QVariant()})->rowCount(), 0);
        QCOMPARE(count(u"\"이름\" IS NULL"_qs), 1);
        QCOMPARE(count(u"\"차수\" IS NULL"_qs), 1);
    }

    void moreTextsThanAreKept() {
        for (int i = 0; i < 80; ++i)
            insert(QStringLiteral("m%1").arg(i), "x", i);
        // Each text once, then again in the same order, so the earliest have gone meanwhile.
        for (int round = 0; round < 2; ++round) {
            // The number is part of the SQL text instead of being bound, which makes 80 different
            // statements.
            for (int i = 0; i < 80; ++i) {
                auto rs = conn->query(u"SELECT \"학번\" FROM \"사람\" WHERE \"차수\" = "_qs +
                                      QString::number(i));
                QCOMPARE(rs->rowCount(), 1);
                QCOMPARE(rs->text(0), QStringLiteral("m%1").arg(i));
            }
        }
        if (!server)
            return;
        // The server holds a plan for each statement the connection keeps: only a few.
        const int plans =
            conn->query(u"SELECT COUNT(*) FROM pg_prepared_statements"_qs)->value(0).toInt();
        // The view lists the prepared statements of this session alone. At least 2 shows that
        // statements are kept at all; at most 40 shows that older ones were released, since 80
        // texts were run.
        QVERIFY2(plans >= 2 && plans <= 40, qPrintable(QString::number(plans)));
    }
};

QTEST_MAIN(TestOdbcBackends)
#include "tst_odbcbackends.moc"

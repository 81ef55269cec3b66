/*
 * Runs the ODBC classes against real SQLite files: connections, result sets, transactions, the
 * table model and the writing of odbc.ini. Before each test function, and each row of a table,
 * init builds a new environment, a database with one table and a registered data source, and opens
 * it as conn. Tests act through conn and often confirm the outcome with count or a second
 * connection. Errors arrive as DbError, caught directly or turned into a number by errorOf.
 */
#include <QtTest>

#include <sys/stat.h>

#include <memory>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"
#include "platform/odbc/ResultSetModel.h"
#include "platform/odbc/SqlText.h"
#include "support/OdbcFixture.h"
#include "support/PermissionBits.h"
#include "support/TestEnv.h"

using OdbcFixture::errorOf;

static const QString kDsn = u"USER_한국대"_qs;

class TestOdbc : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // A test may reset or close this itself: cleanup accepts an empty pointer, and init opens a
    // new connection for the next test.
    std::shared_ptr<DbConnection> conn;
    QString dbPath;

    // The condition is pasted into the SQL as it stands, so values belong in params, in the order
    // of the question marks. The default condition 1 is true for every row and counts the whole
    // table.
    int count(const QString& where = QStringLiteral("1"), const QVariantList& params = {}) {
        auto rs = conn->query(u"SELECT COUNT(*) FROM \"사람\" WHERE "_qs + where, params);
        return rs->value(0).toInt();
    }

  private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        // A folder name with Korean letters and the driver's separator ";".
        dbPath = env->root() + u"/자료 폴더;1/test.db"_qs;
        // Later tests lean on this table's rules. NOCASE makes a1 and A1 the same key, the CHECK
        // refuses names of more than 5 characters, and STRICT refuses text in the INTEGER column,
        // which SQLite would otherwise store as it is.
        OdbcFixture::makeSqliteFile(
            dbPath, {u"CREATE TABLE \"사람\" (\"학번\" TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
                     u"\"이름\" TEXT, \"차수\" INTEGER, CHECK (length(\"이름\") <= 5)) STRICT"_qs});
        // The data source has to be registered before the next line can open it by name.
        OdbcFixture::registerDataSource(kDsn, dbPath);
        conn = DbConnection::open(kDsn);
    }
    void cleanup() {
        // The connection goes first, while the environment holding its database file is still
        // there.
        conn.reset();
        env.reset();
    }

    void koreanRoundTrip() {
        // For an INSERT, execute returns the number of rows written.
        QCOMPARE(conn->execute(u"INSERT INTO \"사람\" VALUES (?, ?, ?)"_qs,
                               {u"가01"_qs, u"홍길동"_qs, 3}),
                 1);
        auto rs = conn->query(u"SELECT * FROM \"사람\""_qs);
        QCOMPARE(rs->columnCount(), 3);
        QCOMPARE(rs->columnName(0), u"학번"_qs);
        QCOMPARE(rs->columnName(1), u"이름"_qs);
        QCOMPARE(rs->text(u"이름"_qs), u"홍길동"_qs);
        // Whole numbers come back as 64-bit values, whatever the size of the number.
        QCOMPARE(rs->value(u"차수"_qs), QVariant(qlonglong(3)));
        QCOMPARE(rs->value(0).toString(), u"가01"_qs);
    }

    // Connections to many files, one after another, leave no descriptors behind; two on one
    // file share what they hold, and the second still sees the first's changes.
    void connectionsLeaveNoDescriptors() {
        // Listing the folder may itself open a descriptor, but it does so in both counts and
        // cancels out.
        const auto openFiles = [] {
            return QDir(u"/proc/self/fd"_qs).entryList(QDir::Files).size();
        };
        // The connection made by init is dropped first, so that the starting count contains none
        // of its descriptors.
        conn.reset();
        const qsizetype before = openFiles();
        // Both connections end with each turn, so 40 are opened in all, on 20 different files.
        for (int i = 0; i < 20; ++i) {
            const QString path = env->root() + QStringLiteral("/많은/%1.db").arg(i);
            OdbcFixture::makeSqliteFile(path, {u"CREATE TABLE \"표\" (\"가\" INTEGER)"_qs});
            auto one = DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(path));
            auto two = DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(path));
            QCOMPARE(two->query(u"SELECT * FROM \"표\""_qs)->columnName(0), u"가"_qs);
            // The second connection has already read the old column name, so it has to notice a
            // change of schema made through the first.
            one->execute(u"ALTER TABLE \"표\" RENAME COLUMN \"가\" TO \"나\""_qs);
            two->query(u"SELECT * FROM \"표\""_qs);  // the first after the change may lag
            QCOMPARE(two->query(u"SELECT * FROM \"표\""_qs)->columnName(0), u"나"_qs);
        }
        QCOMPARE(openFiles(), before);
    }

    void valuesKeepTheirKind() {
        // This is 12000 characters, or 36000 bytes in UTF-8, long enough to show a value cut off
        // at a small fixed buffer.
        const QString longText = QString(u"가나다라"_qs).repeated(3000);
        conn->execute(u"CREATE TABLE v (t TEXT, n INTEGER, r REAL, b BLOB)"_qs);
        // The number needs more than 32 bits. The blob starts with a zero byte and gives its
        // length, so treating it as a C string would lose everything.
        conn->execute(u"INSERT INTO v VALUES (?, ?, ?, ?)"_qs,
                      {longText, qlonglong(1) << 40, 1.25, QByteArray("\0\1\2", 3)});
        // A null QString is bound as an empty text and not as NULL; the real NULLs are written in
        // the statement itself.
        conn->execute(u"INSERT INTO v VALUES (?, NULL, NULL, NULL)"_qs, {QString()});
        auto rs = conn->query(u"SELECT t, n, r, b FROM v ORDER BY rowid"_qs);
        QCOMPARE(rs->text(0), longText);
        QCOMPARE(rs->value(1), QVariant(qlonglong(1) << 40));
        QCOMPARE(rs->value(2).toDouble(), 1.25);
        QCOMPARE(rs->value(3).toByteArray(), QByteArray("\0\1\2", 3));
        rs->next();
        // An empty text and a missing value stay apart.
        QVERIFY(!rs->value(0).isNull());
        // Text gives an empty string both here and for NULL, so only isNull on the value tells the
        // two apart.
        QCOMPARE(rs->text(0), QString());
        QVERIFY(rs->value(1).isNull());
        QCOMPARE(rs->text(1), QString());
    }

    void errorNumbers_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        QTest::newRow("syntax error") << u"SELEC * FROM \"사람\""_qs << 40002;
        QTest::newRow("unknown table") << u"SELECT * FROM nothing"_qs << 40002;
        QTest::newRow("duplicate key") << u"INSERT INTO \"사람\" VALUES ('a1', 'x', 1)"_qs << 3022;
        QTest::newRow("duplicate key, other case")
            << u"INSERT INTO \"사람\" VALUES ('A1', 'x', 1)"_qs << 3022;
        // The name has 6 characters where 5 are allowed. This breaks a constraint just as a
        // duplicate key does, so the number cannot rest on the general class of constraint errors.
        QTest::newRow("check is not a duplicate")
            << u"INSERT INTO \"사람\" VALUES ('b1', '가나다라마바', 1)"_qs << 40002;
        QTest::newRow("text into a number")
            << u"INSERT INTO \"사람\" VALUES ('b1', 'x', 'abc')"_qs << 40002;
    }
    void errorNumbers() {
        QFETCH(QString, sql);
        QFETCH(int, number);
        // This row is what the duplicate key cases collide with, and the one row that must remain
        // at the end.
        conn->execute(u"INSERT INTO \"사람\" VALUES ('a1', 'x', 1)"_qs);
        // If nothing is thrown the number stays 0, which matches no row of the table.
        int got = 0;
        QString description;
        try {
            conn->execute(sql);
        } catch (const DbError& e) {
            got = e.number();
            description = e.error().description;
        }
        QCOMPARE(got, number);
        QVERIFY2(description.contains(u"[SQLite]"_qs), qPrintable(description));
        // A rejected statement leaves the connection usable.
        QCOMPARE(count(), 1);
    }

    void navigation() {
        auto empty = conn->query(u"SELECT * FROM \"사람\""_qs);
        QCOMPARE(empty->rowCount(), 0);
        QVERIFY(empty->isEnd());
        // An empty set has no current row, so reading and stepping on both raise an error instead
        // of giving an empty value or doing nothing.
        QCOMPARE(errorOf([&] { empty->value(0); }), AppError::NoCurrentRow);
        QCOMPARE(errorOf([&] { empty->next(); }), AppError::NoCurrentRow);

        for (int i = 1; i <= 3; ++i)
            conn->execute(u"INSERT INTO \"사람\" VALUES (?, ?, ?)"_qs,
                          {QStringLiteral("k%1").arg(i), QStringLiteral("n%1").arg(i), i});
        // Of the three rows, the bound 2 lets through the second and the third.
        auto rs = conn->query(
            u"SELECT \"학번\", \"차수\" FROM \"사람\" WHERE \"차수\" >= ? "
            u"ORDER BY \"차수\""_qs,
            {2});
        QCOMPARE(rs->rowCount(), 2);
        QStringList seen;
        for (rs->first(); !rs->isEnd(); rs->next())
            seen << rs->text(u"학번"_qs);
        QCOMPARE(seen, QStringList({"k2", "k3"}));
        // The loop has left the set past its last row; first brings it back to a readable one.
        QCOMPARE(errorOf([&] { rs->value(0); }), AppError::NoCurrentRow);
        rs->first();
        QCOMPARE(rs->value(1).toInt(), 2);
        // Positions count from 0 in the result, not in the table: this column is the table's third
        // but the second one selected.
        QCOMPARE(rs->columnIndex(u"차수"_qs), 1);
        QCOMPARE(errorOf([&] { rs->value(u"없음"_qs); }), AppError::ItemNotFound);
        // With two columns, 2 is the first index out of range, and it gives the same error as an
        // unknown name.
        QCOMPARE(errorOf([&] { rs->value(2); }), AppError::ItemNotFound);
        rs->close();
        // After close even the row count is refused, so a closed set cannot be taken for an empty
        // one.
        QCOMPARE(errorOf([&] { rs->rowCount(); }), AppError::ObjectInvalid);
    }

    void addEditStoreDelete() {
        auto rs = conn->query(u"SELECT * FROM \"사람\""_qs, {}, ResultAccess::Updatable);
        QVERIFY(rs->isUpdatable());
        // A new row is built in three steps: addNew opens a pending row, setValue fills it, and
        // update writes it to the table.
        rs->addNew();
        rs->setValue(u"학번"_qs, u"s1"_qs);
        rs->setValue(u"이름"_qs, u"김철수"_qs);
        rs->setValue(2, 1);
        QCOMPARE(rs->text(u"이름"_qs), u"김철수"_qs);  // the pending value
        rs->update();
        rs->addNew();
        // Only the key is given here; the table allows the other two columns to stay without a
        // value.
        rs->setValue(u"학번"_qs, u"s2"_qs);
        rs->update();
        QCOMPARE(count(), 2);

        // A duplicate key is refused by number and the pending row can be dropped.
        rs->addNew();
        // The capital letter makes no difference under NOCASE, so this is the key s1 again.
        rs->setValue(u"학번"_qs, u"S1"_qs);
        QCOMPARE(errorOf([&] { rs->update(); }), AppError::DuplicateKey);
        rs->cancelUpdate();

        auto edit = conn->query(u"SELECT * FROM \"사람\" WHERE \"학번\" = ?"_qs, {u"s1"_qs},
                                ResultAccess::Updatable);
        QCOMPARE(edit->rowCount(), 1);
        edit->edit();
        edit->setValue(u"이름"_qs, u"이영희"_qs);
        edit->setValue(u"학번"_qs, u"s9"_qs);  // the key itself may change
        // The row has to be found by its old key s1 while s9 is being written; searching with the
        // new key would find nothing.
        edit->update();
        QCOMPARE(edit->text(u"이름"_qs), u"이영희"_qs);
        QCOMPARE(
            count(u"\"학번\" = ? AND \"이름\" = ? AND \"차수\" = 1"_qs, {u"s9"_qs, u"이영희"_qs}),
            1);
        // No row is left under the old key, so the edit changed the row and did not add a second
        // one.
        QCOMPARE(count(u"\"학번\" = 's1'"_qs), 0);

        auto del = conn->query(u"SELECT * FROM \"사람\" ORDER BY \"학번\""_qs, {},
                               ResultAccess::Updatable);
        QCOMPARE(del->text(0), u"s2"_qs);
        // After a removal the count drops at once, but the position stays on the gap, where
        // nothing can be read until next moves on.
        del->remove();
        QCOMPARE(del->rowCount(), 1);
        QCOMPARE(errorOf([&] { del->value(0); }), AppError::NoCurrentRow);
        del->next();  // onto the row after the deleted one
        QCOMPARE(del->text(0), u"s9"_qs);
        QCOMPARE(count(), 1);
    }

    void rowGoneMeanwhile() {
        conn->execute(u"INSERT INTO \"사람\" VALUES ('g1', 'x', 1)"_qs);
        auto rs = conn->query(u"SELECT * FROM \"사람\""_qs, {}, ResultAccess::Updatable);
        // The row disappears behind the result set, which still holds its copy.
        conn->execute(u"DELETE FROM \"사람\""_qs);
        // Starting an edit and setting a value work on the held copy and notice nothing; the loss
        // is reported when update or remove reaches the table.
        rs->edit();
        rs->setValue(1, u"y"_qs);
        QCOMPARE(errorOf([&] { rs->update(); }), AppError::NoCurrentRow);
        QCOMPARE(errorOf([&] { rs->remove(); }), AppError::NoCurrentRow);
    }

    void readOnlySets_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("access");
        QTest::newRow("opened read-only")
            << u"SELECT * FROM \"사람\""_qs << int(ResultAccess::ReadOnly);
        // Updatable is asked for here but not granted: without the key column there is nothing to
        // tell which table row a change belongs to.
        QTest::newRow("key not in the result")
            << u"SELECT \"이름\" FROM \"사람\""_qs << int(ResultAccess::Updatable);
        QTest::newRow("no table") << u"SELECT 1 AS one, 'a1' AS two"_qs
                                  << int(ResultAccess::Updatable);
    }
    void readOnlySets() {
        QFETCH(QString, sql);
        QFETCH(int, access);
        conn->execute(u"INSERT INTO \"사람\" VALUES ('a1', 'x', 1)"_qs);
        auto rs = conn->query(sql, {}, static_cast<ResultAccess>(access));
        QVERIFY(!rs->isUpdatable());
        QCOMPARE(errorOf([&] { rs->edit(); }), AppError::ReadOnlyObject);
        QCOMPARE(errorOf([&] { rs->addNew(); }), AppError::ReadOnlyObject);
        QCOMPARE(errorOf([&] { rs->remove(); }), AppError::ReadOnlyObject);
        // Setting a value gives a different error from the calls above, because no edit or new row
        // was started before it.
        QCOMPARE(errorOf([&] { rs->setValue(0, 1); }), AppError::UpdateWithoutEdit);
        QCOMPARE(count(), 1);
    }

    void transactions() {
        {
            // The unit begins the transaction when it is built, so the insert after it is already
            // part of it.
            DbTransaction unit(*conn);
            conn->execute(u"INSERT INTO \"사람\" VALUES ('t1', 'x', 1)"_qs);
            QCOMPARE(count(), 1);  // visible inside the unit
            // Leaving the scope without commit rolls the unit back.
        }
        QVERIFY(!conn->inTransaction());
        QCOMPARE(count(), 0);

        conn->beginTransaction();
        conn->execute(u"INSERT INTO \"사람\" VALUES ('t2', 'x', 1)"_qs);
        // A refused statement does not end the transaction: the rollback below still works and
        // takes t2 away as well.
        QCOMPARE(errorOf([&] { conn->execute(u"INSERT INTO \"사람\" VALUES ('T2', 'x', 1)"_qs); }),
                 AppError::DuplicateKey);
        conn->rollback();
        QCOMPARE(count(), 0);

        {
            DbTransaction unit(*conn);
            conn->execute(u"INSERT INTO \"사람\" VALUES ('t3', 'x', 1)"_qs);
            unit.commit();
        }
        // Another connection sees what was committed.
        auto other = DbConnection::open(kDsn);
        // Only t3 was committed, so the count is 1.
        QCOMPARE(other->query(u"SELECT COUNT(*) FROM \"사람\""_qs)->value(0).toInt(), 1);
        // The unit has already ended its transaction, and a commit with none open is an error
        // rather than a silent success.
        QCOMPARE(errorOf([&] { conn->commit(); }), AppError::QueryRejected);
    }

    void openFailures_data() {
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<bool>("removeFile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no such data source") << u"ISSUE_없음"_qs << false << u"IM002"_qs;
        QTest::newRow("database file missing") << kDsn << true << u"[SQLite]"_qs;
        // This name has 19 characters, under ODBC's limit of 32 for data source names, but takes
        // 45 bytes in UTF-8, which is over it.
        QTest::newRow("name too long")
            << u"ISSUE_한국과학기술원부설고등학교"_qs << false << u"too long"_qs;
    }
    void openFailures() {
        QFETCH(QString, dataSource);
        QFETCH(bool, removeFile);
        QFETCH(QString, expected);
        // The connection from init is closed before its file may be deleted, so the open below
        // starts afresh.
        conn.reset();
        if (removeFile)
            QVERIFY(QFile::remove(dbPath));
        AppError error;
        try {
            DbConnection::open(dataSource, u"관리자"_qs, u"s3cret"_qs);
        } catch (const DbError& e) {
            error = e.error();
        }
        QCOMPARE(error.number, AppError::QueryRejected);
        QVERIFY2(error.description.contains(expected), qPrintable(error.description));
        // A missing file must not be created empty behind the data source's back.
        QCOMPARE(QFile::exists(dbPath), !removeFile);
    }

    void closedConnection() {
        auto rs = conn->query(u"SELECT * FROM \"사람\""_qs, {}, ResultAccess::Updatable);
        conn->close();
        QVERIFY(!conn->isOpen());
        QCOMPARE(errorOf([&] { conn->execute(u"SELECT 1"_qs); }), AppError::ObjectInvalid);
        // Filling a new row happens in memory and still works on a closed connection; the error
        // comes when update has to write.
        rs->addNew();
        rs->setValue(0, u"c1"_qs);
        QCOMPARE(errorOf([&] { rs->update(); }), AppError::ObjectInvalid);
    }

    void quotedNames() {
        // A name that tries to end the identifier stays one name.
        const QString odd = u"a\" TEXT); DROP TABLE \"사람\"; --"_qs;
        conn->execute(u"CREATE TABLE q ("_qs + quoteIdentifier(odd) + u" TEXT)"_qs);
        auto rs = conn->query(u"SELECT * FROM q"_qs);
        QCOMPARE(rs->columnName(0), odd);
        QCOMPARE(count(), 0);  // the table is still there
    }

    void model() {
        conn->execute(u"INSERT INTO \"사람\" VALUES ('m1', '가', NULL), ('m2', '나', 2)"_qs);
        std::shared_ptr<DbResultSet> rs =
            conn->query(u"SELECT * FROM \"사람\" ORDER BY \"학번\""_qs);
        // The model shares the result set with the test, so closing it through rs affects the
        // model too.
        ResultSetModel model(rs);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"이름"_qs);
        QCOMPARE(model.data(model.index(1, 1)).toString(), u"나"_qs);
        // A NULL is shown as empty text.
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString());
        QCOMPARE(model.data(model.index(1, 2)).toString(), u"2"_qs);
        rs->close();
        // A closed set refuses to give its row count, and the refreshed model has to turn that
        // into an empty table rather than pass the error on to a view.
        model.refresh();
        QCOMPARE(model.rowCount(), 0);
    }

    void dataSourceEntries() {
        const QString ini = env->odbcIni();
        // The function returns an error or nothing, so the negation means success.
        QVERIFY(!OdbcConfig::writeUserDataSource(u"ISSUE_한국대"_qs,
                                                 {{"Driver", "SQLite3"}, {"Extra", "kept"}}));
        // The second write goes to the same section and merges: Database is added and Extra, which
        // it does not mention, stays.
        QVERIFY(!OdbcConfig::writeUserDataSource(u"ISSUE_한국대"_qs,
                                                 {{"Driver", "SQLite3"}, {"Database", dbPath}}));
        const auto keys = OdbcFixture::iniSection(ini, u"ISSUE_한국대"_qs);
        QCOMPARE(keys.value("Extra"), u"kept"_qs);
        QCOMPARE(keys.value("Database"), dbPath);
        QVERIFY(DbConnection::open(u"ISSUE_한국대"_qs)->isOpen());

        // Names the ini file or the driver manager cannot hold are refused, and say so.
        for (const QString& name : {u"USER_a]b"_qs, u"USER_한국과학기술원부설고등학교"_qs}) {
            const auto bad = OdbcConfig::writeUserDataSource(name, {{"Driver", "SQLite3"}});
            QVERIFY(bad);
            QVERIFY(bad->description.startsWith(name + u": "_qs));
            QVERIFY(!OdbcFixture::iniSections(ini).contains(name));
        }
    }

    // A section name with a control character would break the ini file's lines (a line
    // break writes a section of its own): refused before anything is written.
    void controlCharacterInName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("LF") << u"USER_A\nB"_qs;
        QTest::newRow("CR") << u"USER_A\rB"_qs;
        // CR and LF are covered both alone and together, since a check for just one of them would
        // let the other through.
        QTest::newRow("CR LF, korean") << u"USER_한국대\r\nZ"_qs;
        QTest::newRow("tab") << u"USER_A\tB"_qs;
        // The literal is split because B is also a hex digit and would otherwise be read as part
        // of the escape.
        QTest::newRow("escape") << u"USER_A\x1b"
                                   u"B"_qs;
        QTest::newRow("DEL") << u"USER_A\x7f"
                                u"B"_qs;
        // In UTF-8 this character becomes two bytes, both above 0x7F, so a check for bytes below
        // 0x20 would miss it.
        QTest::newRow("C1 control") << u"USER_A\u0085B"_qs;
    }
    void controlCharacterInName() {
        QFETCH(QString, name);
        QFile ini(env->odbcIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray before = ini.readAll();
        ini.close();
        // The file already holds the data source registered by init; with an empty file the
        // comparison at the end would prove little.
        QVERIFY(!before.isEmpty());
        const auto error =
            OdbcConfig::writeUserDataSource(name, {{"Driver", "SQLite3"}, {"Database", dbPath}});
        QVERIFY(error);
        QVERIFY(error->description.startsWith(name + u": "_qs));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The content must be the same byte for byte, so neither a partial section nor a rewrite
        // in another layout passes.
        QCOMPARE(ini.readAll(), before);
    }

    // The driver honours keys that load code: the program keeps its odbc.ini owner-only,
    // whatever the umask, and a read-only one is not made writable.
    void iniIsOwnerOnly_data() {
        QTest::addColumn<int>("mode");  // -1: no file yet
        QTest::addColumn<int>("expected");
        QTest::newRow("created under umask 000") << -1 << 0600;
        QTest::newRow("open to all") << 0666 << 0600;
        QTest::newRow("readable by all") << 0644 << 0600;
        // Access for group and others is taken away here too, although the write itself is
        // refused.
        QTest::newRow("read-only") << 0444 << 0400;
    }
    void iniIsOwnerOnly() {
        QFETCH(int, mode);
        QFETCH(int, expected);
        const QByteArray ini = QFile::encodeName(env->odbcIni());
        if (mode < 0)
            QVERIFY(QFile::remove(env->odbcIni()));
        else
            QCOMPARE(::chmod(ini.constData(), static_cast<mode_t>(mode)), 0);
        // With a umask of 0 nothing is masked out by the process, so a new file is owner-only just
        // if the code asks for it. The old mask is put back before the checks, as it applies to
        // the whole process.
        const mode_t umaskBefore = ::umask(0);
        std::optional<AppError> error;
        {
            PermissionBitsEnforced bits;
            error = OdbcConfig::writeUserDataSource(u"ISSUE_권한"_qs, {{"Driver", "SQLite3"}});
        }
        ::umask(umaskBefore);
        // The word struct is required, because a function of the same name hides the type.
        struct stat st {};
        QCOMPARE(::stat(ini.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), expected);
        const bool writable = mode != 0444;
        QCOMPARE(!error, writable);
        // A refused write must report an error and also leave no section behind; a successful one
        // must do neither.
        QCOMPARE(OdbcFixture::iniSections(env->odbcIni()).contains(u"ISSUE_권한"_qs), writable);
    }
};

QTEST_MAIN(TestOdbc)
#include "tst_odbc.moc"

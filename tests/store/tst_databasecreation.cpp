#include <QtTest>

#include <memory>

#include "platform/odbc/DbConnection.h"
#include "store/DataDesign.h"
#include "store/DataSet.h"
#include "store/DatabaseCreation.h"
#include "store/ServerTables.h"
#include "store/SharedState.h"
#include "support/OdbcFixture.h"
#include "support/TestEnv.h"

using Table = TableSchema::Table;

using OdbcFixture::errorOf;

// A design: DATA 1 "학번" (8), DATA 2 "성명" (5), DATA 3 to 10 left unnamed.
static void setDesign(const QString& key) {
    // Slots 1 and 2 are filled by the loop and then replaced. The blanks around the second name
    // check trimming in the tests that list or use the column as "성명".
    SharedState& s = shared();
    s.DataKey = key;
    for (int k = 1; k <= 10; ++k) {
        s.DataName[k] = QStringLiteral("DATA%1").arg(k);
        s.DataLen[k] = QStringLiteral("10");
    }
    s.DataName[1] = u"학번"_qs;
    s.DataLen[1] = u"8"_qs;
    s.DataName[2] = u" 성명 "_qs;  // names are used trimmed
    s.DataLen[2] = u"5"_qs;
}

// Lists the columns in table order, as the schema test compares position by position. "N" puts the
// counter in front, and the issue table adds two columns at the end: a person table has 13 columns
// for "Y" and 14 for "N", an issue table 15 and 16.
static QStringList expectedColumns(const QString& key, Table table) {
    QStringList names;
    if (key == "N")
        names << "Auto_ID";
    names << u"학번"_qs << u"성명"_qs;
    for (int k = 3; k <= 10; ++k)
        names << QStringLiteral("DATA%1").arg(k);
    names << u"차수"_qs << u"등록일자"_qs << u"발급일자"_qs;
    if (table == Table::Issue)
        names << u"수수료"_qs << u"구분"_qs;
    return names;
}

class TestDatabaseCreation : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    QString univDb() const { return env->programFolder() + "/UnivDB"; }

    // Creates the database and opens it through a data source of its own.
    std::shared_ptr<DbConnection> createAndOpen(Table table) {
        // An existing file counts as success, so a second call within one test opens what is
        // already there. On an error the null result makes the caller's QVERIFY fail, with the
        // reason in the log.
        const auto error = DatabaseCreation::create(table);
        if (error)
            qWarning() << error->number << error->description;
        if (error)
            return {};
        const QString dsn = table == Table::User ? u"USER_시험"_qs : u"ISSUE_시험"_qs;
        // The names are fixed, so registering again points them at the current environment's file.
        // They stay registered for the rest of the test, and a later DbConnection::open() can use
        // them directly.
        OdbcFixture::registerDataSource(dsn, DatabaseCreation::filePath(table));
        return DbConnection::open(dsn);
    }

  private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        QVERIFY(QDir().mkpath(univDb()));
    }
    void cleanup() { env.reset(); }

    void schema_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("table");
        QTest::newRow("N person") << "N" << int(Table::User);
        QTest::newRow("N issue") << "N" << int(Table::Issue);
        QTest::newRow("Y person") << "Y" << int(Table::User);
        QTest::newRow("Y issue") << "Y" << int(Table::Issue);
        // Any flag other than "N" is expected to behave as "Y"; the expectations below test for
        // "N" alone for the same reason.
        QTest::newRow("empty flag is Y") << "" << int(Table::User);
    }
    void schema() {
        QFETCH(QString, key);
        QFETCH(int, table);
        setDesign(key);
        auto conn = createAndOpen(Table(table));
        QVERIFY(conn);
        const QString name = Table(table) == Table::User ? "USER_TBL" : "ISSUE_TBL";
        auto rs = conn->query(u"SELECT * FROM "_qs + name);
        QStringList columns;
        for (int c = 0; c < rs->columnCount(); ++c)
            columns << rs->columnName(c);
        QCOMPARE(columns, expectedColumns(key, Table(table)));

        // The primary key, column by column in key order.
        auto info = conn->query(
            u"SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 "
            u"ORDER BY pk"_qs,
            {name});
        // SQLite's pk value is the column's place in the primary key, counted from 1, and 0
        // outside it. Filtering and sorting by it gives the key in its own order, which may differ
        // from the column order.
        QStringList keys;
        for (; !info->isEnd(); info->next())
            keys << info->text(0);
        QStringList expectedKeys;
        if (key == "N")
            expectedKeys << "Auto_ID";
        else
            expectedKeys << u"학번"_qs;
        // The same person can be issued a card more than once, so for "Y" the issue table needs
        // the count as a second key column. With the counter, Auto_ID alone is the key in both
        // tables.
        if (key != "N" && Table(table) == Table::Issue)
            expectedKeys << u"차수"_qs;
        QCOMPARE(keys, expectedKeys);
        // In Qt's permission flags 0x0070 is the group and 0x0007 everybody else. The mask
        // therefore demands that only the owner can reach the file.
        QCOMPARE(QFileInfo(DatabaseCreation::filePath(Table(table))).permissions() & 0x0077, 0);
    }

    void counter() {
        setDesign("N");
        auto conn = createAndOpen(Table::User);
        QVERIFY(conn);
        // DATA 1 may be empty and repeat when the counter is the key.
        conn->execute(u"INSERT INTO USER_TBL (\"학번\", \"차수\") VALUES ('', 0)"_qs);
        conn->execute(u"INSERT INTO USER_TBL (\"학번\", \"차수\") VALUES ('', 0)"_qs);
        // Sorting by rowid gives the order of insertion without relying on Auto_ID, which is the
        // value being checked.
        auto rs = conn->query(u"SELECT Auto_ID FROM USER_TBL ORDER BY rowid"_qs);
        QCOMPARE(rs->rowCount(), 2);
        const qlonglong first = rs->value(0).toLongLong();
        rs->next();
        QVERIFY(rs->value(0).toLongLong() > first);

        // The import's road: rows added and edited through a result set over the table, the
        // counter left to the database and used as the key.
        auto table = conn->query(u"SELECT * FROM USER_TBL "_qs, {}, ResultAccess::Updatable);
        QVERIFY(table->isUpdatable());
        // Auto_ID is not set on the new row, so update() must leave it to the database instead of
        // writing an empty value.
        table->addNew();
        table->setValue(u"학번"_qs, u"새사람"_qs);
        table->update();
        // Moves from the added row back to the oldest one. Its edit must find the row by the
        // counter, since both older rows have the same empty DATA 1.
        table->first();
        table->edit();
        table->setValue(u"성명"_qs, u"고침"_qs);
        table->update();
        auto check = conn->query(
            u"SELECT Auto_ID, \"학번\", \"성명\" FROM USER_TBL "
            u"ORDER BY Auto_ID"_qs);
        // Still three rows: the edit changed a row and did not add one. Sorted by counter, the
        // edited row comes first with its old Auto_ID and the added one last.
        QCOMPARE(check->rowCount(), 3);
        QCOMPARE(check->value(0).toLongLong(), first);
        QCOMPARE(check->text(2), u"고침"_qs);
        check->next();
        check->next();
        QCOMPARE(check->text(1), u"새사람"_qs);
        // The counters must rise strictly. If the first is 1, the second is at least 2 and the
        // third at least 3, hence more than first + 1.
        QVERIFY(check->value(0).toLongLong() > first + 1);
    }

    void refusals_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("number");  // 0: accepted
        // The rows below meet an existing row ('A01', 1). In this table 3022 stands for a repeated
        // key and 40002 for the other refusals: an empty or missing key value, a text that is too
        // long, or a bad number.
        const QString person = u"INSERT INTO USER_TBL (\"학번\", \"성명\", \"차수\") VALUES "_qs;
        const QString issue = u"INSERT INTO ISSUE_TBL (\"학번\", \"차수\") VALUES "_qs;
        QTest::newRow("Y same DATA 1")
            << "Y" << int(Table::User) << person + "('A01', 'x', 1)" << 3022;
        // The key ignores letter case, so 'a01' collides with the stored 'A01'.
        QTest::newRow("Y DATA 1 in other case")
            << "Y" << int(Table::User) << person + "('a01', 'x', 1)" << 3022;
        QTest::newRow("Y empty DATA 1")
            << "Y" << int(Table::User) << person + "('', 'x', 1)" << 40002;
        QTest::newRow("Y missing DATA 1")
            << "Y" << int(Table::User) << u"INSERT INTO USER_TBL (\"성명\") VALUES ('x')"_qs
            << 40002;
        // Only the key field must be filled; the other design fields may be empty.
        QTest::newRow("Y empty DATA 2")
            << "Y" << int(Table::User) << person + "('B01', '', 1)" << 0;
        // Lengths count characters, not bytes: these five syllables take 15 bytes in UTF-8 and
        // still fit a field of length 5.
        QTest::newRow("length 5 takes 5")
            << "Y" << int(Table::User) << person + u"('B01', '가나다라마', 1)"_qs << 0;
        QTest::newRow("length 5 refuses 6")
            << "Y" << int(Table::User) << person + u"('B01', '가나다라마바', 1)"_qs << 40002;
        QTest::newRow("number refuses text")
            << "Y" << int(Table::User) << person + "('B01', 'x', 'abc')" << 40002;
        QTest::newRow("number refuses fraction")
            << "Y" << int(Table::User) << person + "('B01', 'x', 1.5)" << 40002;
        // 2147483648 is one more than the largest signed 32-bit value, 2147483647. SQLite itself
        // would store it, so the table needs its own range check.
        QTest::newRow("number is 32-bit")
            << "Y" << int(Table::User) << person + "('B01', 'x', 2147483648)" << 40002;
        // The key is the pair of DATA 1 and count. ('A01', 2) differs from ('A01', 1) in the count
        // and is taken, while ('a01', 1) matches it in both parts.
        QTest::newRow("issue: same DATA 1, other count")
            << "Y" << int(Table::Issue) << issue + "('A01', 2)" << 0;
        QTest::newRow("issue: same DATA 1 and count")
            << "Y" << int(Table::Issue) << issue + "('a01', 1)" << 3022;
        QTest::newRow("issue: no count")
            << "Y" << int(Table::Issue) << u"INSERT INTO ISSUE_TBL (\"학번\") VALUES ('C01')"_qs
            << 40002;
        QTest::newRow("layout name of 30")
            << "Y" << int(Table::Issue)
            << u"INSERT INTO ISSUE_TBL (\"학번\", \"차수\", \"구분\") VALUES ('C01', 1, ?)"_qs << 0;
    }
    void refusals() {
        QFETCH(QString, key);
        QFETCH(int, table);
        QFETCH(QString, second);
        QFETCH(int, number);
        setDesign(key);
        auto conn = createAndOpen(Table(table));
        QVERIFY(conn);
        const QString name = Table(table) == Table::User ? "USER_TBL" : "ISSUE_TBL";
        conn->execute(u"INSERT INTO "_qs + name + u" (\"학번\", \"차수\") VALUES ('A01', 1)"_qs);
        // Only the layout row contains a question mark; it is bound to 30 syllables. The other
        // statements carry their values as literals and must get no parameters.
        const QVariantList params =
            second.contains(u'?') ? QVariantList{QString(30, u'구')} : QVariantList{};
        QCOMPARE(errorOf([&] { conn->execute(second, params); }), number);
        // Counting afterwards shows that a refused row left nothing behind: 1 is the first row
        // alone, 2 means the second was accepted.
        const int rows = conn->query(u"SELECT COUNT(*) FROM "_qs + name)->value(0).toInt();
        QCOMPARE(rows, number == 0 ? 2 : 1);
    }

    // Names that look like text placeholders are names like any other: the table has them,
    // and the length check of the key column still counts that column's value.
    void placeholderLikeNames_data() {
        // QString::arg() also replaces markers in text inserted by an earlier arg(). A field
        // called "A%1" would be altered if the SQL were built by chained calls, and "%L1" is the
        // localized form of the same marker.
        QTest::addColumn<QString>("name");
        QTest::newRow("A%1") << "A%1";
        QTest::newRow("A%2") << "A%2";
        QTest::newRow("%%") << "%%";
        QTest::newRow("A%L1") << "A%L1";
    }
    void placeholderLikeNames() {
        QFETCH(QString, name);
        setDesign("Y");
        shared().DataName[1] = name;  // length 8, the key
        // A second name of the same kind, in a field that is not the key. It becomes the fourth
        // column, index 3, because "Y" has no counter in front.
        shared().DataName[4] = name + "x";
        for (const Table table : {Table::User, Table::Issue}) {
            auto conn = createAndOpen(table);
            QVERIFY(conn);
            const QString tableName = table == Table::User ? "USER_TBL" : "ISSUE_TBL";
            auto rs = conn->query(u"SELECT * FROM "_qs + tableName);
            QCOMPARE(rs->columnName(0), name);
            QCOMPARE(rs->columnName(3), name + "x");
            // Joined with plus signs, since arg() in the test itself could distort the very names
            // under test.
            const QString insert = u"INSERT INTO "_qs + tableName + u" (\""_qs + name +
                                   u"\", \"차수\") VALUES (?, 1)"_qs;
            // The key has length 8: nine characters are refused and eight accepted, which leaves
            // the single row counted below. A check built on a damaged column name would not draw
            // the line there.
            QCOMPARE(errorOf([&] { conn->execute(insert, {QString(9, u'가')}); }), 40002);
            QCOMPARE(errorOf([&] { conn->execute(insert, {QString(8, u'가')}); }), 0);
            QCOMPARE(conn->query(u"SELECT COUNT(*) FROM "_qs + tableName)->value(0).toInt(), 1);
        }
    }

    // A person can be registered before a card is issued. The issue date is left out of the insert
    // and must read back as null, not as an empty text or a default date.
    void personRowWithoutIssueDate() {
        setDesign("Y");
        auto conn = createAndOpen(Table::User);
        QVERIFY(conn);
        conn->execute(
            u"INSERT INTO USER_TBL (\"학번\", \"성명\", \"차수\", \"등록일자\") "
            u"VALUES (?, ?, ?, ?)"_qs,
            {u"20240001"_qs, u"홍길동"_qs, 0, u"20240301"_qs});
        auto rs = conn->query(u"SELECT * FROM USER_TBL"_qs);
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->text(u"성명"_qs), u"홍길동"_qs);
        QVERIFY(rs->value(u"발급일자"_qs).isNull());
    }

    void onlyTheMissingOneIsCreated() {
        setDesign("Y");
        QVERIFY(!DatabaseCreation::DBCreation());
        auto conn = createAndOpen(Table::User);  // finds the file there: nothing new
        QVERIFY(conn);
        conn->execute(u"INSERT INTO USER_TBL (\"학번\") VALUES ('kept')"_qs);
        conn->close();

        setDesign("N");  // a later design does not touch the existing table
        QVERIFY(!DatabaseCreation::DBCreation());
        QVERIFY(!DatabaseCreation::IssueDBCreation());
        QVERIFY(env->exists("UnivDB/ISSUE.mdb"));
        // Uses the data source registered by createAndOpen() above. The first column is still "학번"
        // and not Auto_ID, so the "N" design has not rebuilt the table.
        auto user = DbConnection::open(u"USER_시험"_qs);
        auto rs = user->query(u"SELECT * FROM USER_TBL"_qs);
        QCOMPARE(rs->text(0), u"kept"_qs);
        QCOMPARE(rs->columnName(0), u"학번"_qs);

        // A file under another letter case counts as present.
        QVERIFY(QFile::rename(univDb() + "/ISSUE.mdb", univDb() + "/issue.MDB"));
        QVERIFY(!DatabaseCreation::IssueDBCreation());
        QVERIFY(!QFile::exists(univDb() + "/ISSUE.mdb"));
        // The path has to carry the spelling found on disk. On a file system that distinguishes
        // case, a data source built from the standard spelling would miss the file.
        QCOMPARE(DatabaseCreation::filePath(Table::Issue), univDb() + "/issue.MDB");
    }

    void failedCreationLeavesNothing_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("number");
        QTest::newRow("empty name") << 3 << "  "
                                    << "10" << AppError::InvalidName;
        QTest::newRow("length 0") << 3 << "DATA3"
                                  << "0" << AppError::InvalidFieldSize;
        QTest::newRow("length not a number") << 3 << "DATA3"
                                             << "abc" << AppError::InvalidFieldSize;
        QTest::newRow("length 256") << 3 << "DATA3"
                                    << "256" << AppError::InvalidFieldSize;
        // The engine refuses these while it builds the table.
        QTest::newRow("two fields of one name") << 3 << u"성명"_qs << "10" << 40002;
        QTest::newRow("a reserved name") << 3 << u"차수"_qs << "10" << 40002;
    }
    void failedCreationLeavesNothing() {
        QFETCH(int, slot);
        QFETCH(QString, name);
        QFETCH(QString, length);
        QFETCH(int, number);
        setDesign("Y");
        shared().DataName[slot] = name;
        shared().DataLen[slot] = length;
        const auto error = DatabaseCreation::DBCreation();
        QVERIFY(error);
        QCOMPARE(error->number, number);
        QCOMPARE(QDir(univDb()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // The next start tries again and, with a sound design, succeeds.
        setDesign("Y");
        QVERIFY(!DatabaseCreation::DBCreation());
        QVERIFY(env->exists("UnivDB/USER.mdb"));
    }

    void missingFolder() {
        setDesign("Y");
        // init() made the folder. DBCreation() has to report its absence with a text that can be
        // shown.
        QVERIFY(QDir(univDb()).removeRecursively());
        const auto error = DatabaseCreation::DBCreation();
        QVERIFY(error);
        QVERIFY(!error->description.isEmpty());
        QVERIFY(!env->exists("UnivDB/USER.mdb"));
    }

    void readmeHoldsTheServerTablesOfTheInitialDesign() {
        // A site that points the data sources at a server runs these; they must be what the
        // program would make of the design dialog's initial entries.
        QVERIFY(DataSetFile::write(DataDesign::build(DataDesignEntries::initial())));
        QVERIFY(!DataSetLoader::DATASET_Get());
        const auto user = TableSchema::fromDesign(Table::User);
        const auto issue = TableSchema::fromDesign(Table::Issue);
        QVERIFY(user && issue);
        // Compared line by line without the indentation of the README's list.
        auto lines = [](const QString& text) {
            QStringList list = text.split(u'\n');
            for (QString& line : list)
                line = line.trimmed();
            return list.join(u'\n');
        };
        const QString script = ServerTables::script(*user, *issue);
        QFile readme(QStringLiteral(TEST_SOURCE_DIR "/../README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        QVERIFY2(lines(QString::fromUtf8(readme.readAll())).contains(lines(script)),
                 qPrintable(script));
    }
};

QTEST_MAIN(TestDatabaseCreation)
#include "tst_databasecreation.moc"

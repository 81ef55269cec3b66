/*
 * Runs the built carddesk program as a child process and loads the SQL it prints into a fresh
 * PostgreSQL database, whose catalog then shows whether the tables fit the design. The command
 * line carries only the option, so the design has to be stored with DataSetFile::write before the
 * program starts. Without a PostgreSQL server the table test is skipped, while the test of the
 * missing design still runs.
 */
#include <QtTest>

#include <QProcess>

#include "store/DataSet.h"
#include "support/ServerFixture.h"
#include "support/TestEnv.h"

namespace {

struct Printed {
    // Stays -1 unless the program ended normally, so a failed run matches neither the 0 nor the 1
    // that the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program itself, run with the option a site's administrator runs.
Printed runProgram() {
    QProcess program;
    program.start(QStringLiteral(TEST_BUILD_DIR "/../carddesk"), {u"--server-tables"_qs});
    Printed printed;
    // False after 60 seconds and also when the program could not be started. The second wait lets
    // the killed process end before the QProcess is destroyed.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return printed;
    }
    // After a crash exitCode() has no meaning, so the exit status is asked first.
    printed.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    printed.out = QString::fromUtf8(program.readAllStandardOutput());
    printed.err = QString::fromUtf8(program.readAllStandardError());
    return printed;
}

// Ten items named 항목1 to 항목10 with length 10, after which the first and third get names of their
// own and the third gets length 5. That is why 항목1 and 항목3 are absent from the columns expected
// below.
DataSet design(const QString& keyFlag) {
    DataSet d;
    d.KeyFlag = keyFlag;
    for (int k = 0; k < 10; ++k) {
        d.DataName[k] = QStringLiteral("항목%1").arg(k + 1);
        d.DataLen[k] = QStringLiteral("10");
    }
    d.DataName[0] = QStringLiteral("학번");
    d.DataName[2] = QStringLiteral("성명");
    d.DataLen[2] = QStringLiteral("5");
    return d;
}

}  // namespace

// "carddesk --server-tables" prints the statements for the data design the installation holds,
// and the server's tables made from them are the ones the program expects.
class TestServerTablesCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env_;
    // QtTest runs all rows on one object, so the count goes on from row to row: printed1, then
    // printed2. Each row loads its tables into a database of its own.
    int databases_ = 0;

    std::optional<QString> psql(const QString& database, const QString& sql) {
        return ServerFixture::psql(database, sql);
    }

  private slots:
    void init() { env_ = std::make_unique<TestEnv>(); }
    void cleanup() { env_.reset(); }

    void withoutDesignNothingIsPrinted() {
        const Printed printed = runProgram();
        QCOMPARE(printed.exitCode, 1);
        QVERIFY(printed.out.isEmpty());
        QVERIFY2(printed.err.contains(QString::fromLatin1(DataSet::FileName)),
                 qPrintable(printed.err));
    }

    // With the key flag the first item is the user table's key, and 차수 joins it in the issue
    // table. Without the flag both tables are keyed by Auto_ID.
    void printedTablesFitTheDesign_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::addColumn<QString>("userKey");
        QTest::addColumn<QString>("issueKey");
        QTest::newRow("key box ticked") << u"Y"_qs << u"학번"_qs << u"학번,차수"_qs;
        QTest::newRow("key box not ticked") << u"N"_qs << u"Auto_ID"_qs << u"Auto_ID"_qs;
    }
    void printedTablesFitTheDesign() {
        QFETCH(QString, keyFlag);
        QFETCH(QString, userKey);
        QFETCH(QString, issueKey);
        if (const auto reason = ServerFixture::unavailable())
            QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
        QVERIFY(DataSetFile::write(design(keyFlag)));
        const Printed printed = runProgram();
        QCOMPARE(printed.exitCode, 0);

        const QString database = QStringLiteral("printed%1").arg(++databases_);
        QVERIFY2(ServerFixture::makeDatabase(database), qPrintable(ServerFixture::error()));
        QVERIFY2(psql(database, printed.out), qPrintable(ServerFixture::error()));

        // Ordered by position, so a column in the wrong place fails as well as a missing one.
        const auto columns = psql(database,
                                  u"SELECT string_agg(column_name, ',' ORDER BY "
                                  "ordinal_position) FROM information_schema.columns "
                                  "WHERE table_name = 'USER_TBL'"_qs);
        QCOMPARE(columns.value_or(QString()),
                 QString(keyFlag == u"N" ? u"Auto_ID,"_qs : QString()) +
                     u"학번,항목2,성명,항목4,항목5,항목6,항목7,항목8,항목9,항목10,차수,등록일자,"
                     "발급일자"_qs);
        // indkey holds the column numbers of the primary key; WITH ORDINALITY numbers them, so the
        // names come out in key order and not in table order. The inner double quotes keep the
        // table name in upper case, which regclass would otherwise fold to lower case.
        auto keyOf = [&](const QString& table) {
            return psql(database,
                        u"SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM pg_index i "
                        "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, n) "
                        "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                        "WHERE i.indisprimary AND i.indrelid = '\""_qs +
                            table + u"\"'::regclass"_qs)
                .value_or(QString());
        };
        QCOMPARE(keyOf(u"USER_TBL"_qs), userKey);
        QCOMPARE(keyOf(u"ISSUE_TBL"_qs), issueKey);
        // The designed length holds on the server, and the case-blind look-up too.
        QVERIFY(psql(database,
                     u"INSERT INTO \"USER_TBL\" (\"학번\", \"성명\") VALUES ('ab1', "
                     "'12345')"_qs));
        // Six characters against a designed length of 5. The other 학번 makes sure that a refusal is
        // not due to a duplicate of ab1.
        QVERIFY(!psql(database,
                      u"INSERT INTO \"USER_TBL\" (\"학번\", \"성명\") VALUES ('ab2', "
                      "'123456')"_qs));
        QCOMPARE(psql(database, u"SELECT count(*) FROM \"USER_TBL\" WHERE \"학번\" = 'AB1'"_qs),
                 std::optional<QString>(u"1"_qs));
    }
};

QTEST_MAIN(TestServerTablesCommand)
#include "tst_servertablescommand.moc"

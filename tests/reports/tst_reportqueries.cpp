/*
 * Checks what IssueQueries builds by running it over ODBC against the tables a ReportWorld sets
 * up, so most expectations are lists of found rows and not SQL text. A slot ending in _data fills
 * the rows for the slot of the same name, which then runs once for each row. The ReportWorld comes
 * first in the tests that touch the database: it holds the issue rows, and its key flag decides
 * the columns that IssueQueries sees. The last tests turn to ReportConnection: which statements it
 * refuses, what still gets through, and which statement makes each database read-only.
 */
#include <QtTest>

#include <sql.h>
#include <sqlext.h>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "reports/IssueQueries.h"
#include "reports/ReportConnection.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"
#include "support/NotConditions.h"
#include "support/OdbcFixture.h"
#include "support/ReportWorld.h"

// Lets Box values travel through addColumn and QFETCH as a registered type. The macro specialises
// a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(IssueQueries::Refusal::Box)

namespace {

// The data field 1 values of the rows a query selects, in its order.
QStringList fieldOnes(DbConnection& connection, const BoundQuery& query) {
    QStringList found;
    const auto rows = connection.query(query.sql, query.params);
    // The result set already stands on its first row, so the text is read before next() moves on.
    // An empty result is at its end at once and gives an empty list.
    for (; !rows->isEnd(); rows->next())
        found << rows->text(shared().DataName[1]);
    return found;
}

// Counts through world.issues() and not through the connection under test. COUNT(*) gives one row
// even over an empty table, so value(0) needs no check for the end.
int issueRows(ReportWorld& world) {
    return world.issues().query(QStringLiteral("SELECT COUNT(*) FROM ISSUE_TBL"))->value(0).toInt();
}

// A statement run through the bare ODBC API on a connection set read-only by the driver's
// own attribute.
bool runWithAccessModeReadOnly(const QString& dataSource, const QString& sql) {
    // The handles are made in the order environment, connection, statement and freed in reverse,
    // because ODBC does not free a parent that still has children.
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The ODBC version has to be declared before a connection handle is asked for; the driver
    // manager refuses the next SQLAllocHandle otherwise. The number itself travels in the pointer
    // argument.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    // SQLConnect takes a writable character pointer, so the name needs a local byte array that
    // lives through the call. SQL_NTS means the text ends at its zero byte, which QByteArray
    // supplies.
    QByteArray name = dataSource.toUtf8();
    // Stays false when the connection fails as well as when the statement is refused, so only true
    // says that the statement ran.
    bool ran = false;
    if (SQL_SUCCEEDED(SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS, nullptr, 0,
                                 nullptr, 0))) {
        // Set once connected and before the statement handle exists, so the statement runs under
        // it. ODBC leaves it to the driver how strictly this attribute is kept.
        SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
        QByteArray text = sql.toUtf8();
        // Only the execution is judged and no row is fetched; success with a warning counts as
        // success too.
        ran = SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        // The connection has to be closed before its handle is freed below; ODBC refuses to free a
        // handle that is still connected.
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return ran;
}

}  // namespace

// The two query windows' queries, and the connection they run on.
class TestReportQueries : public QObject {
    Q_OBJECT
  private slots:
    // A typed date needs a four-digit year and hyphens; month and day may have one digit and are
    // padded, so 2024-3-5 becomes 20240305. Blanks around it are dropped. Days the calendar lacks
    // are refused, and so is the stored eight-digit form itself. An empty stored column stands for
    // a refusal.
    void storedDates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("as shown") << "2024-03-05"
                                  << "20240305";
        QTest::newRow("one-digit month and day") << "2024-3-5"
                                                 << "20240305";
        QTest::newRow("blanks around") << " 2024-12-31 "
                                       << "20241231";
        QTest::newRow("leap day") << "2024-2-29"
                                  << "20240229";
        QTest::newRow("month 13") << "2024-13-01"
                                  << "";
        QTest::newRow("no leap day") << "2023-02-29"
                                     << "";
        QTest::newRow("digits only") << "20240305"
                                     << "";
        QTest::newRow("slashes") << "2024/03/05"
                                 << "";
        QTest::newRow("two-digit year") << "24-03-05"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void storedDates() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // A refused date comes back as no value, which value_or turns into a null QString; that
        // compares equal to the empty string of the refusal rows.
        QCOMPARE(IssueQueries::storedDate(typed).value_or(QString()), stored);
    }

    // Each row spoils exactly one of the four boxes and leaves the others valid, so the expected
    // box does not depend on the order in which byDates checks them.
    void refusals_data() {
        QTest::addColumn<QString>("firstDate");
        QTest::addColumn<QString>("lastDate");
        QTest::addColumn<QString>("firstCount");
        QTest::addColumn<QString>("lastCount");
        QTest::addColumn<IssueQueries::Refusal::Box>("box");
        QTest::addColumn<QString>("message");
        using Box = IssueQueries::Refusal::Box;
        const QString date = IssueQueries::dateMessage();
        const QString count = IssueQueries::countMessage();
        QTest::newRow("first date no date") << "2024-13-01"
                                            << "2024-03-05"
                                            << "0"
                                            << "9" << Box::FirstDate << date;
        QTest::newRow("last date digits only") << "2024-03-05"
                                               << "20240305"
                                               << "0"
                                               << "9" << Box::LastDate << date;
        QTest::newRow("first count a") << "2024-03-05"
                                       << "2024-03-05"
                                       << "a"
                                       << "9" << Box::FirstCount << count;
        QTest::newRow("last count 1.5") << "2024-03-05"
                                        << "2024-03-05"
                                        << "0"
                                        << "1.5" << Box::LastCount << count;
        QTest::newRow("last count empty") << "2024-03-05"
                                          << "2024-03-05"
                                          << "0"
                                          << "" << Box::LastCount << count;
    }
    void refusals() {
        QFETCH(QString, firstDate);
        QFETCH(QString, lastDate);
        QFETCH(QString, firstCount);
        QFETCH(QString, lastCount);
        QFETCH(IssueQueries::Refusal::Box, box);
        QFETCH(QString, message);
        IssueQueries::Refusal refusal;
        // A refused input gives no query, and the reason arrives through the pointer. Callers that
        // do not need the reason may pass nullptr, as dateQuerySelects does.
        QVERIFY(!IssueQueries::byDates({u"전체"_qs, firstDate, lastDate, firstCount, lastCount},
                                       &refusal));
        QCOMPARE(refusal.box, box);
        QCOMPARE(refusal.message, message);
    }

    // The rows of the layout between the dates and counts, by date and count; names and
    // values bound, so that a layout name with a quote selects its own rows.
    void dateQuerySelects_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("firstDate");
        QTest::addColumn<QString>("lastDate");
        QTest::addColumn<QString>("firstCount");
        QTest::addColumn<QString>("lastCount");
        QTest::addColumn<QStringList>("found");
        // A2 comes before A1 because both have the date 20240305 and the counts are 1 and 2. A5
        // falls out by its April date and A6 by its count of 10. Compared as text, 10 would lie
        // between 0 and 9, so A6 also shows that counts are compared as numbers.
        QTest::newRow("all layouts, blanks around") << " 전체 "
                                                    << "2024-03-01"
                                                    << "2024-03-31"
                                                    << "0"
                                                    << "9" << QStringList{"A2", "A1", "A3", "A4"};
        QTest::newRow("one layout") << "학생증"
                                    << "2024-3-1"
                                    << "2024-3-31"
                                    << "0"
                                    << "9" << QStringList{"A2", "A1"};
        QTest::newRow("quote in the name") << "O'Neil 카드"
                                           << "2024-03-01"
                                           << "2024-03-31"
                                           << "0"
                                           << "9" << QStringList{"A3"};
        // Equal first and last dates select that one day, so both ends belong to the range. The
        // blanks around the counts are dropped.
        QTest::newRow("one day") << "전체"
                                 << "2024-3-5"
                                 << "2024-03-05"
                                 << " 0 "
                                 << " 9 " << QStringList{"A2", "A1"};
        // The count range includes its ends as well: A1 has 2 and A4 has 3, while A2 and A3 with 1
        // lie below it and A6 with 10 above.
        QTest::newRow("counts") << "전체"
                                << "2024-03-01"
                                << "2024-03-31"
                                << "2"
                                << "3" << QStringList{"A1", "A4"};
        // Dates in reverse order are not refused: byDates still builds a query, and that query
        // finds no row.
        QTest::newRow("first after last") << "전체"
                                          << "2024-03-31"
                                          << "2024-03-01"
                                          << "0"
                                          << "9" << QStringList{};
    }
    void dateQuerySelects() {
        QFETCH(QString, layout);
        QFETCH(QString, firstDate);
        QFETCH(QString, lastDate);
        QFETCH(QString, firstCount);
        QFETCH(QString, lastCount);
        QFETCH(QStringList, found);
        ReportWorld world;
        // A1 with count 2 goes in before A2 with count 1, so the order of insertion cannot pass
        // for the order the query asks for.
        world.addIssue("A1", 2, "20240305", "학생증");
        world.addIssue("A2", 1, "20240305", "학생증");
        world.addIssue("A3", 1, "20240310", "O'Neil 카드");
        world.addIssue("A4", 3, "20240320", "교직원증");
        world.addIssue("A5", 1, "20240401", "학생증");
        world.addIssue("A6", 10, "20240306", "학생증");
        const auto query =
            IssueQueries::byDates({layout, firstDate, lastDate, firstCount, lastCount}, nullptr);
        QVERIFY(query);
        QVERIFY(!query->sql.contains(u"O'Neil"_qs));
        // The layout condition is in the text exactly when one layout is chosen. The trim here
        // mirrors byDates, for which the all-layouts word with blanks around it still means all
        // layouts.
        QCOMPARE(query->sql.contains(u"구분"_qs) && query->sql.contains(u"= ?"_qs),
                 layout.trimmed() != u"전체"_qs);
        QCOMPARE(fieldOnes(world.issues(), *query), found);
    }

    // Blank column text falls back to the default columns, and other text is only trimmed at its
    // ends. withColumn trims the new name and joins it with a comma, without tidying what is
    // there: "차수," plus "차수" gives "차수,,차수", with the empty entry and the duplicate kept.
    void defaultColumnsAndAdding() {
        ReportWorld world;
        QCOMPARE(IssueQueries::defaultColumns(),
                 u"발급일자,차수,구분,수수료,학번,학과,성명,DATA4"_qs);
        QCOMPARE(IssueQueries::reportColumns(u"  "_qs), IssueQueries::defaultColumns());
        QCOMPARE(IssueQueries::reportColumns(u" 성명,차수 "_qs), u"성명,차수"_qs);
        QCOMPARE(IssueQueries::withColumn(QString(), u" 성명 "_qs), u"성명"_qs);
        QCOMPARE(IssueQueries::withColumn(u"차수"_qs, u" 성명 "_qs), u"차수,성명"_qs);
        QCOMPARE(IssueQueries::withColumn(u"차수,"_qs, u"차수"_qs), u"차수,,차수"_qs);
        QCOMPARE(IssueQueries::fieldNames().size(), 14);
        // mid(9) runs from the tenth name to the end; with the size of 14 checked above, these
        // five names are the whole tail.
        QCOMPARE(IssueQueries::fieldNames().mid(9),
                 (QStringList{"DATA10", "발급일자", "차수", "구분", "수수료"}));
    }

    void conditionTableFollowsTheKeyFlag_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::newRow("field 1 the key") << "Y";
        QTest::newRow("counter the key") << "N";
    }
    void conditionTableFollowsTheKeyFlag() {
        QFETCH(QString, keyFlag);
        ReportWorld world(keyFlag);
        // issueTable takes no argument, so the key flag reaches it through the state the world has
        // set up; the world must therefore be made first.
        const ConditionTable table = IssueQueries::issueTable();
        QCOMPARE(table.name, u"ISSUE_TBL"_qs);
        // The order differs from that of fieldNames: here the count and two dates follow DATA10,
        // and the fee and layout come last.
        QCOMPARE(table.columns.mid(9, 6),
                 (QStringList{"DATA10", "차수", "등록일자", "발급일자", "수수료", "구분"}));
        // The counter column belongs to the table only when the flag is N, that is when the
        // counter and not field 1 is the key.
        QCOMPARE(table.columns.contains(u"Auto_ID"_qs), keyFlag == u"N"_qs);
        world.addIssue("A1", 1, "20240305", "학생증", 3000);
        // The text is a condition with its own ordering, in lower case and with blanks around it.
        // The literal 1000 is lifted out and bound as a number, and the row with the fee 3000
        // passes it.
        const BoundQuery query = IssueQueries::byCondition(u"  수수료 > 1000 order by 학번  "_qs);
        QCOMPARE(query.params, QVariantList{1000});
        QCOMPARE(fieldOnes(world.issues(), query), QStringList{"A1"});
    }

    void afterNot_data() { NotConditions::addRows(); }

    // The guard after NOT, on the issue list's road: the same as over the person table.
    void afterNot() {
        // Under a counter key an issue row may lack its count, as a person may.
        ReportWorld world(u"N"_qs);
        // Counts and keys are paired by index, so the two lists must keep the same length and
        // order. The first count is a null QVariant, which puts a NULL before the conditions under
        // NOT.
        const QVariantList counts = {QVariant(), 1, 2, 3, 4, 0};
        const QStringList keys = {"20060001", "20070001", "20070002",
                                  "20070003", "20070004", "20070005"};
        for (int i = 0; i < keys.size(); ++i)
            world.addIssue(keys.at(i), counts.at(i), "20240305");
        // The shared checks know nothing of the table: they hand over a condition and get back the
        // field 1 values it selects.
        NotConditions::verify([&](const QString& condition) {
            return fieldOnes(world.issues(), IssueQueries::byCondition(condition));
        });
        // Six rows before and six after show that no condition run above removed or added one.
        QCOMPARE(issueRows(world), keys.size());
    }

    // The report connection reads, and the database refuses it any change.
    void reportConnectionIsReadOnly() {
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        const auto connection = ReportConnection::open();
        QCOMPARE(connection->dbmsName(), u"SQLite"_qs);
        // A plain SELECT has to work first, so that the errors below come from the attempted
        // change and not from a connection that fails at everything.
        QCOMPARE(connection->query(u"SELECT * FROM ISSUE_TBL"_qs)->rowCount(), 1);
        QCOMPARE(OdbcFixture::errorOf([&] { connection->execute(u"DELETE FROM ISSUE_TBL"_qs); }),
                 AppError::QueryRejected);
        QCOMPARE(OdbcFixture::errorOf(
                     [&] { connection->execute(u"UPDATE ISSUE_TBL SET 구분 = 'x'"_qs); }),
                 AppError::QueryRejected);
        QCOMPARE(issueRows(world), 1);
    }

    // Why the condition is parsed and rebuilt: on this driver neither read-only setting keeps
    // a function call from writing a file, and quoted names and the escape reach it.
    void readOnlyAloneDoesNotStopFileFunctions_data() {
        // The rows spell the same function in four ways; %1 takes the path of the file to write,
        // filled in by call.arg.
        QTest::addColumn<QString>("call");
        QTest::newRow("plain") << "blob_export(x'41', '%1')";
        QTest::newRow("quoted name") << "\"blob_export\"(x'41', '%1')";
        QTest::newRow("escape") << "{fn blob_export(x'41', '%1')}";
        QTest::newRow("bracketed name") << "[blob_export](x'41', '%1')";
    }
    void readOnlyAloneDoesNotStopFileFunctions() {
        QFETCH(QString, call);
        ReportWorld world;
        world.addIssue("A1", 1, "20240305", "학생증");
        QTemporaryDir dir;
        const QString queryOnly = dir.filePath(u"query_only"_qs);
        const auto connection = ReportConnection::open();
        // The function is called once per selected row, so the row added above is needed: over an
        // empty table the SELECT would never call it.
        connection->query(u"SELECT "_qs + call.arg(queryOnly) + u" FROM ISSUE_TBL"_qs);
        QVERIFY(QFile::exists(queryOnly));

        // The second half writes to a name of its own, so the file left by the first half cannot
        // satisfy its check.
        const QString accessMode = dir.filePath(u"access_mode"_qs);
        // Without a FROM clause the SELECT yields one row by itself, so the call happens whatever
        // the table holds.
        QVERIFY(runWithAccessModeReadOnly(ConnectModule::IssueDataSource(),
                                          u"SELECT "_qs + call.arg(accessMode)));
        QVERIFY(QFile::exists(accessMode));
    }

    // A lookup by product name alone, so no server of the named kinds is needed. An empty
    // statement stands for no value: a database that is unknown or gives no name has no statement
    // here.
    void readOnlyStatementByDatabase_data() {
        QTest::addColumn<QString>("dbms");
        QTest::addColumn<QString>("statement");
        QTest::newRow("SQLite") << "SQLite"
                                << "PRAGMA query_only = 1";
        QTest::newRow("PostgreSQL") << "PostgreSQL"
                                    << "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY";
        QTest::newRow("other") << "Microsoft SQL Server"
                               << "";
        QTest::newRow("unnamed") << ""
                                 << "";
    }
    void readOnlyStatementByDatabase() {
        QFETCH(QString, dbms);
        QFETCH(QString, statement);
        QCOMPARE(ReportConnection::readOnlyStatement(dbms).value_or(QString()), statement);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output is included below, after the
// class is complete.
QTEST_MAIN(TestReportQueries)
#include "tst_reportqueries.moc"

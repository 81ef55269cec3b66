/*
 * Runs DataControl against a SQLite file registered as an ODBC data source, which is built anew
 * for each test. The tests follow a control from its settings through refresh to its result set:
 * when the connection is kept or replaced, which error numbers come out, and when the current rows
 * give way to others.
 */
#include <QtTest>

#include <memory>

#include "platform/odbc/DataControl.h"
#include "platform/odbc/DbResultSet.h"
#include "support/OdbcFixture.h"
#include "support/TestEnv.h"

using OdbcFixture::errorOf;

static const QString kDsn = u"USER_한국대"_qs;

class TestDataControl : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

  private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        const QString path = env->root() + u"/user.db"_qs;
        // The doubled quote is SQL escaping, so the stored name is O'Brien with a single quote.
        OdbcFixture::makeSqliteFile(
            path, {u"CREATE TABLE p (k TEXT PRIMARY KEY, name TEXT)"_qs,
                   u"INSERT INTO p VALUES ('1', 'O''Brien'), ('2', 'kim'), ('3', 'lee')"_qs});
        OdbcFixture::registerDataSource(kDsn, path);
    }
    void cleanup() { env.reset(); }

    void refreshRunsTheQueryWithItsValues() {
        DataControl control;
        control.setDataSource(kDsn);
        // The quote in the value would end a string literal if it were pasted into the SQL; bound
        // to the placeholder it matches row 1.
        control.setQuery({u"SELECT * FROM p WHERE name = ?"_qs, {u"O'Brien"_qs}});
        control.refresh();
        QCOMPARE(control.resultSet()->rowCount(), 1);
        QCOMPARE(control.resultSet()->text(u"k"_qs), u"1"_qs);
        QVERIFY(control.resultSet()->isUpdatable());

        // The same query on a control made read-only must still give rows, but edit on them raises
        // 3027.
        DataControl readOnly(ResultAccess::ReadOnly);
        readOnly.setDataSource(kDsn);
        readOnly.setQuery(control.query());
        readOnly.refresh();
        QCOMPARE(errorOf([&] { readOnly.resultSet()->edit(); }), 3027);
    }

    // A temporary table lives as long as its connection: it shows which one a query ran on.
    void connectionKeptWhileItsSettingsStay() {
        DataControl control;
        control.setDataSource(kDsn);
        control.connection().execute(u"CREATE TEMP TABLE mark (x)"_qs);
        control.setQuery({u"SELECT * FROM mark"_qs, {}});
        // Setting the same data source again and a user that is still empty changes nothing, so
        // the connection must survive, and with it the temporary table.
        control.setDataSource(kDsn);
        control.setUser({});
        control.refresh();
        control.setQuery({u"SELECT * FROM p"_qs, {}});
        control.refresh();
        control.setQuery({u"SELECT * FROM mark"_qs, {}});
        QCOMPARE(errorOf([&] { control.refresh(); }), 0);

        // A changed password makes the next refresh use a new connection. The table mark went with
        // the old one, so the unchanged query now fails with 40002.
        control.setPassword(u"another"_qs);
        QCOMPARE(errorOf([&] { control.refresh(); }), 40002);
    }

    void failedConnectionIs40059() {
        DataControl control;
        control.setDataSource(u"USER_등록안됨"_qs);
        control.setPassword(u"geheim-4711"_qs);
        control.setQuery({u"SELECT * FROM p"_qs, {}});
        // The exception is caught here instead of going through errorOf because its text is
        // checked too: the password must not appear in the message.
        try {
            control.refresh();
            QFAIL("connected to a data source that is not registered");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 40059);
            QVERIFY(!e.error().description.contains(u"geheim-4711"_qs));
        }
        QVERIFY(!control.resultSet());
        QVERIFY(!control.isConnected());
    }

    // A query run on the side or one that fails leaves the control's rows as they were.
    void resultKeptUntilAnotherIsTaken() {
        DataControl control;
        control.setDataSource(kDsn);
        const BoundQuery two{u"SELECT * FROM p WHERE k = ?"_qs, {u"2"_qs}};
        control.setQuery(two);
        control.refresh();
        const auto shown = control.resultSet();

        // run hands its rows to the caller only; the control's own result set and query stay as
        // they were.
        const auto side = control.run({u"SELECT * FROM p ORDER BY k"_qs, {}});
        QCOMPARE(side->rowCount(), 3);
        QCOMPARE(control.resultSet(), shown);
        QCOMPARE(control.query(), two);

        // The new query is set, but because its refresh fails the earlier result set stays current
        // and readable.
        control.setQuery({u"SELECT * FROM nosuch"_qs, {}});
        QCOMPARE(errorOf([&] { control.refresh(); }), 40002);
        QCOMPARE(control.resultSet(), shown);
        QCOMPARE(shown->text(u"name"_qs), u"kim"_qs);

        const BoundQuery all{u"SELECT * FROM p ORDER BY k"_qs, {}};
        // adopt makes the side result current together with the query that belongs to it, and
        // closes the result set it replaces.
        control.adopt(all, side);
        QCOMPARE(control.resultSet(), side);
        QCOMPARE(control.query(), all);
        QVERIFY(shown->isClosed());
    }
};

QTEST_MAIN(TestDataControl)
#include "tst_datacontrol.moc"

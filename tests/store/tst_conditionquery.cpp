#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/SqlText.h"
#include "store/ConditionQuery.h"
#include "store/DatabaseCreation.h"
#include "store/SharedState.h"
#include "support/NotConditions.h"
#include "support/OdbcFixture.h"
#include "support/TestEnv.h"

using Table = TableSchema::Table;

namespace {

// The hint's design, a name with a blank beside a shorter name it begins with, and Latin names
// to try letter case on.
void setDesign(const QString& key) {
    SharedState& s = shared();
    // Decides whether Auto_ID counts as a column: it does under "N" and is refused under "Y".
    s.DataKey = key;
    const QStringList names = {u"사번"_qs, u"부서명"_qs,    u"주민번호"_qs,
                               u"성명"_qs, u"입사 일자"_qs, u"입사"_qs};
    // The arrays are used from 1. Six names are given, so fields 7 to 10 become DATA7 to DATA10.
    for (int k = 1; k <= 10; ++k) {
        s.DataName[k] = k <= names.size() ? names.at(k - 1) : QStringLiteral("DATA%1").arg(k);
        s.DataLen[k] = QStringLiteral("20");
    }
}

// Ends in a blank, so a case can append its condition directly or append nothing for the empty
// one.
const QString kPick = u"Select * from USER_TBL where "_qs;

}  // namespace

class TestConditionQuery : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Holds the same rows as usersN; only the key flag at creation differs.
    std::shared_ptr<DbConnection> usersY;
    std::shared_ptr<DbConnection> usersN;
    // Starts empty; the one case about the issue table adds its own two rows.
    std::shared_ptr<DbConnection> issues;

    // Makes the table with the program's own creation under key flag `key` and moves the file
    // aside, so that both flags have a database behind a data source of their own.
    std::shared_ptr<DbConnection> createUsers(const QString& key, const QString& dsn) {
        // DBCreation() takes no arguments and works from the shared design, so that has to be in
        // place before the call.
        setDesign(key);
        // Ends the whole program: a failed QVERIFY would leave only this helper, and every later
        // case would run without its database.
        if (const auto error = DatabaseCreation::DBCreation())
            qFatal("USER.mdb: %s", qPrintable(error->description));
        const QString path = DatabaseCreation::folder() + "/USER_" + key + ".mdb";
        // The creation writes to one fixed path, which must be free again before the other flag's
        // turn.
        if (!QFile::rename(DatabaseCreation::filePath(Table::User), path))
            qFatal("USER.mdb not moved");
        OdbcFixture::registerDataSource(dsn, path);
        return DbConnection::open(dsn);
    }

    static void insert(DbConnection& db, const QString& table, const QStringList& names,
                       const QVariantList& values) {
        QStringList quoted;
        // Quoting is needed for names such as 입사 일자, which contains a blank.
        for (const QString& n : names)
            quoted << quoteIdentifier(n);
        // One marker per name, so two names give VALUES (?,?); `values` must have as many entries
        // as `names`, in the same order.
        db.execute("INSERT INTO " + quoteIdentifier(table) + " (" + quoted.join(u',') +
                       ") VALUES (" + QStringList(names.size(), "?").join(u',') + ")",
                   values);
    }

    static void addPerson(DbConnection& db, const QVariantList& fields, const QVariant& count) {
        // A person may have fewer fields than the design. Four fields name the columns 1 to 4 and
        // then 차수, and the remaining columns stay null.
        QStringList names;
        for (int k = 1; k <= fields.size(); ++k)
            names << shared().DataName[k];
        names << u"차수"_qs;
        insert(db, "USER_TBL", names, QVariantList(fields) << count);
    }

    // Each row: 사번, 부서명, 주민번호, 성명, 입사 일자, 입사, DATA7; then 차수.
    static void fill(DbConnection& db) {
        // An invalid QVariant is bound as NULL, which is not the same as an empty text in the IS
        // NULL cases.
        const QVariant null;
        addPerson(db, {"20070001", u"인사과"_qs, "8001011000001", u"홍길동"_qs, "2007-01-02", "A"},
                  1);
        // The quote in the name serves the cases on doubled and single quotes.
        addPerson(db, {"20070002", u"인사과"_qs, "8002021000002", "O'Neil"}, 2);
        addPerson(db, {"20070003", u"총무과"_qs, "8003031000003", u"김철수"_qs, "2007-03-01"}, 3);
        addPerson(db, {"20070004", u"인사과"_qs, "7904041000004", u"이영희"_qs}, 4);
        addPerson(db, {"20070005", null, "8505051000005", u"박민수"_qs}, 0);
        // The null 차수 keeps this person out of number comparisons: 차수 <= 2 finds 2, 1 and 0 but
        // not this row.
        addPerson(db, {"20060001", u"인사과"_qs, "7506061000006", u"최지우"_qs, null, null, "x"},
                  null);
    }

    // What the desk does with the builder's statement: the guard, then the rebuilt query.
    static std::unique_ptr<DbResultSet> runPick(DbConnection& db, const QString& text) {
        // Throws DbError for a text it refuses, so the query below is not reached.
        const BoundQuery query = ConditionQuery::statement(ConditionTable::userTable(), text);
        return db.query(query.sql, query.params);
    }

    static QStringList keys(DbResultSet& rows) {
        QStringList found;
        // Starts with first(), so the rows are read from the beginning; an empty result is at its
        // end at once and gives an empty list.
        for (rows.first(); !rows.isEnd(); rows.next())
            found << rows.text(u"사번"_qs);
        return found;
    }

    // Every row and column as text, to see that nothing changed.
    static QStringList everything(DbConnection& db) {
        // The fixed order makes two snapshots comparable as plain lists.
        auto rows = db.query(u"SELECT * FROM USER_TBL ORDER BY 사번"_qs);
        QStringList all;
        for (rows->first(); !rows->isEnd(); rows->next()) {
            QStringList cells;
            // Marks null apart from empty text, so that a change from one to the other would show.
            for (int c = 0; c < rows->columnCount(); ++c)
                cells << (rows->value(c).isNull() ? u"<null>"_qs : rows->text(c));
            all << cells.join(u'|');
        }
        return all;
    }

  private slots:
    void initTestCase() {
        env = std::make_unique<TestEnv>();
        QDir().mkpath(DatabaseCreation::folder());
        // "Y" comes second so that its design is still set when the issue database is made below.
        usersN = createUsers("N", u"USER_조건N"_qs);
        usersY = createUsers("Y", u"USER_조건Y"_qs);
        if (const auto error = DatabaseCreation::IssueDBCreation())
            qFatal("ISSUE.mdb: %s", qPrintable(error->description));
        // Only one issue database is needed, so the file stays where the creation put it.
        OdbcFixture::registerDataSource(u"ISSUE_조건"_qs, DatabaseCreation::filePath(Table::Issue));
        issues = DbConnection::open(u"ISSUE_조건"_qs);
        fill(*usersY);
        fill(*usersN);
    }

    // autoIdUnderN() switches the flag, and the other cases must not depend on the order in which
    // they run.
    void init() { setDesign("Y"); }

    void cleanupTestCase() {
        // The connections go before the environment, since their files lie in its folder.
        usersY.reset();
        usersN.reset();
        issues.reset();
        env.reset();
    }

    // The driver really runs what an unguarded condition asks for: the file checks below can
    // fail.
    void unguardedConditionWritesFile() {
        QTemporaryDir sandbox;
        const QString file = sandbox.path() + "/f";
        // x'41' is the single byte "A". The path is bound as a value, and the mere evaluation of
        // the condition writes the file.
        usersY->query(u"SELECT * FROM USER_TBL WHERE blob_export(x'41', ?) IS NULL"_qs, {file});
        QVERIFY(QFile::exists(file));
    }

    // `%1` stands for the sandbox folder, put in when the case runs; `named` is the piece that the
    // message must contain.
    void refusesWhatItDoesNotUnderstand_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        const QString where = kPick;
        // 1=1 is understood, so the message starts at the semicolon.
        QTest::newRow("second statement") << where + "1=1; DELETE FROM USER_TBL"
                                          << "at \"; DELETE FROM USER_TBL\"";
        // Functions are not known at all: a bare name is looked up among the columns and refused
        // there.
        QTest::newRow("blob_export") << where + "blob_export(x'41','%1/f') IS NULL"
                                     << "\"blob_export\" is no column of USER_TBL";
        QTest::newRow("load_extension") << where + "load_extension('%1/x')"
                                        << "\"load_extension\" is no column";
        QTest::newRow("bracketed function") << where + "[load_extension]('%1/x')"
                                            << "\"[load_extension]\" is no column";
        // A double-quoted word that is no column passes as a value, so the refusal comes one step
        // later, at the parenthesis where a comparison should stand.
        QTest::newRow("quoted function") << where + "\"blob_export\"(x'41','%1/h') IS NULL"
                                         << "a comparison was expected";
        QTest::newRow("escape clause") << where + "{fn blob_export(x'41','%1/g')}"
                                       << "at \"{fn blob_export";
        // The first unknown name is reported, here the outer function and not the one inside it.
        QTest::newRow("blob_import") << where + "length(blob_import('%1/secret')) > 0"
                                     << "\"length\" is no column";
        QTest::newRow("blob_import spaced")
            << where + u"사번 = BLOB_IMPORT /**/ ('%1/secret')"_qs << "\"BLOB_IMPORT\" is no";
        QTest::newRow("subquery in IN")
            << where + u"사번 IN (SELECT 사번 FROM USER_TBL)"_qs << "at \"SELECT";
        QTest::newRow("subquery operand")
            << where + u"사번 = (SELECT max(사번) FROM USER_TBL)"_qs << "at \"(SELECT";
        // A list for IN may hold only values, so the word SELECT is already out of place.
        QTest::newRow("pragma table function")
            << where + u"성명 IN (SELECT name FROM pragma_table_info('USER_TBL'))"_qs
            << "a value was expected";
        QTest::newRow("union") << where + u"사번 = '1' UNION SELECT * FROM USER_TBL"_qs
                               << "at \"UNION SELECT";
        // Comments are refused and not skipped, so no part of the typed text can silently drop
        // out.
        QTest::newRow("line comment")
            << where + u"사번 = '20070001' -- AND 0"_qs << "at \"-- AND 0\"";
        QTest::newRow("block comment") << where + u"사번 /* x */ = '1'"_qs << "at \"/* x */";
        QTest::newRow("attach") << where + "1=1; ATTACH DATABASE '%1/a.db' AS a"
                                << "; ATTACH";
        QTest::newRow("pragma") << where + "1=1; PRAGMA query_only = 0"
                                << "; PRAGMA";
        // The doubled quote counts as one quote inside the value, which then has no end.
        QTest::newRow("unbalanced quote")
            << where + u"성명 = 'O''Neil"_qs << "a quote that is not closed";
        // Here 'O' is a complete value, and what follows it cannot be placed.
        QTest::newRow("single quote inside") << where + u"성명 = 'O'Neil'"_qs << "at \"Neil'\"";
        QTest::newRow("empty") << where << "the condition is empty";
        QTest::newRow("blanks") << where + "   "
                                << "the condition is empty";
        // At the start of a condition a name is expected, so "order" is looked up as a column.
        QTest::newRow("order only") << where + u"order by 사번"_qs << "\"order\" is no column";
        QTest::newRow("no comparison") << where + u"사번"_qs << "a comparison was expected";
        QTest::newRow("open parenthesis") << where + u"(사번 = '1'"_qs << ") was expected";
        QTest::newRow("other table")
            << u"Select * from ISSUE_TBL where 1=1"_qs << "the table USER_TBL was expected";
        QTest::newRow("column list") << u"Select 사번 from USER_TBL"_qs << "* was expected";
        QTest::newRow("Auto_ID under Y") << where + "Auto_ID = 1"
                                         << "\"Auto_ID\" is no column";
        // The column exists in ISSUE_TBL; a condition is measured only against the table it was
        // built for.
        QTest::newRow("issue column") << where + u"구분 = 'a'"_qs << "\"구분\" is no column";
    }

    // Each refused as a rejected statement (40002) naming what was not understood; no file
    // appears, the secret is not read into a row, the rows stay.
    void refusesWhatItDoesNotUnderstand() {
        QFETCH(QString, text);
        QFETCH(QString, named);
        QTemporaryDir sandbox;
        // Gives blob_import something to find, so its refusal cannot be mistaken for a missing
        // file.
        QFile secret(sandbox.path() + "/secret");
        QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("secret") == 6);
        secret.close();
        const QStringList before = everything(*usersY);

        // Stays 0 if nothing is refused, and the comparison with 40002 then fails.
        int number = 0;
        QString description;
        try {
            // Works on a copy, because replace() changes the string it is called on.
            runPick(*usersY, QString(text).replace("%1", sandbox.path()));
        } catch (const DbError& e) {
            number = e.number();
            description = e.error().description;
        }
        QCOMPARE(number, 40002);
        QVERIFY2(description.contains(named), qPrintable(description));
        // Hidden files are listed too, so that an export under a dotted name would be noticed.
        QCOMPARE(QDir(sandbox.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"secret"});
        QCOMPARE(everything(*usersY), before);
    }

    void afterNot_data() { NotConditions::addRows(); }

    // The guard after NOT, on the desk's road: a taken condition selects its rows, a refused
    // one is a rejected statement naming what was not understood, and nothing else happens.
    void afterNot() {
        const QStringList before = everything(*usersY);
        NotConditions::verify([&](const QString& condition) {
            auto rows = runPick(*usersY, kPick + condition);
            return keys(*rows);
        });
        QCOMPARE(everything(*usersY), before);
    }

    void selectsTheRightRows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Without an ordering of its own the result is sorted before the comparison, so the
        // expected keys of such rows must be listed in ascending order.
        QTest::addColumn<bool>("ordered");
        const QString where = kPick;
        // 20070002 and 20070004 meet both conditions. Their 주민번호 begin with 8002 and 7904, so
        // 20070004 comes first.
        QTest::newRow("hint") << where +
                                     u"사번 > '20070001' AND 부서명 = '인사과' ORDER BY 주민번호"_qs
                              << QStringList{"20070004", "20070002"} << true;
        // 차수 is a number and '2' a text, yet they compare by value: 3 is greater than 2.
        QTest::newRow("builder's blanks")
            << where + u"사번= '20070003'  And 차수 >'2' "_qs << QStringList{"20070003"} << false;
        QTest::newRow("doubled quote")
            << where + u"성명 = 'O''Neil'"_qs << QStringList{"20070002"} << false;
        // The stored name is O'Neil, so LIKE ignores letter case.
        QTest::newRow("like") << where + u"성명 LIKE '%nei%'"_qs << QStringList{"20070002"}
                              << false;
        QTest::newRow("not like") << where + u"사번 NOT LIKE '2007%'"_qs << QStringList{"20060001"}
                                  << false;
        // The same on every database: "\" escapes the character after it.
        QTest::newRow("like, escaped")
            << where + u"사번 LIKE '2007000\\1'"_qs << QStringList{"20070001"} << false;
        // Both limits belong to the range. 0 lies outside it, and the null 차수 matches nothing.
        QTest::newRow("between numbers")
            << where + u"차수 BETWEEN 1 AND 2"_qs << QStringList{"20070001", "20070002"} << false;
        QTest::newRow("not between") << where + u"사번 NOT BETWEEN '20070002' AND '20070004'"_qs
                                     << QStringList{"20060001", "20070001", "20070005"} << false;
        QTest::newRow("in") << where + u"부서명 IN ('총무과', \"없는과\")"_qs
                            << QStringList{"20070003"} << false;
        QTest::newRow("not in") << where + u"사번 NOT IN ('20070001','20070002')"_qs
                                << QStringList{"20060001", "20070003", "20070004", "20070005"}
                                << false;
        QTest::newRow("is null") << where + u"부서명 IS NULL"_qs << QStringList{"20070005"}
                                 << false;
        // 20070001 has a date but only 1 as 차수, and 20070004 has 4 but no date; 20070003 alone has
        // both.
        QTest::newRow("is not null") << where + u"입사 일자 IS NOT NULL AND 차수 >= 3"_qs
                                     << QStringList{"20070003"} << false;
        // The parentheses let in 20070003 and 20070001, and the NOT then takes the first of them
        // out.
        QTest::newRow("parentheses")
            << where + u"(부서명 = '총무과' OR 성명 = '홍길동') AND NOT 사번 = '20070003'"_qs
            << QStringList{"20070001"} << false;
        QTest::newRow("precedence kept")
            << where + u"부서명 = '총무과' OR 성명 = '홍길동' AND 사번 = '20070003'"_qs
            << QStringList{"20070003"} << false;
        QTest::newRow("bracketed name")
            << where + u"[부서명] = '총무과'"_qs << QStringList{"20070003"} << false;
        QTest::newRow("name with a blank")
            << where + u"입사 일자 = '2007-03-01'"_qs << QStringList{"20070003"} << false;
        // The shorter name must be found although a longer one starts with it; the stored "A" also
        // matches 'a'.
        QTest::newRow("shorter name")
            << where + u"입사 = 'a'"_qs << QStringList{"20070001"} << false;
        QTest::newRow("letter case") << where + "data7 = 'X'" << QStringList{"20060001"} << false;
        // The numbers 2, 1 and 0 in falling order; the person whose 차수 is null drops out.
        QTest::newRow("lower-case keywords, two orderings")
            << u"select * from user_tbl where 차수 <= 2 order by 차수 desc, 사번 asc"_qs
            << QStringList{"20070002", "20070001", "20070005"} << true;
        // Needs no column at all and therefore finds the person with the null 차수 as well.
        QTest::newRow("values on both sides")
            << where + "1 = 1"
            << QStringList{"20060001", "20070001", "20070002", "20070003", "20070004", "20070005"}
            << false;
        QTest::newRow("number against text")
            << where + u"사번 = 20070001"_qs << QStringList{"20070001"} << false;
        // Of the numbers 0 to 4 only 0 lies between -1.5 and 1.
        QTest::newRow("negative fraction")
            << where + u"차수 > -1.5 AND 차수 < 1"_qs << QStringList{"20070005"} << false;
        QTest::newRow("other operators") << where + u"차수 != 1 AND 차수 == 2 AND 차수 <> 3"_qs
                                         << QStringList{"20070002"} << false;
        QTest::newRow("double-quoted value")
            << where + u"사번 = \"20070003\""_qs << QStringList{"20070003"} << false;
        // Signs that are refused in the condition itself are plain text between quotes. No person
        // has such a name, so the empty list is the right answer.
        QTest::newRow("sign inside a value")
            << where + u"성명 = 'a;b--' OR 성명 = '/**/'"_qs << QStringList{} << false;
        // The head without "where" is accepted, whereas "where" with nothing after it is refused.
        QTest::newRow("every record")
            << u"Select * from USER_TBL "_qs
            << QStringList{"20060001", "20070001", "20070002", "20070003", "20070004", "20070005"}
            << false;
    }

    void selectsTheRightRows() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(bool, ordered);
        QStringList found;
        // Caught here so that a refusal is reported with its own message.
        try {
            auto rows = runPick(*usersY, text);
            found = keys(*rows);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.error().description));
        }
        if (!ordered)
            found.sort();
        QCOMPARE(found, expected);
    }

    // Names quoted and qualified, values only as markers with their values beside.
    void rebuildsWithBoundValues() {
        // Looks at the built statement only; no database takes part.
        const BoundQuery query = ConditionQuery::statement(
            ConditionTable::userTable(),
            kPick + u"사번 > '20070001' AND 부서명 = '인사과' ORDER BY 주민번호"_qs);
        QCOMPARE(query.sql,
                 u"SELECT * FROM \"USER_TBL\" WHERE \"USER_TBL\".\"사번\" > ? AND "
                 "\"USER_TBL\".\"부서명\" = ? ORDER BY \"USER_TBL\".\"주민번호\""_qs);
        // The values arrive without their quotes and in the order of the markers.
        QCOMPARE(query.params, (QVariantList{"20070001", u"인사과"_qs}));
    }

    void autoIdUnderN() {
        setDesign("N");
        // The numbers follow the order in which fill() adds the persons, so 2 and 4 are 20070002
        // and 20070004, listed backwards.
        auto rows = runPick(*usersN, kPick + "Auto_ID IN (2, 4) ORDER BY Auto_ID DESC");
        QCOMPARE(keys(*rows), (QStringList{"20070004", "20070002"}));
    }

    // Nesting is bounded, so that no text can spend the parser's stack; within the bound a
    // nested condition still runs on the database.
    void nestingIsBounded_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("refused");
        auto wrapped = [](int levels, const QString& open, const QString& close) {
            return open.repeated(levels) + u"사번 = '20070002'"_qs + close.repeated(levels);
        };
        QTest::newRow("80 parentheses") << wrapped(80, "(", ")") << false;
        QTest::newRow("80 NOT") << wrapped(40, "NOT NOT ", "") << false;
        QTest::newRow("80 NOT and parentheses") << wrapped(26, "NOT NOT (", ")") << false;
        QTest::newRow("81 parentheses") << wrapped(81, "(", ")") << true;
        QTest::newRow("81 NOT") << wrapped(81, "NOT ", "") << true;
        QTest::newRow("30,000 parentheses") << wrapped(30000, "(", ")") << true;
        QTest::newRow("30,000 open, never closed") << wrapped(30000, "(", "") << true;
        QTest::newRow("30,000 NOT") << wrapped(30000, "NOT ", "") << true;
        QTest::newRow("NOT and parentheses mixed") << wrapped(15000, "NOT (", ")") << true;
    }
    void nestingIsBounded() {
        QFETCH(QString, condition);
        QFETCH(bool, refused);
        if (refused) {
            QCOMPARE(OdbcFixture::errorOf([&] { runPick(*usersY, kPick + condition); }), 40002);
            return;
        }
        try {
            auto rows = runPick(*usersY, kPick + condition);
            QCOMPARE(keys(*rows), QStringList{"20070002"});
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.error().description));
        }
    }

    // The issue list's condition: the caller names ISSUE_TBL and its columns.
    void conditionOverTheIssueTable() {
        // The issue table repeats the person columns, to which the two of its own used below are
        // added.
        const QStringList columns = ConditionTable::userTable().columns << u"수수료"_qs
                                                                        << u"구분"_qs;
        const ConditionTable table{"ISSUE_TBL", columns};
        insert(*issues, "ISSUE_TBL",
               {u"사번"_qs, u"차수"_qs, u"발급일자"_qs, u"구분"_qs, u"수수료"_qs},
               {"20070001", 1, "20240305", "a;b--", 0});
        insert(*issues, "ISSUE_TBL",
               {u"사번"_qs, u"차수"_qs, u"발급일자"_qs, u"구분"_qs, u"수수료"_qs},
               {"20070001", 2, "20240306", u"학생증"_qs, 3000});
        // select() takes the bare condition, without the "Select * from" that statement() expects.
        const BoundQuery query =
            ConditionQuery::select(table, u"구분 = 'a;b--' OR 수수료 > 1000 ORDER BY 차수 DESC"_qs);
        QVERIFY(query.sql.startsWith("SELECT * FROM \"ISSUE_TBL\" WHERE \"ISSUE_TBL\".\"구분\""));
        auto rows = issues->query(query.sql, query.params);
        // The first row matches by its 구분, the second by a 수수료 of 3000. The falling order puts 차수
        // 2 on top, so 학생증 is read first.
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->text(u"구분"_qs), u"학생증"_qs);

        // The refusal comes from select() itself, before a connection is involved.
        QCOMPARE(
            OdbcFixture::errorOf([&] { ConditionQuery::select(table, "blob_export(x'41','f')"); }),
            40002);
    }
};

QTEST_GUILESS_MAIN(TestConditionQuery)
#include "tst_conditionquery.moc"

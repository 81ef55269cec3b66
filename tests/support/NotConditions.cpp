/*
 * Fills a QtTest data table with conditions built around NOT and checks one row of it at a time.
 * addRows() goes into a test's data function and verify() into the test function itself, which
 * hands in the road to try. A row carries either the keys it must select or a part of the refusal
 * text, and an empty refusal marks the first kind. Both halves depend on the same placeholders,
 * which only verify() fills.
 */
#include "support/NotConditions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Codepage.h"
#include "platform/odbc/DbError.h"
#include "store/SharedState.h"

void NotConditions::addRows() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("refusal");
    // In sorted order, as verify() compares them. The first is the person without a 차수, so
    // all.mid(1) is everyone who has one.
    const QStringList all = {"20060001", "20070001", "20070002",
                             "20070003", "20070004", "20070005"};
    const QStringList allButOne = {"20060001", "20070002", "20070003", "20070004", "20070005"};
    const auto taken = [](const char* name, const QString& condition, const QStringList& keys) {
        QTest::newRow(name) << condition << keys << QString();
    };
    const auto refused = [](const char* name, const QString& condition, const QString& refusal) {
        QTest::newRow(name) << condition << QStringList() << refusal;
    };

    taken("a comparison", u"NOT %1 = '20070001'"_qs, allButOne);
    taken("a group without a blank", u"NOT(%1 = '20070001')"_qs, allButOne);
    taken("NOT again", u"NOT NOT %1 = '20070001'"_qs, {"20070001"});
    taken("a group with OR", u"NOT (%1 = '20070001' OR %1 = '20070002')"_qs,
          {"20060001", "20070003", "20070004", "20070005"});
    // NOT takes in only the comparison: all but 20070001 go on to 차수 < 3, which leaves 2 and 0;
    // the missing 차수 compares as unknown and drops out. Were the whole AND negated, five rows
    // would come back.
    taken("only the next test, not the AND", u"NOT %1 = '20070001' AND 차수 < 3"_qs,
          {"20070002", "20070005"});
    // 20070001 comes from the first test and 20070005 from the second, since 0 >= 1 is false. For
    // 20060001 the negated comparison stays unknown, so the row is not selected.
    taken("after OR", u"%1 = '20070001' OR NOT 차수 >= 1"_qs, {"20070001", "20070005"});
    taken("IS NULL", u"NOT 차수 IS NULL"_qs, all.mid(1));
    taken("a negated LIKE", u"NOT %1 NOT LIKE '2006%'"_qs, {"20060001"});
    taken("a negated BETWEEN", u"NOT 차수 NOT BETWEEN 1 AND 2"_qs, {"20070001", "20070002"});
    taken("a negated IN", u"NOT %1 NOT IN ('20070003')"_qs, {"20070003"});
    taken("a value first", u"NOT 2 < 차수"_qs, {"20070001", "20070002", "20070005"});
    // The ordering gives 20070005 (0) first, but verify() sorts what it gets: the row shows that
    // the clause is accepted, not in which order rows come. It also covers NOT in small letters.
    taken("then an ordering", u"not 차수 > 2 order by 차수"_qs,
          {"20070001", "20070002", "20070005"});

    refused("nothing", u"NOT"_qs, u"a column or a value was expected"_qs);
    refused("NOT again and nothing", u"NOT NOT"_qs, u"a column or a value was expected"_qs);
    refused("an ordering", u"NOT ORDER BY %1"_qs, u"\"ORDER\" is no column"_qs);
    refused("a column alone", u"NOT %1"_qs, u"a comparison was expected"_qs);
    refused("an operator", u"NOT = '1'"_qs, u"a column or a value was expected"_qs);
    refused("EXISTS", u"NOT EXISTS (SELECT * FROM USER_TBL)"_qs, u"\"EXISTS\" is no column"_qs);
    refused("a subquery", u"NOT (SELECT count(*) FROM USER_TBL) > 0"_qs,
            u"\"SELECT\" is no column"_qs);
    refused("CASE", u"NOT CASE WHEN 1 THEN 1 END"_qs, u"\"CASE\" is no column"_qs);
    refused("a function", u"NOT blob_export(x'41', '%2/f') IS NULL"_qs,
            u"\"blob_export\" is no column"_qs);
    refused("a bracketed function", u"NOT [load_extension]('%2/x')"_qs,
            u"\"[load_extension]\" is no column"_qs);
    refused("a block comment", u"NOT /**/ %1 = '1'"_qs, u"a column or a value was expected"_qs);
    refused("a line comment", u"NOT -- %1 = '1'"_qs, u"a column or a value was expected"_qs);
    refused("a second statement", u"NOT %1 = '1'; DELETE FROM USER_TBL"_qs,
            u"at \"; DELETE FROM USER_TBL\""_qs);
    refused("a group not closed", u"NOT (%1 = '1'"_qs, u") was expected"_qs);
    refused("glued to the name", u"NOT%1 = '1'"_qs, u"\"NOT%1\" is no column"_qs);
    refused("a word it begins", u"NOTEXISTS (SELECT 1)"_qs, u"\"NOTEXISTS\" is no column"_qs);
    refused("NOT as a value", u"%1 = NOT '1'"_qs, u"\"NOT\" is no column"_qs);
    // After a column NOT only negates LIKE, BETWEEN and IN.
    refused("a column's NOT before =", u"%1 NOT = '1'"_qs, u"LIKE, BETWEEN or IN was expected"_qs);
    refused("a column's NOT NULL", u"%1 NOT NULL"_qs, u"LIKE, BETWEEN or IN was expected"_qs);
    refused("a column's NOT twice", u"%1 NOT NOT LIKE '1'"_qs,
            u"LIKE, BETWEEN or IN was expected"_qs);
    refused("a column's NOT before IS", u"%1 NOT IS NULL"_qs,
            u"LIKE, BETWEEN or IN was expected"_qs);
    refused("IS NOT a value", u"%1 IS NOT '1'"_qs, u"NULL was expected"_qs);
    refused("NOT LIKE with an escape of its own", u"%1 NOT LIKE '1' ESCAPE '!'"_qs,
            u"the end of the condition was expected"_qs);
    refused("NOT IN a subquery", u"%1 NOT IN (SELECT %1 FROM USER_TBL)"_qs,
            u"a value was expected"_qs);
    refused("NOT BETWEEN without AND", u"%1 NOT BETWEEN '1' OR '2'"_qs, u"AND was expected"_qs);
}

void NotConditions::verify(const std::function<QStringList(const QString& condition)>& road) {
    QFETCH(QString, condition);
    QFETCH(QStringList, expected);
    QFETCH(QString, refusal);
    QTemporaryDir sandbox;
    const auto fill = [&](QString text) {
        // The refusal is filled the same way as the condition, because some expected texts quote
        // the field name, as in "NOT%1" glued together.
        return text.replace("%1", trimBlanks(shared().DataName[1])).replace("%2", sandbox.path());
    };
    QStringList found;
    QString description;
    try {
        found = road(fill(condition));
    } catch (const DbError& e) {
        // Any other error number fails the row here, before its text is looked at.
        QCOMPARE(e.number(), 40002);
        description = e.error().description;
    }
    // For a condition that must be taken, a refusal fails with its description as the message.
    if (refusal.isEmpty()) {
        QVERIFY2(description.isEmpty(), qPrintable(description));
        found.sort();
        QCOMPARE(found, expected);
    } else {
        // A road that wrongly accepts the condition leaves the description empty, which cannot
        // contain the expected part, so that case fails here too.
        QVERIFY2(description.contains(fill(refusal)), qPrintable(description));
    }
    // A refusal alone is not enough: a call that ran before it was refused would have left a file
    // in this row's own folder.
    QVERIFY(QDir(sandbox.path()).isEmpty());
}

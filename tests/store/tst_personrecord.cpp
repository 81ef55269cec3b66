#include <QtTest>

#include <memory>

#include "platform/odbc/DbConnection.h"
#include "store/PersonRecord.h"
#include "support/OdbcFixture.h"
#include "support/TestEnv.h"

namespace {

// What a column gives, in one text: "text:…", "null" or the error number.
QString shown(const ColumnValue& value) {
    // The error has to be asked first: a failed value is not null and its text is empty, so it
    // would otherwise pass for an empty column. The text: prefix likewise keeps an empty text
    // apart from a null.
    if (value.error())
        return QString::number(value.error()->number);
    if (value.isNull())
        return QStringLiteral("null");
    return QStringLiteral("text:") + value.toText();
}

}  // namespace

class TestPersonRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env_;
    // The database file lies under the folder of env_, so this connection has to be let go before
    // env_ is.
    std::shared_ptr<DbConnection> people_;

  private slots:
    // Qt Test calls this before each test function and each data row, so an edit made by one test
    // is not seen by the next. The two rows mirror each other: A01 has a number and no date, A02 a
    // date and no number, and the name is once padded with a blank and once empty.
    void init() {
        env_ = std::make_unique<TestEnv>();
        const QString file = env_->root() + u"/USER.mdb"_qs;
        OdbcFixture::makeSqliteFile(
            file, {u"CREATE TABLE USER_TBL (\"학번\" TEXT COLLATE NOCASE PRIMARY KEY, "
                   u"\"성명\" TEXT, \"차수\" INTEGER, \"발급일자\" TEXT)"_qs,
                   u"INSERT INTO USER_TBL VALUES ('A01', '홍길동 ', 3, NULL)"_qs,
                   u"INSERT INTO USER_TBL VALUES ('A02', '', NULL, '20240105')"_qs});
        // The connection is opened by data source name, so the name must be registered with its
        // file first.
        OdbcFixture::registerDataSource(u"USER_한국대"_qs, file);
        people_ = DbConnection::open(u"USER_한국대"_qs);
    }
    void cleanup() {
        people_.reset();
        env_.reset();
    }

    // The boxes as they hold their text: blanks stay, composition trims.
    void plainRecordKeepsTheBoxesAsTheyStand() {
        PlainPersonRecord record;
        record.setDataText(1, u" A01 "_qs);
        record.setDataText(10, u"마지막"_qs);
        // Rows run from 1 to 10. Setting row 11 is ignored, and reading 0 or 11 gives an empty
        // text just like a row that was not set.
        record.setDataText(11, u"none"_qs);
        record.setCountText(u" 3"_qs);
        QCOMPARE(record.dataText(1), u" A01 "_qs);
        QCOMPARE(record.dataText(10), u"마지막"_qs);
        QCOMPARE(record.dataText(2), QString());
        QCOMPARE(record.dataText(0), QString());
        QCOMPARE(record.dataText(11), QString());
        QCOMPARE(record.countText(), u" 3"_qs);
        QVERIFY(record.photo().isNull());
        QImage photo(30, 40, QImage::Format_RGB32);
        photo.fill(Qt::red);
        record.setPhoto(photo);
        QCOMPARE(record.photo(), photo);
    }

    void plainRecordColumns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << u"성명"_qs << u"text:홍길동 "_qs;
        // The column is stored as Auto_ID and asked for as auto_id.
        QTest::newRow("other letter case") << u"auto_id"_qs << u"text:7"_qs;
        QTest::newRow("empty text") << u"학과"_qs << u"text:"_qs;
        QTest::newRow("null") << u"발급일자"_qs << u"null"_qs;
        QTest::newRow("set again") << u"차수"_qs << u"text:4"_qs;
        // The row exists by then but lacks this column, which gives 40041, not the 40009 of a
        // record without a row.
        QTest::newRow("no such column") << u"주소"_qs << u"40041"_qs;
    }
    void plainRecordColumns() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        PlainPersonRecord record;
        // Before a column is set there is no row, so even a name that would be unknown later gives
        // 40009. Setting a column creates the row, and clearRow() takes it away again.
        QCOMPARE(shown(record.column(name)), u"40009"_qs);
        record.setColumn(u"성명"_qs, u"홍길동 "_qs);
        record.setColumn(u"Auto_ID"_qs, u"7"_qs);
        record.setColumn(u"학과"_qs, QString());
        record.setNullColumn(u"발급일자"_qs);
        record.setColumn(u"차수"_qs, u"3"_qs);
        // The second value replaces the first; the column is not added twice.
        record.setColumn(u"차수"_qs, u"4"_qs);
        QCOMPARE(shown(record.column(name)), value);
        record.clearRow();
        QCOMPARE(shown(record.column(name)), u"40009"_qs);
    }

    void columnNotFoundNamesIt() {
        PlainPersonRecord record;
        record.setColumn(u"학번"_qs, u"A01"_qs);
        // The name contains a %1 so that a message put together with arg() cannot swallow or
        // replace part of it unnoticed.
        const ColumnValue value = record.column(u"주소%1"_qs);
        QVERIFY(value.error());
        QVERIFY(value.error()->description.contains(u"주소%1"_qs));
        QVERIFY(!value.isText());
        QVERIFY(!value.isNull());
        QCOMPARE(value.toText(), QString());
    }

    // The desk's person data: the current row of a real result set.
    void currentRowOfAResultSet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("text") << u"성명"_qs << u"text:홍길동 "_qs << u"text:"_qs;
        QTest::newRow("number") << u"차수"_qs << u"text:3"_qs << u"null"_qs;
        QTest::newRow("null, then a date") << u"발급일자"_qs << u"null"_qs << u"text:20240105"_qs;
        QTest::newRow("no such column") << u"주소"_qs << u"40041"_qs << u"40041"_qs;
    }
    void currentRowOfAResultSet() {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // The sort by key makes A01 the first row. The set already stands on it after the query,
        // so next() is not called before the first check.
        auto rows = people_->query(u"SELECT * FROM USER_TBL ORDER BY \"학번\""_qs);
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, name)), first);
        rows->next();
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, name)), second);
        rows->next();
        QVERIFY(rows->isEnd());
        // Past the last row the column name is still looked up before the row: an unknown name
        // stays 40041, while a known one now gives 40009.
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, name)),
                 first == u"40041"_qs ? u"40041"_qs : u"40009"_qs);
    }

    void columnNamesIgnoreLetterCase() {
        auto rows = people_->query(u"SELECT \"학번\" AS Hakbun FROM USER_TBL ORDER BY 1"_qs);
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, u"HAKBUN"_qs)), u"text:A01"_qs);
    }

    void noRowAtAll() {
        // A set without rows still knows its columns, so here too the unknown name is told apart
        // from the missing row.
        auto rows = people_->query(u"SELECT * FROM USER_TBL WHERE \"학번\" = ?"_qs, {u"Z99"_qs});
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, u"성명"_qs)), u"40009"_qs);
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, u"주소"_qs)), u"40041"_qs);
    }

    // The issue command puts the person row into edit state before it prints: composition reads
    // the row as it stands then.
    void rowBeingEditedGivesItsPendingValue() {
        auto rows = people_->query(u"SELECT * FROM USER_TBL ORDER BY \"학번\""_qs, {},
                                   ResultAccess::Updatable);
        rows->edit();
        // No update follows, so the new name exists just in the edit state of the row, and reading
        // must prefer it to the stored one.
        rows->setValue(u"성명"_qs, u"김철수"_qs);
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, u"성명"_qs)), u"text:김철수"_qs);
    }

    void closedSetPassesItsError() {
        auto rows = people_->query(u"SELECT * FROM USER_TBL"_qs);
        rows->close();
        // The error of the closed set, 3420, arrives inside the value, so callers have one place
        // to look for failures.
        QCOMPARE(shown(ColumnValue::ofCurrentRow(*rows, u"성명"_qs)), u"3420"_qs);
    }

    // A record nobody filled: empty texts, no photo, no current row.
    void emptyRecordHasNoPerson() {
        const PlainPersonRecord record;
        QCOMPARE(record.dataText(1), QString());
        QCOMPARE(record.countText(), QString());
        QVERIFY(record.photo().isNull());
        QCOMPARE(shown(record.column(u"학번"_qs)), u"40009"_qs);
    }
};

QTEST_MAIN(TestPersonRecord)
#include "tst_personrecord.moc"

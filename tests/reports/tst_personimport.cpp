/*
 * Runs the person import without a window: sheets are written to real workbook files, imported,
 * and the table is read back and compared with the expected rows. A test first calls setUp(),
 * which builds the world with a key flag and three stored persons, since the helpers for writing,
 * importing and reading back all use that world. The rule behind most checks is all or nothing: a
 * failed import reports zero handled rows and leaves the table as it was. Duplicate numbers are
 * the exception, being counted and passed over when the key flag is Y.
 */
#include <QtTest>

#include <memory>

#include "platform/odbc/DbConnection.h"
#include "reports/PersonImport.h"
#include "store/SharedState.h"
#include "support/InstalledWorld.h"
#include "support/WorkbookFixture.h"

using Table = TableSchema::Table;
using Format = WorkbookFixture::Format;

// Lets whole sheets be a column of test data. The macro has to stand outside any namespace and
// before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(FixtureRows)

namespace {

// Handed to the import as its date, so expected rows do not depend on the clock.
const QString kToday = QStringLiteral("20240305");
// Begins with a line break because it is appended to the message of each failure.
const QString kNoneStored = QStringLiteral("\n자료가 하나도 저장되지 않았습니다.");
// Stored, expected and read-back rows all follow this order, so a change here must be made in
// kStored, added() and setUp() too.
const QStringList kColumns = {"학번", "학과", "성명", "DATA4", "차수", "등록일자", "발급일자"};
// Takes up row 1 of each sheet, so the first data row is row 2 in the cell names that messages
// give.
const QList<FixtureCell> kTitles = {"학번", "학과", "성명", "DATA4"};

// The persons stored before each case; the last two share a name.
const QList<QStringList> kStored = {
    {"1001", "전자", "김철수", "d", "1", "20230101", "20230102"},
    {"1002", "기계", "이영희", "d", "1", "20230101", "20230102"},
    {"1003", "화학", "이영희", "d", "1", "20230101", "20230102"},
};

// The row expected for a newly inserted person: DATA4 empty, today as the registration date and no
// issue date.
QStringList added(const QString& number, const QString& department = "", const QString& name = "",
                  const QString& count = "1") {
    return {number, department, name, "", count, kToday, "NULL"};
}

// Uses the same function as cases() does for the outcome, so the comparison proves the two counts
// and not the wording.
QString done(int count, int duplicates = 0) {
    return PersonImport::completionText(QString::number(count), duplicates);
}

}  // namespace

class TestPersonImport : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalledWorld> world;

    // With Y a repeated 학번 is refused by the table, with N it is stored again. There is no init()
    // here because each test picks its own flag.
    void setUp(const QString& keyFlag) {
        world = std::make_unique<InstalledWorld>(InstalledWorld::design(keyFlag));
        for (const QStringList& person : kStored) {
            QVariantList values;
            // The fifth column, 차수, goes in as a number and the others as text.
            for (int c = 0; c < 6; ++c)
                values << (c == 4 ? QVariant(person.at(c).toInt()) : QVariant(person.at(c)));
            values << person.at(6);
            world->insert(Table::User, kColumns, values);
        }
    }
    // Rows are compared in the order they come back, so expected lists put new persons after the
    // stored ones.
    QList<QStringList> persons() const { return world->rows(Table::User, kColumns); }
    QString workbook(Format format, const FixtureRows& rows) {
        const QString path =
            world->env.root() + (format == Format::Xlsx ? "/자료.xlsx" : "/자료.xls");
        QString error;
        // QVERIFY2 returns without a value when it fails, which a function returning QString
        // cannot do, hence the lambda. After a failure the path is still returned and the test
        // goes on.
        [&] { QVERIFY2(WorkbookFixture::write(path, format, rows, &error), qPrintable(error)); }();
        return path;
    }
    // Key 0 means that no column is matched and rows are inserted. Otherwise it is the column
    // number from 1, so 3 looks persons up by 성명 in column C.
    PersonImport::Outcome import(const QString& path, int key, const QString& issueCnt = "1") {
        PersonImport::Request request;
        request.path = path;
        request.key = key;
        request.issueCnt = issueCnt;
        request.today = kToday;
        return PersonImport::run(shared().UserConn.get(), request);
    }

  private slots:
    void cleanup() { world.reset(); }

    // Each case under both key flags and from both workbook formats: the rows of USER_TBL
    // afterwards, the count and the message.
    void cases_data() {
        QTest::addColumn<QString>("keyFlag");
        // Held as an int and cast back in cases(), so the enum needs no metatype of its own.
        QTest::addColumn<int>("format");
        QTest::addColumn<FixtureRows>("sheet");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("issueCnt");
        QTest::addColumn<QList<QStringList>>("after");
        QTest::addColumn<QString>("message");  // completion text, or the start of the failure

        QList<QStringList> twoNew = kStored;
        twoNew << added("2001", "a", "가") << added("2002", "c", "나");
        // Two stored persons share the name, and only the first, 1002, is changed. It takes the
        // number 1009 and the new department, while its DATA4 stays because the sheet row ends
        // before that column.
        QList<QStringList> firstNameUpdated = kStored;
        firstNameUpdated[1] = {"1009", "물리", "이영희", "d", "1", "20230101", "20230102"};
        // An empty cell leaves the stored department alone, a cell of blanks clears the name, and
        // a padded value is trimmed. Count and dates stay as they were.
        QList<QStringList> cellsUpdated = kStored;
        cellsUpdated[0] = {"1001", "전자", "", "김", "1", "20230101", "20230102"};
        FixtureRows tooLong{kTitles};
        // Fills rows 2 to 39 with names of exactly five characters, the longest accepted. The
        // six-character name then lands in row 40.
        for (int r = 2; r < 40; ++r)
            tooLong << QList<FixtureCell>{QString::number(3000 + r), "a", "가나다라마"};
        tooLong << QList<FixtureCell>{"3040", "a", "가나다라마바"};

        for (const QString flag : {"Y", "N"}) {
            for (Format format : {Format::Xlsx, Format::Xls}) {
                const QString tag = flag + (format == Format::Xlsx ? " xlsx: " : " xls: ");
                const int f = int(format);
                // The tag keeps names unique across the four combinations, as in "Y xlsx: titles
                // only". The reference returned lets the values be streamed on in column order.
                auto row = [&](const char* name) -> QTestData& {
                    return QTest::newRow(qPrintable(tag + name));
                };
                row("titles only")
                    << flag << f << FixtureRows{kTitles} << 0 << "1" << kStored << done(0);
                // A zero in column A ends the reading: the good row 2001 below it is not imported,
                // and this is no failure.
                row("A2 = 0") << flag << f
                              << FixtureRows{kTitles, {0, "x", "이"}, {"2001", "y", "김"}} << 0
                              << "1" << kStored << done(0);
                // A number made of blanks skips just its own row, even with other cells filled,
                // and reading goes on to 2002.
                row("blank row 3") << flag << f
                                   << FixtureRows{kTitles,
                                                  {"2001", "a", "가"},
                                                  {"   ", "b", "다"},
                                                  {"2002", "c", "나"}}
                                   << 0 << "1" << twoNew << done(2);
                // With N, 1001 is stored a second time. With Y it is left out and counted as a
                // duplicate, yet the handled count is 2 either way.
                QList<QStringList> duplicate = kStored;
                if (flag == "N")
                    duplicate << added("1001", "새학과", "새이름");
                duplicate << added("2001", "a", "가");
                row("duplicate DATA 1 without a key")
                    << flag << f
                    << FixtureRows{kTitles, {"1001", "새학과", "새이름"}, {"2001", "a", "가"}} << 0
                    << "1" << duplicate << (flag == "Y" ? done(2, 1) : done(2));
                row("key DATA 3 with two matches")
                    << flag << f << FixtureRows{kTitles, {"1009", "물리", "이영희"}} << 3 << "1"
                    << firstNameUpdated << done(1);
                row("update: empty, blank and padded cells")
                    << flag << f << FixtureRows{kTitles, {"1001", FixtureCell(), "   ", " 김 "}}
                    << 1 << "1" << cellsUpdated << done(1);
                // The padded count is trimmed to 1.
                row("IssueCnt 1") << flag << f << FixtureRows{kTitles, {"2001"}} << 0 << " 1 "
                                  << (QList<QStringList>(kStored) << added("2001")) << done(1);
                // A count that is no number is stored as 0 and does not fail the import.
                row("IssueCnt x") << flag << f << FixtureRows{kTitles, {"2001"}} << 0 << "x"
                                  << (QList<QStringList>(kStored) << added("2001", "", "", "0"))
                                  << done(1);
                row("a too-long value in row 40")
                    << flag << f << tooLong << 0 << "1" << kStored
                    << "40행의 성명 자료가 5자를 넘습니다.\n셀 위치 : C40" + kNoneStored;
                // Key 3 is column C, and its empty cell is in row 3. The valid row 2001 before it
                // is not kept either.
                row("an empty key cell")
                    << flag << f
                    << FixtureRows{kTitles, {"2001", "a", "가"}, {"2002", "b", FixtureCell()}} << 3
                    << "1" << kStored
                    << "업데이트 기준 데이타가 비어 있습니다.\n셀 위치 : C3" + kNoneStored;
                // In the key column blanks count as empty and fail the import, while in other
                // columns they only clear the value.
                row("a blank key cell")
                    << flag << f << FixtureRows{kTitles, {"2001", "   "}} << 2 << "1" << kStored
                    << "업데이트 기준 데이타가 비어 있습니다.\n셀 위치 : B2" + kNoneStored;
                if (format == Format::Xlsx) {
                    // The older format reads an error value as the number 1.
                    row("#N/A in B5") << flag << f
                                      << FixtureRows{kTitles,
                                                     {"2001"},
                                                     {"2002"},
                                                     {"2003"},
                                                     {"2004", FixtureCell::error("#N/A")}}
                                      << 0 << "1" << kStored
                                      << "선택한 셀 형식이 잘못 입력 되었습니다.\n확인 후 다시 "
                                         "시도 하십시요.\n셀 위치 : B5" +
                                             kNoneStored;
                }
            }
        }
    }
    void cases() {
        QFETCH(QString, keyFlag);
        QFETCH(int, format);
        QFETCH(FixtureRows, sheet);
        QFETCH(int, key);
        QFETCH(QString, issueCnt);
        QFETCH(QList<QStringList>, after);
        QFETCH(QString, message);
        setUp(keyFlag);
        const QString path = workbook(Format(format), sheet);
        const PersonImport::Outcome outcome = import(path, key, issueCnt);
        // The branch follows the outcome, not the expectation. A wrong outcome still fails, as a
        // failure message does not equal a completion text.
        if (outcome.failure) {
            QCOMPARE(outcome.failure->message, message);
            // Only an error value in a cell gives the CellFormat kind. Long values and empty keys
            // are General.
            QCOMPARE(outcome.failure->kind, message.startsWith("선택한 셀")
                                                ? PersonImport::Failure::Kind::CellFormat
                                                : PersonImport::Failure::Kind::General);
            QCOMPARE(outcome.handled, 0);
        } else {
            QCOMPARE(
                PersonImport::completionText(QString::number(outcome.handled), outcome.duplicates),
                message);
        }
        QCOMPARE(persons(), after);
    }

    // A workbook cut short, or none at all: the general message, nothing stored.
    void unreadableWorkbook_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("number");
        QTest::newRow("truncated xlsx") << int(Format::Xlsx) << "1004 ";
        QTest::newRow("truncated xls") << int(Format::Xls) << "1004 ";
        // Negative numbers are no Format: they choose the cases that do not write a sheet first.
        QTest::newRow("no file") << -1 << "53 ";
        QTest::newRow("xls that crashes its reader") << -2 << "1004 ";
    }
    void unreadableWorkbook() {
        QFETCH(int, format);
        QFETCH(QString, number);
        setUp("Y");
        // Nothing creates this file, so the path serves the missing-file case as it is.
        QString path = world->env.root() + "/없음.xlsx";
        if (format == -2) {
            path = world->env.root() + "/fuzzed.xls";
            QVERIFY(QFile::copy(TEST_SOURCE_DIR "/support/fixtures/fuzzed-crash.xls", path));
        } else if (format >= 0) {
            FixtureRows rows{kTitles};
            for (int r = 2; r < 200; ++r)
                rows << QList<FixtureCell>{QString::number(5000 + r), "a", "가"};
            path = workbook(Format(format), rows);
            QFile file(path);
            // Half the file is cut from its end, which for xlsx removes the zip directory stored
            // there.
            QVERIFY(file.resize(file.size() / 2));
        }
        const auto outcome = import(path, 0);
        QVERIFY(outcome.failure);
        // The space after the number is part of the check, so "53 " does not match a longer
        // number.
        QVERIFY2(outcome.failure->message.startsWith(number), qPrintable(outcome.failure->message));
        QVERIFY(outcome.failure->message.endsWith(kNoneStored));
        if (format != -1)
            QVERIFY2(outcome.failure->message.contains(path), qPrintable(outcome.failure->message));
        QCOMPARE(persons(), kStored);
        // Unchanged rows are not enough: the transaction must also be closed, as the connection is
        // shared.
        QVERIFY(!shared().UserConn->inTransaction());
    }

    // The rows are written as they are read; a bad cell in the last row still takes back
    // every row before it, and names itself.
    void badLastRowKeepsNone_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("errorValue");  // else a value too long
        QTest::newRow("xlsx, value too long") << int(Format::Xlsx) << false;
        QTest::newRow("xlsx, error value") << int(Format::Xlsx) << true;
        QTest::newRow("xls, value too long") << int(Format::Xls) << false;
    }
    void badLastRowKeepsNone() {
        QFETCH(int, format);
        QFETCH(bool, errorValue);
        setUp("Y");
        FixtureRows rows{kTitles};
        // Writes sheet rows 2 to 19999, so the bad row that follows is row 20000 and the message
        // must name C20000.
        for (int r = 2; r < 20000; ++r)
            rows << QList<FixtureCell>{QString::number(100000 + r), "a", "가"};
        if (errorValue)
            rows << QList<FixtureCell>{"120000", "a", FixtureCell::error("#N/A")};
        else
            rows << QList<FixtureCell>{"120000", "a", QString(30, u'가')};
        const QString path = workbook(Format(format), rows);
        int reported = 0;
        // Filled by position: path, key, count, date. The last two are both strings, so swapping
        // them would still compile.
        PersonImport::Request request{path, 0, "1", kToday};
        const auto outcome = PersonImport::run(shared().UserConn.get(), request,
                                               [&](int handled) { reported = handled; });
        QVERIFY(outcome.failure);
        QVERIFY2(outcome.failure->message.contains("C20000"), qPrintable(outcome.failure->message));
        QVERIFY(outcome.failure->message.endsWith(kNoneStored));
        QCOMPARE(outcome.handled, 0);
        QCOMPARE(persons(), kStored);
        QVERIFY(!shared().UserConn->inTransaction());
    }

    // A refusal of the database other than a duplicate key takes back the rows written
    // before it.
    void databaseRefusalKeepsNone() {
        setUp("Y");
        // The trigger refuses the third row, after 2001 and 2002 have gone in. ABORT undoes only
        // the failing statement, so those two disappear only if the import rolls back its own
        // transaction.
        shared().UserConn->execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON USER_TBL WHEN NEW.\"학번\" = '2003' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        const QString path =
            workbook(Format::Xlsx, FixtureRows{kTitles, {"2001"}, {"2002"}, {"2003"}, {"2004"}});
        const auto outcome = import(path, 0);
        QVERIFY(outcome.failure);
        QVERIFY2(outcome.failure->message.startsWith("40002 "),
                 qPrintable(outcome.failure->message));
        // The database's own text has to reach the message as well as the number in front.
        QVERIFY(outcome.failure->message.contains("refused"));
        QCOMPARE(persons(), kStored);
        QVERIFY(!shared().UserConn->inTransaction());
    }

    // 50,000 rows, far past the old row limit, are imported whole.
    void fiftyThousandRows() {
        setUp("N");
        FixtureRows rows{kTitles};
        for (int r = 0; r < 50000; ++r)
            rows << QList<FixtureCell>{QString::number(100000 + r), "학과", "이름", "x"};
        const QString path = workbook(Format::Xlsx, rows);
        int reported = 0;
        PersonImport::Request request{path, 0, "1", kToday};
        const auto outcome = PersonImport::run(shared().UserConn.get(), request,
                                               [&](int handled) { reported = handled; });
        QVERIFY(!outcome.failure);
        QCOMPARE(outcome.handled, 50000);
        // The last progress report must equal the total, so the rows after the final regular step
        // are reported too.
        QCOMPARE(reported, 50000);
        const auto stored = world->rows(Table::User, {"학번"});
        // The 50,000 imported rows and the three stored by setUp().
        QCOMPARE(stored.size(), 50003);
        // The last number is 100000 + 49999, which shows that the end of the sheet was read.
        QCOMPARE(stored.last().first(), "149999");
    }
};

QTEST_MAIN(TestPersonImport)
#include "tst_personimport.moc"

#include <QtTest>

#include "desk/DeskRecordWriter.h"
#include "platform/odbc/DbConnection.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

class TestRecordWriter : public QObject {
    Q_OBJECT
  private slots:
    // Runs after each test, failed ones included, so a time fixed by one test cannot leak into the
    // next.
    void cleanup() { Clock::set({}); }

    // 차수 from the count box: the number it begins with, a half to the even neighbour;
    // nothing beyond 32 bits.
    void wholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("number");
        auto whole = [](qint64 n) { return std::optional<qint64>(n); };
        QTest::newRow("blank") << "" << whole(0);
        QTest::newRow("blanks only") << "   " << whole(0);
        QTest::newRow("3") << "3" << whole(3);
        QTest::newRow("12 and letters") << "12ab" << whole(12);
        QTest::newRow("letters only") << "abc" << whole(0);
        QTest::newRow("blanks around") << "  7  " << whole(7);
        QTest::newRow("2.5") << "2.5" << whole(2);
        QTest::newRow("3.5") << "3.5" << whole(4);
        QTest::newRow("2.51") << "2.51" << whole(3);
        QTest::newRow("-2") << "-2" << whole(-2);
        QTest::newRow(".5 and nothing before") << ".5" << whole(0);
        QTest::newRow("a sign alone") << "-" << whole(0);
        QTest::newRow("largest") << "2147483647" << whole(2147483647);
        QTest::newRow("smallest") << "-2147483648" << whole(-2147483648LL);
        QTest::newRow("one above") << "2147483648" << std::optional<qint64>();
        QTest::newRow("one below") << "-2147483649" << std::optional<qint64>();
        QTest::newRow("too large") << "99999999999" << std::optional<qint64>();
        QTest::newRow("Arabic-Indic digits are no digits") << u"٣"_qs << whole(0);
    }
    void wholeNumber() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, number);
        AppError error;
        QCOMPARE(DeskRecordWriter::wholeNumber(text, &error), number);
        QCOMPARE(error.number, number ? 0 : int(AppError::Overflow));
        QCOMPARE(error.description, number ? QString() : u"Overflow"_qs);
    }

    // A count or fee too large for its column is told, and no row is made to be stored.
    void overflowMakesNoRow() {
        DeskWorld world;
        DeskBoxes boxes;
        boxes.fields[0] = u"1001"_qs;
        boxes.count = u"99999999999"_qs;
        AppError error;
        QVERIFY(!DeskRecordWriter::personRow(boxes, &error));
        QCOMPARE(error.number, int(AppError::Overflow));
        IssueChoice choice{u"학생증.cdf"_qs, false, true, u"5000"_qs};
        error = {};
        QVERIFY(!DeskRecordWriter::issueRow(boxes, choice, &error));
        QCOMPARE(error.number, int(AppError::Overflow));
        boxes.count = u"1"_qs;
        QVERIFY(DeskRecordWriter::issueRow(boxes, choice));
        choice.price = u"3000000000"_qs;
        error = {};
        QVERIFY(!DeskRecordWriter::issueRow(boxes, choice, &error));
        QCOMPARE(error.number, int(AppError::Overflow));
    }

    void numberText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("01") << "01"
                            << "1";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("letters") << "abc"
                                 << "0";
        // The fraction is kept, whereas wholeNumber() would round the same text to 2.
        QTest::newRow("1.5") << "1.5"
                             << "1.5";
        QTest::newRow("blanks") << " 3 "
                                << "3";
    }
    void numberText() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(DeskRecordWriter::numberText(text), shown);
    }

    // The person row's columns in order: the ten data fields trimmed, an empty text for a
    // blank box, the count, today.
    void personRow() {
        DeskWorld world;
        Clock::set([] { return QDateTime(QDate(2024, 1, 2), QTime(0, 0, 1)); });
        DeskBoxes boxes;
        boxes.fields[0] = u"  Kim  "_qs;
        boxes.fields[1] = u"   "_qs;
        boxes.fields[9] = u"끝"_qs;
        boxes.count = u" 12ab"_qs;
        const PendingRow row = DeskRecordWriter::personRow(boxes).value();
        QStringList columns;
        for (const ColumnWrite& write : row)
            columns << write.column;
        QCOMPARE(columns,
                 (QStringList{u"학번"_qs, u"학과"_qs, u"성명"_qs, "DATA4", "DATA5", "DATA6",
                              "DATA7", "DATA8", "DATA9", "DATA10", u"차수"_qs, u"등록일자"_qs}));
        QCOMPARE(row.at(0).value, QVariant(u"Kim"_qs));
        QVERIFY(!row.at(1).value.toString().isNull());
        QCOMPARE(row.at(1).value, QVariant(u""_qs));
        QCOMPARE(row.at(9).value, QVariant(u"끝"_qs));
        QCOMPARE(row.at(10).value.toLongLong(), 12);
        QCOMPARE(row.at(11).value, QVariant(u"20240102"_qs));
    }

    // Into a real row being edited: stored as written, the issue date and number untouched.
    void fillsAStoredRow() {
        DeskWorld world(QStringLiteral("N"));
        Clock::set([] { return QDateTime(QDate(2024, 1, 2), QTime(12, 0)); });
        const int id = world.addPerson({"1001", "경영", "홍길동", "x"}, 3, "20230301", "20230101");
        const auto rows =
            world.users().query(u"SELECT * FROM USER_TBL"_qs, {}, ResultAccess::Updatable);
        rows->edit();
        DeskBoxes boxes;
        boxes.fields[0] = u"1001"_qs;
        boxes.fields[1] = u" 법학 "_qs;
        boxes.count = u"3.5"_qs;
        const std::optional<AppError> error =
            DeskRecordWriter::fill(*rows, DeskRecordWriter::personRow(boxes).value());
        QVERIFY2(!error, qPrintable(error ? error->description : QString()));
        rows->update();
        const auto stored = world.users().query(u"SELECT * FROM USER_TBL"_qs);
        QCOMPARE(stored->text(u"학과"_qs), u"법학"_qs);
        QVERIFY(!stored->value(u"성명"_qs).isNull());
        QCOMPARE(stored->text(u"성명"_qs), QString());
        QVERIFY(!stored->value(u"DATA4"_qs).isNull());
        QCOMPARE(stored->value(u"차수"_qs).toInt(), 4);
        QCOMPARE(stored->text(u"등록일자"_qs), u"20240102"_qs);
        QCOMPARE(stored->text(u"발급일자"_qs), u"20230301"_qs);
        QCOMPARE(stored->value(u"Auto_ID"_qs).toInt(), id);
    }

    // The first column the row lacks stops the writer with its error.
    void stopsAtTheFirstFailingColumn() {
        DeskWorld world;
        world.addPerson({"1001", "경영", "홍길동"});
        const auto rows = world.users().query(u"SELECT \"학번\", \"학과\" FROM USER_TBL"_qs, {},
                                              ResultAccess::Updatable);
        rows->edit();
        DeskBoxes boxes;
        boxes.fields[0] = u"1001"_qs;
        boxes.fields[1] = u"법학"_qs;
        const std::optional<AppError> error =
            DeskRecordWriter::fill(*rows, DeskRecordWriter::personRow(boxes).value());
        QVERIFY(error);
        QCOMPARE(error->number, int(AppError::ItemNotFound));
        QVERIFY(error->description.contains(u"성명"_qs));
        QCOMPARE(rows->value(u"학과"_qs), QVariant(u"법학"_qs));  // pending only
        rows->cancelUpdate();
        QCOMPARE(world.users().query(u"SELECT \"학과\" FROM USER_TBL"_qs)->text(0), u"경영"_qs);
    }
};

QTEST_MAIN(TestRecordWriter)
#include "tst_recordwriter.moc"

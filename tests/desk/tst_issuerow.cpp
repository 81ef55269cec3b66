/*
 * Builds issue rows from hand-made box texts and choices and checks the column values that
 * DeskRecordWriter::issueRow() returns, without pressing a button, printing or writing to a table.
 * boxesWith() and firstIssue() give input that is accepted, and the tests vary the part they are
 * about. valueOf() then picks a column from the result. The clock is fixed for each test because
 * both date columns are taken from it.
 */
#include <QtTest>

#include <optional>

#include "desk/DeskRecordWriter.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

namespace {

// The day set by init(), written as year, month and day without separators, which is the form of
// the date columns.
const QString kToday = QStringLiteral("20240307");

DeskBoxes boxesWith(const QString& count) {
    DeskBoxes boxes;
    boxes.fields[0] = QStringLiteral("A01");
    boxes.count = count;
    return boxes;
}

// A price is set even though a first issue costs nothing, so a fee of 0 shows that the option was
// taken into account.
IssueChoice firstIssue(const QString& layout = QStringLiteral("학생증.cdf")) {
    IssueChoice choice;
    choice.layout = layout;
    choice.firstIssue = true;
    choice.price = QStringLiteral("500");
    return choice;
}

// An invalid result means that the column is not in the row at all, which differs from a column
// written with an empty text or 0.
QVariant valueOf(const PendingRow& row, const QString& column) {
    for (const ColumnWrite& write : row) {
        if (write.column == column)
            return write.value;
    }
    return {};
}

}  // namespace

// The issue row writer: every column from the desk, or no row at all.
class TestIssueRow : public QObject {
    Q_OBJECT

    std::optional<DeskWorld> world_;

  private slots:
    void init() {
        world_.emplace();
        Clock::set([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 30)); });
    }
    // The clock is shared by the whole program, so the fixed time is taken out again after each
    // test, failed ones included.
    void cleanup() {
        Clock::set({});
        world_.reset();
    }

    void columnsInOrder() {
        const auto row = DeskRecordWriter::issueRow(boxesWith("1"), firstIssue());
        QVERIFY(row);
        QStringList names;
        for (const ColumnWrite& write : *row)
            names << write.column;
        QStringList expected;
        // The names are counted from 1 but the desk's boxes from 0: the text of fields[0] belongs
        // to DataName[1], which is 학번.
        for (int k = 1; k <= 10; ++k)
            expected << shared().DataName[k];
        expected << "차수"
                 << "등록일자"
                 << "발급일자"
                 << "수수료"
                 << "구분";
        QCOMPARE(names, expected);
        QCOMPARE(valueOf(*row, "등록일자").toString(), kToday);
        QCOMPARE(valueOf(*row, "발급일자").toString(), kToday);
        QCOMPARE(valueOf(*row, "학번").toString(), u"A01"_qs);
    }

    void dataTexts_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks around") << "  Kim  "
                                       << "Kim";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("inner blanks kept") << " 홍 길동 "
                                           << "홍 길동";
    }
    void dataTexts() {
        QFETCH(QString, box);
        QFETCH(QString, stored);
        DeskBoxes boxes = boxesWith("1");
        // The fifth box, so its text is looked up under DataName[5] below.
        boxes.fields[4] = box;
        const auto row = DeskRecordWriter::issueRow(boxes, firstIssue());
        QVERIFY(row);
        const QVariant value = valueOf(*row, shared().DataName[5]);
        QCOMPARE(value.typeId(), int(QMetaType::QString));
        // A box holding only blanks must end as an empty text and not as null; comparing the
        // strings would not show this, since QString treats both as equal.
        QVERIFY(!value.toString().isNull());
        QCOMPARE(value.toString(), stored);
    }

    // 차수 is a whole number: the leading number, a half to the even neighbour.
    void count_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("stored");
        QTest::newRow("blank") << "  " << 0;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("12 and letters") << "12abc" << 12;
        QTest::newRow("letters only") << "abc" << 0;
        // Two halves are needed to tell the rule: 2.5 goes down to 2 and 3.5 goes up to 4, both to
        // the even number. Plain rounding up would give 3 for the first.
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
    }
    void count() {
        QFETCH(QString, box);
        QFETCH(int, stored);
        const auto row = DeskRecordWriter::issueRow(boxesWith(box), firstIssue());
        QVERIFY(row);
        QCOMPARE(valueOf(*row, "차수").toLongLong(), qint64(stored));
    }

    void fee_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("reissue");
        QTest::addColumn<QVariant>("fee");  // invalid: not written
        QTest::newRow("first issue, 500") << "500" << true << false << QVariant(0);
        QTest::newRow("re-issue, 500") << " 500 " << false << true << QVariant(500);
        QTest::newRow("re-issue, no fee set") << "  " << false << true << QVariant(0);
        QTest::newRow("re-issue, a word") << "abc" << false << true << QVariant(0);
        QTest::newRow("re-issue, 2.5") << "2.5" << false << true << QVariant(2);
        // With a price set, one of the options has to decide the fee; if neither is chosen, the
        // column is left out. In the next row no price is set, and 0 is written whatever the
        // options say.
        QTest::newRow("neither option") << "500" << false << false << QVariant();
        QTest::newRow("neither, no fee set") << "" << false << false << QVariant(0);
    }
    void fee() {
        QFETCH(QString, price);
        QFETCH(bool, first);
        QFETCH(bool, reissue);
        QFETCH(QVariant, fee);
        IssueChoice choice = firstIssue();
        choice.price = price;
        choice.firstIssue = first;
        choice.reissue = reissue;
        const auto row = DeskRecordWriter::issueRow(boxesWith("2"), choice);
        QVERIFY(row);
        const QVariant written = valueOf(*row, "수수료");
        // Validity is compared first because toInt() turns an invalid value into 0, which would
        // look like a fee of 0.
        QCOMPARE(written.isValid(), fee.isValid());
        if (fee.isValid())
            QCOMPARE(written.toInt(), fee.toInt());
    }

    void layoutName_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QVariant>("name");  // invalid: error 5
        QTest::newRow("layout file") << "학생증.cdf" << QVariant("학생증");
        QTest::newRow("blanks around") << "  학생증.cdf  " << QVariant("학생증");
        // The last four characters are cut whatever they are: seven letters leave "ABC". Exactly
        // four leave an empty name, which is still accepted.
        QTest::newRow("seven letters") << "ABCDEFG" << QVariant("ABC");
        QTest::newRow("four characters") << "ABCD" << QVariant("");
        // Cutting ".cdf" leaves "AB" and a blank, so the name has to be trimmed again after the
        // cut.
        QTest::newRow("blank before the cut") << "AB .cdf" << QVariant("AB");
        QTest::newRow("two characters") << "AB" << QVariant();
        // Blanks are removed before the length counts. Six untrimmed blanks would leave two
        // characters and pass, but trimmed they are too short for the cut, just like "AB" above.
        QTest::newRow("blanks only") << "      " << QVariant();
    }
    void layoutName() {
        QFETCH(QString, layout);
        QFETCH(QVariant, name);
        AppError error;
        const auto row = DeskRecordWriter::issueRow(boxesWith("1"), firstIssue(layout), &error);
        QCOMPARE(row.has_value(), name.isValid());
        if (!row) {
            // A layout name that is too short gives no row at all, and the reason comes back
            // through the error argument.
            QCOMPARE(error.number, int(AppError::InvalidCall));
            QCOMPARE(error.description, u"Invalid procedure call or argument"_qs);
            return;
        }
        const QVariant written = valueOf(*row, "구분");
        QVERIFY(!written.toString().isNull());
        QCOMPARE(written.toString(), name.toString());
    }
};

QTEST_MAIN(TestIssueRow)
#include "tst_issuerow.moc"

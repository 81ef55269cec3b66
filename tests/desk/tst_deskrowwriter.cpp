/*
 * Feeds filled-in DeskEntry values to DeskRowWriter::DB_Update and DeskRowWriter::IssueDB_Update
 * and checks the PendingRow that comes back: column names and order, trimmed texts, the rounded
 * count, the fee and the name cut from the layout. A writer hands back an optional, so the tests
 * verify that it holds a row before reading one. The test object keeps one DeskWorld, made anew
 * before a test and dropped after it, together with a clock pinned to one morning. The last test
 * carries a row on into USER_TBL through an updatable result set.
 */
#include <QtTest>

#include <optional>

#include "desk/DeskRowWriter.h"
#include "platform/odbc/DbConnection.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

namespace {

// The day that init() pins the clock to, in the yyyymmdd form the rows store. The two must be
// changed together, or the date checks fail.
const QString kToday = QStringLiteral("20240307");

// Builds an entry that both writers accept. firstIssue is on because a priced entry with neither
// issue option gets no 수수료 column; price stays unset here, and the fee test fills it in itself.
DeskEntry entryOf(const QString& count, const QString& layout = QStringLiteral("학생증.cdf")) {
    DeskEntry entry;
    entry.data[0] = QStringLiteral("A01");
    entry.count = count;
    entry.layout = layout;
    entry.firstIssue = true;
    return entry;
}

// Keeps the order in which the row holds its columns, so comparing two such lists checks order as
// well as presence.
QStringList names(const PendingRow& row) {
    QStringList list;
    for (const auto& [name, value] : row.columns)
        list << name;
    return list;
}

// DataName is read from index 1 to 10 while the boxes in DeskEntry::data count from 0, so box k
// belongs to DataName[k + 1].
QStringList dataNames() {
    QStringList list;
    for (int k = 1; k <= 10; ++k)
        list << shared().DataName[k];
    return list;
}

}  // namespace

// The desk's two row writers: every column from the boxes, or no row at all.
class TestDeskRowWriter : public QObject {
    Q_OBJECT

    std::optional<DeskWorld> world_;

  private slots:
    // Runs before each test function and each data row, so no message box or setting carries over
    // from one row to the next.
    void init() {
        world_.emplace();
        Clock::set([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 30)); });
    }
    // Clears the pinned time with an empty function; the clock is a global and would otherwise
    // keep returning 2024-03-07 after the test.
    void cleanup() {
        Clock::set({});
        world_.reset();
    }

    void columnsInOrder() {
        const auto person = DeskRowWriter::DB_Update(entryOf("1"));
        QVERIFY(person);
        QCOMPARE(names(*person), dataNames() << "차수"
                                             << "등록일자");
        const auto issue = DeskRowWriter::IssueDB_Update(entryOf("1"));
        QVERIFY(issue);
        // The issue row is the person row with three more columns at its end, so a change to the
        // shared part has to show in both lists.
        QCOMPARE(names(*issue), dataNames() << "차수"
                                            << "등록일자"
                                            << "발급일자"
                                            << "수수료"
                                            << "구분");
        QCOMPARE(issue->value("등록일자").toString(), kToday);
        QCOMPARE(issue->value("발급일자").toString(), kToday);
        QVERIFY(world_->boxes.shown().isEmpty());
    }

    void dataTexts_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks around") << "  Kim  "
                                       << "Kim";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("inner blanks kept") << " 홍 길동 "
                                           << "홍 길동";
    }
    // Box 4 is used as a sample and read back under DataName[5]. Both writers get the same entry,
    // since both must treat the texts alike.
    void dataTexts() {
        QFETCH(QString, box);
        QFETCH(QString, stored);
        DeskEntry entry = entryOf("1");
        entry.data[4] = box;
        for (const auto& row :
             {DeskRowWriter::DB_Update(entry), DeskRowWriter::IssueDB_Update(entry)}) {
            QVERIFY(row);
            const QVariant value = row->value(shared().DataName[5]);
            // The stored type is checked by itself, because toString() would also turn a number
            // into a matching text.
            QCOMPARE(value.typeId(), int(QMetaType::QString));
            // QString compares a null text equal to an empty one, so the comparison with "" below
            // could not tell them apart. A blank box has to give an empty text and not a null.
            QVERIFY(!value.toString().isNull());
            QCOMPARE(value.toString(), stored);
        }
    }

    // 차수 is a whole number: the leading number, a half to the even neighbour.
    void count_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("stored");
        QTest::newRow("blank") << "  " << 0;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("12 and letters") << "12abc" << 12;
        QTest::newRow("letters only") << "abc" << 0;
        // Together with 3.5 this tells the rounding rule from its neighbours: rounding a half up
        // would give 3 and 4, cutting the fraction would give 2 and 3, and only half to even gives
        // 2 and 4.
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
        QTest::newRow("1.4") << "1.4" << 1;
    }
    void count() {
        QFETCH(QString, box);
        QFETCH(int, stored);
        for (const auto& row : {DeskRowWriter::DB_Update(entryOf(box)),
                                DeskRowWriter::IssueDB_Update(entryOf(box))}) {
            QVERIFY(row);
            QCOMPARE(row->value("차수"), QVariant(qint32(stored)));
        }
    }

    // A first issue costs 0 whatever the price, and a re-issue costs the price as a whole number,
    // with a word counting as 0. With neither option a set price leaves the column out, while an
    // empty price still writes 0.
    void fee_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("firstIssue");
        QTest::addColumn<bool>("reissue");
        QTest::addColumn<QVariant>("fee");  // invalid: not written
        QTest::newRow("first issue, 500") << "500" << true << false << QVariant(0);
        QTest::newRow("re-issue, 500") << " 500 " << false << true << QVariant(500);
        QTest::newRow("re-issue, no fee set") << "  " << false << true << QVariant(0);
        QTest::newRow("re-issue, a word") << "abc" << false << true << QVariant(0);
        QTest::newRow("re-issue, 2.5") << "2.5" << false << true << QVariant(2);
        QTest::newRow("neither option") << "500" << false << false << QVariant();
        QTest::newRow("neither, no fee set") << "" << false << false << QVariant(0);
    }
    void fee() {
        QFETCH(QString, price);
        QFETCH(bool, firstIssue);
        QFETCH(bool, reissue);
        QFETCH(QVariant, fee);
        DeskEntry entry = entryOf("2");
        entry.price = price;
        entry.firstIssue = firstIssue;
        entry.reissue = reissue;
        const auto row = DeskRowWriter::IssueDB_Update(entry);
        QVERIFY(row);
        // Presence is compared before the amount, since an invalid QVariant also gives 0 from
        // toInt() and a fee of 0 would not prove that the column was written.
        QCOMPARE(row->has("수수료"), fee.isValid());
        if (fee.isValid())
            QCOMPARE(row->value("수수료").toInt(), fee.toInt());
    }

    // The name is the trimmed layout less its last four characters, trimmed again. The cut goes by
    // length and does not look for a dot: ABCDEFG becomes ABC, and ABCD leaves an empty name.
    void layoutName_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("name");
        QTest::newRow("layout file") << "학생증.cdf"
                                     << "학생증";
        // Shows that trimming comes before the cut; cutting four characters from the untrimmed
        // text would take away only "df" and two blanks.
        QTest::newRow("blanks around") << "  학생증.cdf  "
                                       << "학생증";
        QTest::newRow("seven letters") << "ABCDEFG"
                                       << "ABC";
        QTest::newRow("four characters") << "ABCD"
                                         << "";
        // Seven characters less four leave "AB" and a blank, which the second trim removes.
        QTest::newRow("blank before the cut") << "AB .cdf"
                                              << "AB";
    }
    void layoutName() {
        QFETCH(QString, layout);
        QFETCH(QString, name);
        const auto row = DeskRowWriter::IssueDB_Update(entryOf("1", layout));
        QVERIFY(row);
        QCOMPARE(row->value("구분").toString(), name);
    }

    // A column that cannot be written: its description, and no row to store.
    void failingColumn_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("personToo");
        QTest::addColumn<QString>("message");
        // Two characters less four would ask for a text of length -2. Only the issue row has 구분,
        // so the person row for the same entry is still made.
        QTest::newRow("two-character layout")
            << "1"
            << "AB" << false << "Invalid procedure call or argument";
        // The count goes into a 32-bit number, whose largest value is 2147483647. Both writers
        // fill 차수, so both refuse.
        QTest::newRow("count too large") << "99999999999"
                                         << "학생증.cdf" << true << "Overflow";
    }
    void failingColumn() {
        QFETCH(QString, count);
        QFETCH(QString, layout);
        QFETCH(bool, personToo);
        QFETCH(QString, message);
        QVERIFY(!DeskRowWriter::IssueDB_Update(entryOf(count, layout)));
        QCOMPARE(world_->boxes.texts(), QStringList{message});
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
        QCOMPARE(world_->boxes.shown().first().title, QString());
        // DB_Update is called after the message checks, so that the texts compared above come from
        // IssueDB_Update alone.
        QCOMPARE(DeskRowWriter::DB_Update(entryOf(count, layout)).has_value(), !personToo);
    }

    // The filled row stored through an updatable result set: a blank box arrives as an empty
    // text, the fractional count as its whole number.
    void storedThroughAResultSet() {
        DeskEntry entry = entryOf("2.5");
        // data[1] is the second box, stored under 학과; three blanks must arrive as an empty text.
        entry.data[1] = "   ";
        const auto row = DeskRowWriter::DB_Update(entry);
        QVERIFY(row);
        DbConnection& users = world_->users();
        auto rows = users.query("SELECT * FROM USER_TBL", {}, ResultAccess::Updatable);
        // The order matters: addNew() starts the new row, applyTo() puts the columns into it and
        // update() stores it.
        rows->addNew();
        row->applyTo(*rows);
        rows->update();
        // The database itself is asked whether 학과 is null, because a null and an empty text can
        // look the same once they are read into a QString.
        const auto stored =
            users.query("SELECT \"학과\" IS NULL, \"학과\", \"차수\", \"등록일자\" FROM USER_TBL");
        QCOMPARE(stored->rowCount(), 1);
        QCOMPARE(stored->value(0).toInt(), 0);
        QCOMPARE(stored->text(1), QString(""));
        QCOMPARE(stored->value(2).toInt(), 2);
        QCOMPARE(stored->text(3), kToday);
    }
};

QTEST_MAIN(TestDeskRowWriter)
#include "tst_deskrowwriter.moc"

/*
 * Deletes selected rows of a person's issue history through the desk's button and checks which
 * rows are left in the database and in the grid. openWith() builds a new world for each case and
 * gives every issue row its own label, select() marks a block of grid rows, and remaining() reads
 * the labels back. The row of a second person, B02, is there to show that a deletion stays within
 * the history on display.
 */
#include <QtTest>

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <optional>

#include "desk/FrmInput.h"
#include "platform/odbc/DbConnection.h"
#include "support/IssueWorld.h"

namespace {

// Asked before anything is deleted. The message below follows only when rows were deleted and none
// was refused.
const QString kQuestion =
    u"선택한 자료가 모두 삭제됩니다 !!!\n\n삭제되면 복원되지 않습니다. 삭제하시겠습니까?"_qs;
const QString kDeleted = u"자료가 삭제 되었습니다."_qs;

}  // namespace

// Deleting the selected rows of the issue history.
class TestHistoryDelete : public QObject {
    Q_OBJECT

    std::optional<IssueWorld> world_;

    FrmInput* desk() { return world_->desk; }
    BoxScript& boxes() { return world_->world.boxes; }

    // The person A01 with one issue row per count, each with its count as 구분.
    void openWith(const QVariantList& counts, const QString& keyFlag = QStringLiteral("Y")) {
        world_.emplace(keyFlag);
        world_->world.addPerson({"A01"}, counts.size(), "20200101");
        world_->world.addPerson({"B02"}, 1, "20200101");
        world_->world.addIssue("B02", 1, "20200101", "B");
        // Labels go by position and not by count: {2, 2, 3} gives r1, r2 and r3, so rows that
        // share a count can still be told apart. The position is also the last digit of the date,
        // which leaves room for nine rows.
        for (int i = 0; i < counts.size(); ++i)
            world_->world.addIssue("A01", counts[i], QStringLiteral("2020010%1").arg(i + 1),
                                   QStringLiteral("r%1").arg(i + 1));
        QVERIFY(world_->open());
        world_->show("A01");
    }
    // Selects the grid rows from `current` to `other` (indexes from 0), `current` being the
    // grid's current row.
    void select(int current, int other) {
        QTableView* grid = desk()->fgrdData;
        QAbstractItemModel* model = grid->model();
        // The current row is set first, because setting it also changes the selection; the block
        // chosen next then replaces that. `current` may be the lower or the upper end, hence the
        // qMin and qMax.
        grid->setCurrentIndex(model->index(current, 0));
        grid->selectionModel()->select(
            QItemSelection(model->index(qMin(current, other), 0),
                           model->index(qMax(current, other), model->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Reads the whole issue table, so B02's label is in the result as long as its row exists.
    QStringList remaining() {
        QStringList layouts;
        for (const QVariantMap& row : world_->issueRows())
            layouts << row.value("구분").toString();
        return layouts;
    }

  private slots:
    void cleanup() { world_.reset(); }

    void selections_data() {
        QTest::addColumn<int>("current");  // -1: the grid's own current row
        QTest::addColumn<int>("other");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("current row only") << 1 << 1 << QStringList{"B", "r1", "r3", "r4"};
        // With -1 the test selects nothing, and the deletion falls on the row the grid itself has
        // as current, the first.
        QTest::newRow("nothing chosen: the first row")
            << -1 << -1 << QStringList{"B", "r2", "r3", "r4"};
        // Indexes 3 and 1 cover rows 2 to 4. The next case marks the same block from its other end
        // and must leave the same rows.
        QTest::newRow("block 4 up to 2") << 3 << 1 << QStringList{"B", "r1"};
        QTest::newRow("block 2 down to 4") << 1 << 3 << QStringList{"B", "r1"};
        QTest::newRow("every row") << 0 << 3 << QStringList{"B"};
    }
    void selections() {
        QFETCH(int, current);
        QFETCH(int, other);
        QFETCH(QStringList, left);
        openWith({1, 2, 3, 4});
        const QList<QVariantMap> people = world_->personRows();
        if (current >= 0)
            select(current, other);
        boxes().answer(MsgAnswer::Yes);
        desk()->SSComIssueDel->click();
        QCOMPARE(boxes().texts(), QStringList({kQuestion, kDeleted}));
        QCOMPARE(boxes().shown().first().buttons, MsgButtons::YesNo);
        QCOMPARE(boxes().shown().first().icon, MsgIcon::None);
        QCOMPARE(remaining(), left);
        // One less than the rows left in the table, since B02's row isn't part of A01's history.
        QCOMPARE(desk()->historyRowCount(), left.size() - 1);
        QCOMPARE(world_->personRows(), people);
    }

    void declined() {
        openWith({1, 2, 3});
        select(0, 2);
        boxes().answer(MsgAnswer::No);
        desk()->SSComIssueDel->click();
        QCOMPARE(boxes().texts(), QStringList{kQuestion});
        QCOMPARE(world_->issueRows().size(), 4);
        QCOMPARE(desk()->historyRowCount(), 3);
    }

    void emptyHistory() {
        openWith({});
        boxes().answer(MsgAnswer::Yes);
        desk()->SSComIssueDel->click();
        // The question is asked even with no row to delete, but after Yes no message of a deletion
        // follows.
        QCOMPARE(boxes().texts(), QStringList{kQuestion});
        QCOMPARE(world_->issueRows().size(), 1);
    }

    // Under key flag "N" two rows may share data field 1 and 차수: only the one selected goes.
    void sharedCountUnderCounterKey() {
        openWith({2, 2, 3}, "N");
        // Index 1 is r2, which has count 2 just as r1 does. r1 has to survive, so key and count
        // alone can't pick the row to delete.
        select(1, 1);
        boxes().answer(MsgAnswer::Yes);
        desk()->SSComIssueDel->click();
        QCOMPARE(boxes().texts(), QStringList({kQuestion, kDeleted}));
        QCOMPARE(remaining(), QStringList({"B", "r1", "r3"}));
    }

    // A row the database refuses to delete ends the command there; the rows below it are gone.
    void refusedRowStops() {
        openWith({1, 2, 3, 4});
        // The trigger makes the database refuse the row with count 2, which is r2, and lets the
        // others go.
        world_->world.issues().execute(
            "CREATE TRIGGER keep BEFORE DELETE ON ISSUE_TBL WHEN OLD.\"차수\" = 2 BEGIN "
            "SELECT RAISE(ABORT, 'kept'); END");
        select(3, 0);
        boxes().answer(MsgAnswer::Yes);
        desk()->SSComIssueDel->click();
        QCOMPARE(boxes().shown().size(), 2);
        QVERIFY2(boxes().texts()[1].contains("  ") && boxes().texts()[1].contains("kept"),
                 qPrintable(boxes().texts()[1]));
        QCOMPARE(boxes().shown()[1].icon, MsgIcon::Critical);
        // Rows are deleted from the bottom up: r4 and r3 go, r2 is refused, and r1 above it is
        // never reached.
        QCOMPARE(remaining(), QStringList({"B", "r1", "r2"}));
        // The grid still shows four rows although two are gone from the table, as the list isn't
        // filled again after the error.
        QCOMPARE(desk()->historyRowCount(), 4);
    }
};

QTEST_MAIN(TestHistoryDelete)
#include "tst_historydelete.moc"

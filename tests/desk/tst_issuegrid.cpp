/*
 * Checks the issue history grid of the desk form: headers, alignment, widths, line order,
 * reloading, selection and a failed read. Each test starts with a fresh world of three people, two
 * of whom have issue rows. Showing a person fills the grid as well; a test that changes the issue
 * table afterwards has to load the grid again, by IssueGrid_Load() or by showing a person, before
 * it looks.
 */
#include <QtTest>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "support/DeskWorld.h"
#include "support/GridChecks.h"

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints; true would swallow it.
        return false;
    }
};

// The first five columns are line number, count, date, layout and fee, which is what most of the
// checks compare.
QStringList lineOf(const FrmInput* desk, int row, int columns = 5) {
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << desk->historyText(row, c);
    return cells;
}

}  // namespace

class TestIssueGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<DeskWorld> world;
    // Belongs to the world, so it must not be used once the world is gone; cleanup() clears it for
    // that reason.
    FrmInput* desk = nullptr;

    // A failed comparison in here marks the test as failed but returns only from this helper, so
    // the calling test runs on.
    void show(const QString& fieldOne) {
        desk->searchFor(PersonSearch::byFieldOne(fieldOne));
        QCOMPARE(desk->txtDATA[0]->text(), fieldOne);
    }

  private slots:
    void init() {
        // Counter keys, so that two issue rows of a person may share a count.
        world = std::make_unique<DeskWorld>(QStringLiteral("N"));
        world->addPerson({"1001", "경영", "홍길동"});
        world->addPerson({"O'1", "법학", "오씨"});
        world->addPerson({"1003", "법학", "내역없음"});
        // Added neither by count nor by date, and the highest count has the earliest date. The
        // order expected later can therefore come from sorting by count alone, not from insertion
        // or date.
        world->addIssue("1001", 2, "20240301", "학생증", 3000, {"경영", "홍길동"});
        world->addIssue("1001", 1, "20240105", "학생증", 0, {"경영", "홍길동"});
        world->addIssue("1001", 3, "20230101", QVariant(), QVariant());
        // The blanks around the layout name are intended: the grid must show it trimmed.
        world->addIssue("O'1", 1, "20240101", "  교직원  ", 500);
        desk = world->open();
        QVERIFY(desk);
    }
    void cleanup() {
        world.reset();
        desk = nullptr;
    }

    void headersAndAlignments() {
        QAbstractItemModel* model = desk->fgrdData->model();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        // The trailing blanks belong to the headers and widen their columns, so they must be kept
        // exactly.
        QCOMPARE(headers, (QStringList{u"번호 "_qs, u"차수"_qs, u"발급일자      "_qs,
                                       u"구분      "_qs, u"수수료 "_qs, u"학번     "_qs,
                                       u"학과     "_qs, u"성명     "_qs, u"DATA4     "_qs,
                                       u"DATA5     "_qs, u"DATA6     "_qs, u"DATA7     "_qs,
                                       u"DATA8     "_qs, u"DATA9     "_qs, u"DATA10     "_qs}));
        show(u"1001"_qs);
        for (int c = 0; c < model->columnCount(); ++c) {
            const auto header =
                model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
            const auto cell = model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            if (c == 4) {
                QVERIFY(!(header & Qt::AlignHCenter));
                QVERIFY(cell & Qt::AlignRight);  // a number, in the grid's general alignment
            } else {
                QCOMPARE(header, Qt::AlignCenter);
                QCOMPARE(cell, Qt::AlignCenter);
            }
        }
    }

    // Columns are as wide as their headers, blanks included, and as their widest cells.
    void columnsAsWideAsTheirHeaders() {
        QHeaderView* header = desk->fgrdData->horizontalHeader();
        const QFontMetrics metrics(header->font());
        // What the header adds around its text, measured on a column with short cells. The other
        // header widths are then expected to be their text plus this same margin.
        const int margin = header->sectionSize(1) - metrics.horizontalAdvance(u"차수"_qs);
        QVERIFY(margin >= 0);
        auto widthOf = [&](const QString& text) {
            return metrics.horizontalAdvance(text) + margin;
        };
        QCOMPARE(header->sectionSize(2), widthOf(u"발급일자      "_qs));
        QVERIFY(header->sectionSize(2) > widthOf(u"발급일자"_qs));
        QCOMPARE(header->sectionSize(7), widthOf(u"성명     "_qs));
        // Thirty wide characters are longer than the header of column 3, so here the cell has to
        // set the width.
        world->addIssue("1003", 1, "20240101", QString(30, u'긴'));
        show(u"1003"_qs);
        QVERIFY(header->sectionSize(3) >
                QFontMetrics(desk->fgrdData->font()).horizontalAdvance(QString(30, u'긴')));
        verifyWholeTexts(desk->fgrdData);
        // Back to a person whose cells are narrow: the headers set the widths again.
        show(u"1001"_qs);
        QCOMPARE(header->sectionSize(2), widthOf(u"발급일자      "_qs));
        QCOMPARE(header->sectionSize(7), widthOf(u"성명     "_qs));
    }

    void linesInOrderOfCountThenDate() {
        show(u"1001"_qs);
        QCOMPARE(desk->historyRowCount(), 3);
        QCOMPARE(lineOf(desk, 0), (QStringList{"1", "1", "20240105", u"학생증"_qs, "0"}));
        QCOMPARE(lineOf(desk, 1), (QStringList{"2", "2", "20240301", u"학생증"_qs, "3000"}));
        // Null layout and fee give empty cells.
        QCOMPARE(lineOf(desk, 2), (QStringList{"3", "3", "20230101", "", ""}));
        QCOMPARE(desk->historyText(0, 5), u"1001"_qs);
        QCOMPARE(desk->historyText(0, 7), u"홍길동"_qs);
        QVERIFY(desk->historyText(2, 7).isEmpty());

        // Same count as an existing line but an earlier date, 20240201 against 20240301, so it
        // must go in before that line, which moves from number 2 to 3.
        world->addIssue("1001", 2, "20240201", "재발급");
        desk->IssueGrid_Load();
        QCOMPARE(desk->historyRowCount(), 4);
        QCOMPARE(lineOf(desk, 1), (QStringList{"2", "2", "20240201", u"재발급"_qs, ""}));
        QCOMPARE(lineOf(desk, 2).mid(0, 3), (QStringList{"3", "2", "20240301"}));
    }

    void apostropheInFieldOne() {
        show(u"O'1"_qs);
        QCOMPARE(desk->historyRowCount(), 1);
        // The quote in the key must not break the lookup, and the stored "  교직원  " arrives without
        // its blanks.
        QCOMPARE(lineOf(desk, 0), (QStringList{"1", "1", "20240101", u"교직원"_qs, "500"}));
    }

    void loadRepaintsOnce() {
        show(u"1001"_qs);
        // Lets the paints left over from showing the person happen before counting starts.
        QCoreApplication::processEvents();
        PaintCounter counter;
        // A table view paints on its viewport, so the filter has to sit there and not on the view.
        desk->fgrdData->viewport()->installEventFilter(&counter);
        desk->IssueGrid_Load();
        QCoreApplication::processEvents();
        // Update requests are merged until the event loop runs. A second paint would mean that the
        // load drew the grid in a half-filled state.
        QCOMPARE(counter.paints, 1);
    }

    void numberingRestartsOnReload() {
        show(u"1001"_qs);
        desk->IssueGrid_Load();
        desk->IssueGrid_Load();
        // Three loads in all still give three lines, since each load replaces the lines instead of
        // appending to them.
        QCOMPARE(desk->historyRowCount(), 3);
        QCOMPARE(desk->historyText(0, 0), u"1"_qs);
        QCOMPARE(desk->historyText(2, 0), u"3"_qs);
    }

    void personWithoutHistoryShowsTheHeaderOnly() {
        // Fills the grid first, so that the empty grid afterwards proves the old lines were
        // removed.
        show(u"1001"_qs);
        show(u"1003"_qs);
        QCOMPARE(desk->historyRowCount(), 0);
        QCOMPARE(desk->fgrdData->model()->columnCount(), 15);
        // With data field 1 empty there is no person to look up, and the load must again leave no
        // lines.
        desk->txtDATA[0]->clear();
        desk->IssueGrid_Load();
        QCOMPARE(desk->historyRowCount(), 0);
    }

    void rowsSelectedAsABlock() {
        show(u"1001"_qs);
        QVERIFY(!desk->selectedHistoryRows());
        QTableView* grid = desk->fgrdData;
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(2, 0), grid->model()->index(1, 14)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(desk->selectedHistoryRows(), std::make_pair(1, 2));
        QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    // A history that cannot be read is said once, and the grid does not keep showing the
    // person shown before.
    void failedLoadLeavesTheGridEmpty() {
        show(u"1001"_qs);
        QCOMPARE(desk->historyRowCount(), 3);
        // The history query needs this column, so renaming it makes the next load fail while the
        // table itself remains.
        world->issues().execute(u"ALTER TABLE ISSUE_TBL RENAME COLUMN \"학번\" TO \"번호\""_qs);
        desk->IssueGrid_Load();
        QCOMPARE(world->boxes.shown().size(), 1);
        QVERIFY2(world->boxes.texts().at(0).contains(u"학번"_qs),
                 qPrintable(world->boxes.texts().at(0)));
        QCOMPARE(world->boxes.shown().at(0).icon, MsgIcon::None);
        QCOMPARE(desk->historyRowCount(), 0);
    }
};

QTEST_MAIN(TestIssueGrid)
#include "tst_issuegrid.moc"

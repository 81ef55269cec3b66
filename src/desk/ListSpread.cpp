/*
 * A table widget addressed by column and row counted from 1, with row 0 as the header, over Qt's
 * indexes counted from 0. The text, tick and colour accessors go through cell(), which does the
 * shift and gives null outside the table, so such reads return a default and such writes do
 * nothing. setRowCount() fills each new row with items, which the accessors rely on. Mouse clicks
 * are turned into the same numbering before they are signalled.
 */
#include "desk/ListSpread.h"

#include <QHeaderView>

#include <cmath>

#include "platform/OleColor.h"

namespace {

// The columns' widths in characters of the list's font.
constexpr double kWidths[ListSpread::Columns] = {5,  12.37, 11.12, 11.25, 10.75, 11,
                                                 10, 10.12, 8.62,  10.5,  9.87,  0};

// A cell whose order is its text, letter case ignored.
class ListCell : public QTableWidgetItem {
  public:
    // The white is set explicitly because an item's default brush reports black, which
    // backColour() would then return.
    ListCell() { setBackground(OleColor::toQColor(OleColor::White)); }
    // Without this override a cloned cell would be a plain item and lose the ordering below.
    QTableWidgetItem* clone() const override { return new ListCell(*this); }
    bool operator<(const QTableWidgetItem& other) const override {
        return QString::compare(text(), other.text(), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

ListSpread::ListSpread(QWidget* parent) : QTableWidget(0, Columns, parent) {
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // One contiguous block at most, which is why selectedBlock() may look at the first range
    // alone.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // With automatic sorting on, setText() could move a row while the caller is still filling it
    // by number.
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    const int character = fontMetrics().horizontalAdvance(u'0');
    for (int c = 0; c < Columns; ++c) {
        // Header items have to exist, or text() and setText() on row 0 would find no cell.
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        // With a digit 8 pixels wide, 12.37 characters give 98.96, rounded to 99, plus 6: 105
        // pixels.
        setColumnWidth(c, static_cast<int>(std::lround(kWidths[c] * character)) + 6);
    }
    setColumnHidden(AutoIdColumn - 1, true);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit headerClicked(section + 1); });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column + 1 == TickColumn)
            invertTick(row + 1);
    });
    // The signal carries the column first, the reverse of Qt's order.
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { emit rowDoubleClicked(column + 1, row + 1); });
}

void ListSpread::setRowCount(int rows) {
    const int before = rowCount();
    QTableWidget::setRowCount(qMax(0, rows));
    // Runs for added rows only: going from 3 to 5 rows fills indexes 3 and 4, and shrinking fills
    // none.
    for (int r = before; r < rowCount(); ++r)
        fillRow(r);
}

void ListSpread::fillRow(int index) {
    for (int c = 0; c < Columns; ++c)
        setItem(index, c, new ListCell);
    // Shown as a check box; only the list's own click inverts it.
    item(index, TickColumn - 1)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item(index, TickColumn - 1)->setCheckState(Qt::Unchecked);
}

void ListSpread::removeRow(int row) {
    if (row >= 1 && row <= rowCount())
        QTableWidget::removeRow(row - 1);
}

QTableWidgetItem* ListSpread::cell(int column, int row) {
    if (column < 1 || column > Columns || row < 0 || row > rowCount())
        return nullptr;
    return row == 0 ? horizontalHeaderItem(column - 1) : item(row - 1, column - 1);
}

const QTableWidgetItem* ListSpread::cell(int column, int row) const {
    return const_cast<ListSpread*>(this)->cell(column, row);
}

QString ListSpread::text(int column, int row) const {
    const QTableWidgetItem* c = cell(column, row);
    return c ? c->text() : QString();
}

void ListSpread::setText(int column, int row, const QString& text) {
    if (QTableWidgetItem* c = cell(column, row))
        c->setText(text);
}

int ListSpread::tick(int row) const {
    // Row 0 is excluded because cell() would hand back the header item.
    const QTableWidgetItem* c = row >= 1 ? cell(TickColumn, row) : nullptr;
    return c && c->checkState() == Qt::Checked ? 1 : 0;
}

void ListSpread::setTick(int row, int value) {
    if (QTableWidgetItem* c = row >= 1 ? cell(TickColumn, row) : nullptr)
        c->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
}

void ListSpread::invertTick(int row) {
    // A row outside the list reads as 0, and the setTick() that follows ignores it.
    setTick(row, tick(row) == 1 ? 0 : 1);
}

qint32 ListSpread::backColour(int column, int row) const {
    const QTableWidgetItem* c = row >= 1 ? cell(column, row) : nullptr;
    return c ? OleColor::fromQColor(c->background().color()) : OleColor::White;
}

void ListSpread::setBackColour(int column, int row, qint32 colour) {
    if (QTableWidgetItem* c = row >= 1 ? cell(column, row) : nullptr)
        c->setBackground(OleColor::toQColor(colour));
}

std::optional<std::pair<int, int>> ListSpread::selectedBlock() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return std::nullopt;
    const QTableWidgetSelectionRange& block = ranges.first();
    // Indexes 2 to 4 come back as rows 3 and 5, both included.
    return std::make_pair(block.topRow() + 1, block.bottomRow() + 1);
}

// The order is that of ListCell, by text, so "10" comes before "9".
void ListSpread::sortRows(int column, Qt::SortOrder order) {
    if (column >= 1 && column <= Columns)
        sortItems(column - 1, order);
}

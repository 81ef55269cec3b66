/*
 * Presents a shared result set as a Qt table, either column by column or through a plan of grid
 * columns that picks, repeats or adds to them. Views ask for rows by their place on screen, and
 * sourceRow() translates these through `order_`, which sort() fills, so the result set itself is
 * never rearranged. Plan columns are matched to result columns once, in resolvePlan(), whenever
 * the plan or the result set changes. A missing or closed result set makes the model show no rows.
 */
#include "platform/odbc/ResultSetModel.h"

#include <algorithm>
#include <cmath>

#include "platform/Codepage.h"
#include "platform/odbc/DbResultSet.h"

namespace {

// Judges by the stored type, not the content: a string "42" does not count as a number and stays
// left-aligned.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// Writes doubles without an exponent and drops trailing zeros: 2.5 becomes "2.500000000000000",
// then "2.5", and 3 ends as "3." before the point goes too.
QString plainText(const QVariant& value) {
    if (value.typeId() != QMetaType::Double)
        return value.toString();
    QString text = QString::number(value.toDouble(), 'f', 15);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// A cell that reads as a number, for sorting.
std::optional<double> numberIn(const QString& text) {
    bool ok = false;
    // NaN is refused because it compares as neither less nor greater than any number, which would
    // upset the sort order.
    const double n = text.toDouble(&ok);
    if (!ok || text.isEmpty() || std::isnan(n))
        return std::nullopt;
    return n;
}

}  // namespace

QString cellText(const QVariant& value) {
    return trimBlanks(plainText(value));
}

ResultSetModel::ResultSetModel(std::shared_ptr<const DbResultSet> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {
    resolvePlan();
}

// The sort order and row limit belong to the old rows and are dropped. The plan stays, but its
// names are looked up again because the new columns may stand elsewhere.
void ResultSetModel::setResultSet(std::shared_ptr<const DbResultSet> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    order_.clear();
    rowLimit_.reset();
    resolvePlan();
    endResetModel();
}

// For rows that changed within the same result set: the old order may no longer fit their number.
// Plan and row limit are kept.
void ResultSetModel::refresh() {
    beginResetModel();
    order_.clear();
    endResetModel();
}

// The sort order survives, since it maps rows and does not depend on columns.
void ResultSetModel::setColumnPlan(QList<GridColumn> plan) {
    beginResetModel();
    plan_ = std::move(plan);
    resolvePlan();
    endResetModel();
}

// Keeps `planPositions_` parallel to `plan_`, with one entry per plan column; -1 marks those that
// read nothing from the result set.
void ResultSetModel::resolvePlan() {
    planPositions_.clear();
    for (const GridColumn& c : std::as_const(plan_)) {
        const bool named = c.source == GridColumn::Source::Column && usable();
        planPositions_ << (named ? rows_->columnIndex(c.column) : -1);
    }
}

// Without a usable result set nothing can be judged missing, so the list is empty.
QStringList ResultSetModel::missingColumns() const {
    QStringList missing;
    if (!usable())
        return missing;
    for (int c = 0; c < plan_.size(); ++c) {
        if (plan_.at(c).source == GridColumn::Source::Column && planPositions_.at(c) < 0)
            missing << plan_.at(c).column;
    }
    return missing;
}

bool ResultSetModel::usable() const {
    return rows_ && !rows_->isClosed();
}

// An empty order means the result set's own. With `order_` {2, 0, 1}, screen row 0 shows source
// row 2.
int ResultSetModel::sourceRow(int row) const {
    return order_.isEmpty() ? row : order_.value(row, row);
}

int ResultSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !usable())
        return 0;
    // The limit only caps: 10 shows 10 of 100 rows, but all of 4.
    return rowLimit_ ? std::min(*rowLimit_, rows_->rowCount()) : rows_->rowCount();
}

void ResultSetModel::setRowLimit(std::optional<int> rows) {
    beginResetModel();
    rowLimit_ = rows;
    // An order made for another limit covers the wrong rows: {2, 0, 1} cut to two would show
    // source rows 2 and 0 instead of the first two.
    order_.clear();
    endResetModel();
}

int ResultSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // With a plan the columns, and so the headers, exist even before there is a result set.
    if (!plan_.isEmpty())
        return static_cast<int>(plan_.size());
    return usable() ? rows_->columnCount() : 0;
}

QVariant ResultSetModel::planValue(int row, int column) const {
    const GridColumn& c = plan_.at(column);
    switch (c.source) {
        case GridColumn::Source::LineNumber:
            // Numbers the source row, so the number moves with its row when sorted.
            return sourceRow(row) + 1;
        case GridColumn::Source::Column: {
            const int position = planPositions_.at(column);
            return position < 0 ? QVariant() : rows_->valueAt(sourceRow(row), position);
        }
        case GridColumn::Source::Blank:
            break;
    }
    return {};
}

// Does no checks of its own: data() and sort() first make sure that the result set is usable and
// the position in range. Only planned cells get the number formatting and trimming.
QString ResultSetModel::textAt(int row, int column) const {
    if (plan_.isEmpty())
        return rows_->valueAt(sourceRow(row), column).toString();
    return ::cellText(planValue(row, column));
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const {
    if (!usable() || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return textAt(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && !plan_.isEmpty()) {
        const GridColumn& c = plan_.at(index.column());
        if (c.alignment)
            return QVariant::fromValue(*c.alignment);
        const bool number = isNumber(planValue(index.row(), index.column()));
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Counts screen positions, so these numbers stay 1, 2, 3 after a sort, unlike a line number
    // column.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && usable() ? QVariant(section + 1) : QVariant();
    if (!plan_.isEmpty()) {
        if (section < 0 || section >= plan_.size())
            return {};
        const GridColumn& c = plan_.at(section);
        if (role == Qt::DisplayRole)
            return c.header;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(c.alignment.value_or(Qt::AlignLeft | Qt::AlignVCenter));
        return {};
    }
    if (role != Qt::DisplayRole || !usable() || section < 0 || section >= rows_->columnCount())
        return {};
    return rows_->columnName(section);
}

// Sorts what is currently shown, starting from the present order; rows with equal keys therefore
// keep the order of the previous sort. With a row limit only the rows within it take part.
void ResultSetModel::sort(int column, Qt::SortOrder order) {
    if (!usable() || column < 0 || column >= columnCount())
        return;
    // Must come before the persistent indexes are read, as views may create some in response.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Source rows are noted while the old order still applies; they identify each row after
    // `order_` is replaced.
    QList<int> oldSource;
    for (const QModelIndex& i : before)
        oldSource << sourceRow(i.row());

    const int count = rowCount();
    QList<int> rows(count);
    QList<QString> keys(count);
    // Keys are read once here, so the comparisons need not format cells again.
    for (int r = 0; r < count; ++r) {
        rows[r] = sourceRow(r);
        keys[r] = textAt(r, column);
    }
    QList<int> places(count);
    for (int r = 0; r < count; ++r)
        places[r] = r;
    // Plain text comparison puts "10" before "9"; in this mode two cells that both read as numbers
    // compare by value.
    const bool numbers = sortKeys_ == SortKeys::NumbersFirst;
    auto less = [&keys, numbers](int a, int b) {
        if (!numbers)
            return keys.at(a).compare(keys.at(b), Qt::CaseInsensitive) < 0;
        const auto na = numberIn(keys.at(a));
        const auto nb = numberIn(keys.at(b));
        if (na && nb)
            return *na < *nb;
        return keys.at(a).compare(keys.at(b), Qt::CaseInsensitive) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(places.begin(), places.end(), less);
    else
        std::stable_sort(places.begin(), places.end(),
                         [&less](int a, int b) { return less(b, a); });
    // `places` holds screen positions, which `rows` turns into source rows. From unsorted keys b,
    // c, a come places {2, 0, 1} and the same source rows; on a later sort the two differ.
    QList<int> sorted(count);
    for (int r = 0; r < count; ++r)
        sorted[r] = rows.at(places.at(r));
    order_ = sorted;

    QModelIndexList after;
    // Moves each persistent index to its row's new place, so selections follow their rows: with
    // `order_` {2, 0, 1}, source row 0 is now at 1.
    for (int i = 0; i < before.size(); ++i)
        after << index(static_cast<int>(order_.indexOf(oldSource.at(i))), before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

#include "platform/odbc/ResultSetModel.h"

#include "platform/odbc/DbResultSet.h"

ResultSetModel::ResultSetModel(std::shared_ptr<const DbResultSet> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

void ResultSetModel::setResultSet(std::shared_ptr<const DbResultSet> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ResultSetModel::refresh() {
    beginResetModel();
    endResetModel();
}

bool ResultSetModel::usable() const {
    return rows_ && !rows_->isClosed();
}

int ResultSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !usable() ? 0 : rows_->rowCount();
}

int ResultSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !usable() ? 0 : rows_->columnCount();
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !usable() || !index.isValid() ||
        index.row() >= rows_->rowCount() || index.column() >= rows_->columnCount())
        return {};
    return rows_->valueAt(index.row(), index.column()).toString();
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !usable())
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= rows_->columnCount())
        return {};
    return rows_->columnName(section);
}

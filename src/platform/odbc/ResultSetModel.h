#pragma once

#include <QAbstractTableModel>

#include <memory>

class DbResultSet;

// A read-only table model over the rows of a result set, for the grids. The headers are the
// column names; every cell shows its value as text (empty for null).
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultSetModel(std::shared_ptr<const DbResultSet> rows, QObject* parent = nullptr);

    // Shows another result set (or none).
    void setResultSet(std::shared_ptr<const DbResultSet> rows);
    // After rows of the set were changed or deleted.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    bool usable() const;
    std::shared_ptr<const DbResultSet> rows_;
};

#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <memory>
#include <optional>

class DbResultSet;

// A value as the grids and the desk's boxes show it: trimmed of blanks, numbers in plain
// digits (never an exponent), the empty text for null.
QString cellText(const QVariant& value);

// One column of a grid laid over a result set: its header, its alignment and where its cells
// come from.
struct GridColumn {
    enum class Source {
        LineNumber,  // 1, 2, ... by the row's place in the result set
        Column,      // the result column of that name (letter case ignored)
        Blank,
    };
    QString header;
    // Unset: the grid's general alignment, numbers right and texts left.
    std::optional<Qt::Alignment> alignment;
    Source source = Source::Blank;
    QString column;
};

// A read-only table model over the rows of a result set, for the grids. Without a column plan
// the headers are the column names and every cell shows its value as text (empty for null).
// With one, the plan's columns show, each cell trimmed of blanks, numbers in plain digits.
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultSetModel(std::shared_ptr<const DbResultSet> rows = {},
                            QObject* parent = nullptr);

    // Shows another result set (or none), in its own order.
    void setResultSet(std::shared_ptr<const DbResultSet> rows);
    std::shared_ptr<const DbResultSet> resultSet() const { return rows_; }
    // After rows of the set were changed or deleted.
    void refresh();

    void setColumnPlan(QList<GridColumn> plan);
    // Result columns of the plan that the result set lacks (their cells stay empty).
    QStringList missingColumns() const;

    // The result set's row that a grid row shows.
    int sourceRow(int row) const;
    // Shows only the first `rows` rows of the set (a list whose filling stopped); nullopt
    // shows them all.
    void setRowLimit(std::optional<int> rows);

    // How sort() compares two cells.
    enum class SortKeys {
        NumbersFirst,  // two cells that both read as numbers compare as numbers
        Text,          // always as texts, so that "10" comes before "2"
    };
    void setSortKeys(SortKeys keys) { sortKeys_ = keys; }

    // Orders the rows by one grid column, stable; texts compare ignoring letter case. Line
    // numbers move with their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    bool usable() const;
    void resolvePlan();
    QVariant planValue(int row, int column) const;
    QString textAt(int row, int column) const;

    std::shared_ptr<const DbResultSet> rows_;
    QList<GridColumn> plan_;
    QList<int> planPositions_;  // result column of each planned column, -1 when none
    QList<int> order_;          // grid row -> result row; empty: the result's own order
    std::optional<int> rowLimit_;
    SortKeys sortKeys_ = SortKeys::NumbersFirst;
};

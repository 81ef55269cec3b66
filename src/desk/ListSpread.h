#pragma once

#include <QTableWidget>
#include <QtGlobal>

#include <optional>
#include <utility>

// The list of the desk's list mode: twelve columns, a header row and data rows. Rows and
// columns count from 1 as the list names them, row 0 being the header. Column 1 is the tick
// cell, holding 1 (ticked) or 0; a click on it inverts it. Column 12 is never visible.
class ListSpread : public QTableWidget {
    Q_OBJECT
  public:
    static constexpr int Columns = 12;
    static constexpr int TickColumn = 1;
    static constexpr int FieldOneColumn = 2;
    static constexpr int AutoIdColumn = 12;
    // The key cell of the row whose record a double-click loaded last, light green.
    static constexpr qint32 HighlightColour = 8454016;

    explicit ListSpread(QWidget* parent = nullptr);

    int rowCount() const { return QTableWidget::rowCount(); }
    // Rows beyond the count go; new rows start with empty cells and a clear tick.
    void setRowCount(int rows);
    void removeRow(int row);

    // Row 0: the header.
    QString text(int column, int row) const;
    void setText(int column, int row, const QString& text);

    // 1 when the row is ticked, 0 otherwise.
    int tick(int row) const;
    void setTick(int row, int value);
    void invertTick(int row);

    // The cell's background as a colour value (0x00BBGGRR).
    qint32 backColour(int column, int row) const;
    void setBackColour(int column, int row, qint32 colour);

    // The first and the last row of the selected block; nothing when no data row is selected.
    std::optional<std::pair<int, int>> selectedBlock() const;

    // All data rows, every column moving with its row, by the text of `column` ignoring
    // letter case; rows of equal text keep their order.
    void sortRows(int column, Qt::SortOrder order);

  signals:
    // A click on the header of `column`.
    void headerClicked(int column);
    // A double-click on data row `row`.
    void rowDoubleClicked(int column, int row);

  private:
    QTableWidgetItem* cell(int column, int row);
    const QTableWidgetItem* cell(int column, int row) const;
    void fillRow(int index);
};

#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "platform/workbook/WorkbookCell.h"

// The cells read from one worksheet. Rows and columns count from 1, as the sheet shows them;
// a cell outside what was read is empty.
class Worksheet {
  public:
    const WorkbookCell& cell(int row, int column) const;
    // The last row and column that hold a cell (0 when none).
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columns_; }

    void setCell(int row, int column, WorkbookCell cell);

    // "B5" for row 5, column 2.
    static QString cellName(int row, int column);

  private:
    // Each row holds only its cells, by column: a cell far to the right costs no more than
    // one at the left.
    using Row = std::vector<std::pair<int, WorkbookCell>>;
    std::vector<Row> rows_;
    int columns_ = 0;
};

#pragma once

#include <utility>
#include <vector>

#include "platform/workbook/WorkbookCell.h"

// One row of a worksheet as a reader hands it on: its number (from 1) and the cells that hold
// something, by column.
class WorkbookRow {
  public:
    int number() const { return number_; }
    // Empty outside the cells the row holds.
    const WorkbookCell& cell(int column) const;
    const std::vector<std::pair<int, WorkbookCell>>& cells() const { return cells_; }

    // Starts row `number` without cells.
    void reset(int number);
    // An empty cell is not kept; a column met again replaces the cell.
    void setCell(int column, WorkbookCell cell);

  private:
    int number_ = 0;
    std::vector<std::pair<int, WorkbookCell>> cells_;
};

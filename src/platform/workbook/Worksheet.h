#pragma once

#include <QString>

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
    std::vector<std::vector<WorkbookCell>> rows_;
    int columns_ = 0;
};

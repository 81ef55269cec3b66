#include "platform/workbook/Worksheet.h"

#include <algorithm>

const WorkbookCell& Worksheet::cell(int row, int column) const {
    static const WorkbookCell empty;
    if (row < 1 || column < 1 || row > rowCount())
        return empty;
    const auto& cells = rows_[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(cells.size()))
        return empty;
    return cells[static_cast<size_t>(column - 1)];
}

void Worksheet::setCell(int row, int column, WorkbookCell cell) {
    if (row < 1 || column < 1 || cell.kind == WorkbookCell::Kind::Empty)
        return;
    if (row > rowCount())
        rows_.resize(static_cast<size_t>(row));
    auto& cells = rows_[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(cells.size()))
        cells.resize(static_cast<size_t>(column));
    cells[static_cast<size_t>(column - 1)] = std::move(cell);
    columns_ = std::max(columns_, column);
}

QString Worksheet::cellName(int row, int column) {
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

/*
 * Stores cells sparsely, each row being a vector sorted by column, and finds them by binary
 * search. setCell() keeps that order, which cell() relies on.
 */
#include "platform/workbook/Worksheet.h"

#include <algorithm>

namespace {

bool columnBefore(const std::pair<int, WorkbookCell>& entry, int column) {
    return entry.first < column;
}

}  // namespace

const WorkbookCell& Worksheet::cell(int row, int column) const {
    // Shared by all misses, so the returned reference stays valid.
    static const WorkbookCell empty;
    if (row < 1 || row > rowCount())
        return empty;
    const Row& cells = rows_[static_cast<size_t>(row - 1)];
    const auto found = std::lower_bound(cells.begin(), cells.end(), column, columnBefore);
    return found != cells.end() && found->first == column ? found->second : empty;
}

void Worksheet::setCell(int row, int column, WorkbookCell cell) {
    // An empty cell is dropped: it neither clears a stored cell nor raises the row and column
    // counts.
    if (row < 1 || column < 1 || cell.kind == WorkbookCell::Kind::Empty)
        return;
    // Rows skipped over are created empty.
    if (row > rowCount())
        rows_.resize(static_cast<size_t>(row));
    Row& cells = rows_[static_cast<size_t>(row - 1)];
    // Cells come in column order; anything else is put in its place.
    if (cells.empty() || cells.back().first < column) {
        cells.emplace_back(column, std::move(cell));
    } else {
        const auto found = std::lower_bound(cells.begin(), cells.end(), column, columnBefore);
        if (found != cells.end() && found->first == column)
            found->second = std::move(cell);
        else
            cells.emplace(found, column, std::move(cell));
    }
    columns_ = std::max(columns_, column);
}

QString Worksheet::cellName(int row, int column) {
    QString letters;
    // Letters have no zero, hence the n - 1: column 28 gives B, then n becomes 1 and gives A, so
    // "AB".
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

/*
 * Keeps a row's cells in a vector sorted by column, each column once, so that lookups can use a
 * binary search.
 */
#include "platform/workbook/WorkbookRow.h"

#include <algorithm>

namespace {

bool columnBefore(const std::pair<int, WorkbookCell>& entry, int column) {
    return entry.first < column;
}

}  // namespace

const WorkbookCell& WorkbookRow::cell(int column) const {
    // Shared by all rows, so the reference returned for a missing cell stays valid. A reference to
    // a held cell lasts only until the row changes.
    static const WorkbookCell empty;
    const auto found = std::lower_bound(cells_.begin(), cells_.end(), column, columnBefore);
    return found != cells_.end() && found->first == column ? found->second : empty;
}

void WorkbookRow::reset(int number) {
    number_ = number;
    cells_.clear();
}

void WorkbookRow::setCell(int column, WorkbookCell cell) {
    if (column < 1 || cell.kind == WorkbookCell::Kind::Empty)
        return;
    // Cells come in column order; anything else is put in its place.
    if (cells_.empty() || cells_.back().first < column) {
        cells_.emplace_back(column, std::move(cell));
        return;
    }
    // With columns 1 and 4 held, column 3 goes in before 4.
    const auto found = std::lower_bound(cells_.begin(), cells_.end(), column, columnBefore);
    if (found != cells_.end() && found->first == column)
        found->second = std::move(cell);
    else
        cells_.emplace(found, column, std::move(cell));
}

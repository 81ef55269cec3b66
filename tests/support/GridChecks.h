#pragma once

class QTableView;

// Fails the running test when a header or a cell of `grid` is narrower than its text needs,
// as the grid's own delegate and header measure it: the text would show cut.
void verifyWholeTexts(const QTableView* grid);

#pragma once

#include <QList>
#include <QString>

#include <QAbstractItemView>

class QTableView;
class ResultSetModel;

// The grids' format text: "|" separates the columns, a leading "^" centres one, the rest is
// its header text, blanks included. A "|" at the very end closes the last column.
namespace GridFormat {

struct Column {
    QString header;
    bool centred = false;
};

QList<Column> parse(const QString& formatText);

// Each column of the view as wide as its header text in the header's font, blanks included,
// or as its widest cell's text in the view's font, whichever is wider: no cell's text is cut.
void fitColumns(QTableView* view);

// Makes `view` a read-only grid of whole rows over a result-set model of its own (returned),
// without row headers or wrapped cells.
ResultSetModel* makeGrid(QTableView* view, QAbstractItemView::SelectionMode selection);

}  // namespace GridFormat

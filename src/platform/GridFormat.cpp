/*
 * Turns a grid's format text into columns, sets up a table view as a read-only grid, and fits its
 * columns to their headers. Sizing reads the header texts from the view's model, so it has to
 * follow makeGrid and the setting of those headers.
 */
#include "platform/GridFormat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

#include "platform/odbc/ResultSetModel.h"

namespace GridFormat {

QList<Column> parse(const QString& formatText) {
    QStringList pieces = formatText.split(u'|');
    // "A|B|" splits into "A", "B" and "", and the last is dropped. Empty text still gives one
    // column with an empty header.
    if (pieces.size() > 1 && pieces.constLast().isEmpty())
        pieces.removeLast();
    QList<Column> columns;
    for (const QString& piece : std::as_const(pieces)) {
        if (piece.startsWith(u'^'))
            columns.append({piece.mid(1), true});
        else
            columns.append({piece, false});
    }
    return columns;
}

void sizeColumnsToHeaders(QTableView* view) {
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The cell's own margin on both sides, as the header draws it.
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1);
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    // Stretching or content-sized sections would ignore resizeSection, and the default minimum
    // width would widen short headers.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(1);
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        header->resizeSection(c, metrics.horizontalAdvance(text) + margin);
    }
}

ResultSetModel* makeGrid(QTableView* view, QAbstractItemView::SelectionMode selection) {
    // A view does not own its model; making it the parent ties their lifetimes.
    auto* model = new ResultSetModel({}, view);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(selection);
    view->setWordWrap(false);
    return model;
}

}  // namespace GridFormat

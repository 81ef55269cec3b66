#include "platform/ui/GridFormat.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QtMath>

#include "platform/odbc/ResultSetModel.h"

namespace {

// A cell text's width on one line, summed from its characters' advances, each looked up once:
// shaping every cell of a large grid costs far more than reading it. Kerning only narrows a
// text, so the sum never cuts one; a text beyond the basic plane is measured whole.
class CellWidths {
  public:
    explicit CellWidths(const QFont& font) : metrics_(font) {}

    int of(const QString& text) {
        qreal width = 0;
        for (const QChar c : text) {
            if (c.isSurrogate())
                return qCeil(metrics_.horizontalAdvance(text));
            auto found = advances_.constFind(c.unicode());
            if (found == advances_.constEnd())
                found = advances_.insert(c.unicode(), metrics_.horizontalAdvance(c));
            width += *found;
        }
        return qCeil(width);
    }

  private:
    QFontMetricsF metrics_;
    QHash<char16_t, qreal> advances_;
};

}  // namespace

namespace GridFormat {

QList<Column> parse(const QString& formatText) {
    QStringList pieces = formatText.split(u'|');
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

void fitColumns(QTableView* view) {
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    CellWidths cellWidths(view->font());
    // The margins on both sides as the header and the cells draw their texts; a cell also
    // gives one pixel to the grid line.
    const int headerMargin =
        2 * (view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1);
    const int cellMargin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
        (view->showGrid() ? 1 : 0);
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(1);
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int width = headerMetrics.horizontalAdvance(text) + headerMargin;
        for (int r = 0; r < rows; ++r) {
            const QString cell = model->index(r, c).data(Qt::DisplayRole).toString();
            if (!cell.isEmpty())
                width = qMax(width, cellWidths.of(cell) + cellMargin);
        }
        header->resizeSection(c, width);
    }
}

ResultSetModel* makeGrid(QTableView* view, QAbstractItemView::SelectionMode selection) {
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

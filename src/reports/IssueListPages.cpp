#include "reports/IssueListPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "platform/ui/FormLooks.h"

namespace {

constexpr double MmPerInch = 25.4;
constexpr double TitleSize = 10;
constexpr double TextSize = 9;
constexpr double RowHeight = 5;
constexpr double FirstRowTop = 15;

// At 600 dpi, 25.4 mm become 600 dots.
double toDevice(double mm, int dpi) {
    return mm * dpi / MmPerInch;
}

double toMm(double device, int dpi) {
    return device * MmPerInch / dpi;
}

}  // namespace

IssueListPages::IssueListPages(QString title, ListSheet sheet)
    : title_(std::move(title)), sheet_(std::move(sheet)) {
    // Only the proportions of the given widths count: 1, 1 and 2 become 46.75, 46.75 and 93.5 mm.
    // A total of zero gives zero widths instead of a division by zero.
    double total = 0;
    for (double w : std::as_const(sheet_.widths))
        total += w;
    for (double w : std::as_const(sheet_.widths))
        widths_ << (total > 0 ? w / total * TableWidth : 0);
}

int IssueListPages::pageCount() const {
    // Integer division rounded up: 51 rows give 101 / 51 = 1 page, 52 give 102 / 51 = 2, and none
    // give 50 / 51 = 0.
    return (sheet_.rowCount + RowsPerPage - 1) / RowsPerPage;
}

QString IssueListPages::footer(int page, int pages) {
    return QStringLiteral("현재 ") + QString::number(page + 1) + QStringLiteral("페이지 / 총 ") +
           QString::number(pages) + QStringLiteral("페이지");
}

void IssueListPages::setFont(QPainter& painter, double points, bool bold) {
    painter.setFont(FormLooks::font(QStringLiteral("돋움체"), points, bold));
}

void IssueListPages::text(QPainter& painter, double x, double y, const QString& text) const {
    // The text's cell starts at the point: its baseline lies one ascent lower.
    const QPaintDevice* device = painter.device();
    // Metrics made without the device would measure at screen resolution and misplace the baseline
    // on a 600 dpi page.
    const QFontMetricsF metrics(painter.font(), device);
    painter.drawText(QPointF(toDevice(x, device->logicalDpiX()),
                             toDevice(y, device->logicalDpiY()) + metrics.ascent()),
                     text);
}

void IssueListPages::line(QPainter& painter, double x1, double y1, double x2, double y2,
                          bool thick) const {
    const QPaintDevice* device = painter.device();
    const int dx = device->logicalDpiX();
    const int dy = device->logicalDpiY();
    // Pen widths are in the painter's own units, not millimetres, so on an unscaled painter the
    // lines are 2 or 1 dots at any resolution.
    painter.setPen(QPen(Qt::black, thick ? 2 : 1));
    painter.drawLine(QPointF(toDevice(x1, dx), toDevice(y1, dy)),
                     QPointF(toDevice(x2, dx), toDevice(y2, dy)));
}

void IssueListPages::Text_Fit(QPainter& painter, const QString& text, int column) const {
    // A column outside the list counts as 0 wide, which takes the font down to its smallest size.
    const double width = widths_.value(column);
    const int dpi = painter.device()->logicalDpiX();
    for (;;) {
        const QFont font = painter.font();
        if (font.pointSizeF() <= SmallestFontSize)
            return;
        const QFontMetricsF metrics(font, painter.device());
        const double needed = toMm(
            metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QStringLiteral("가")), dpi);
        if (width >= needed)
            return;
        // The last step stops at the smallest size rather than below it.
        QFont smaller = font;
        // Each pass lowers the size, so the loop ends even for a text that cannot fit: from 9
        // points it reaches 2.5, then 2.25, where the check above returns.
        smaller.setPointSizeF(std::max(SmallestFontSize, font.pointSizeF() - 0.5));
        painter.setFont(smaller);
    }
}

void IssueListPages::Head_Prt(QPainter& painter) const {
    const double right = TableLeft + TableWidth;
    setFont(painter, TitleSize, true);
    text(painter, TableLeft, 5, title_);
    line(painter, TableLeft, 10, right, 10, true);
    line(painter, TableLeft, 10, TableLeft, 15, true);
    setFont(painter, TextSize, true);
    double x = TableLeft;
    for (int k = 0; k < widths_.size(); ++k) {
        const QString title = sheet_.titles.value(k);
        Text_Fit(painter, title, k);
        text(painter, x + 2, 11, title);
        // Text_Fit leaves its reduced font on the painter; without this reset, one long title
        // would shrink the titles after it.
        setFont(painter, TextSize, true);
        x += widths_.at(k);
        line(painter, x, 10, x, 15, true);
    }
    // Closes the frame at the table's edge even when there are no columns to draw it.
    line(painter, right, 10, right, 15, true);
    line(painter, TableLeft, 15, right, 15, true);
}

void IssueListPages::Row_Prt(QPainter& painter, double top, int row, int page,
                             bool lastOfPage) const {
    const double right = TableLeft + TableWidth;
    const double bottom = top + RowHeight;
    line(painter, TableLeft, top, TableLeft, bottom, true);
    line(painter, right, top, right, bottom, true);
    setFont(painter, TextSize, false);
    double x = TableLeft;
    for (int k = 0; k < widths_.size(); ++k) {
        // Calling an empty std::function would throw, so a sheet without a text source prints
        // blank cells.
        const QString cell = sheet_.text ? sheet_.text(row, k) : QString();
        Text_Fit(painter, cell, k);
        text(painter, x + 2, top + 1, cell);
        setFont(painter, TextSize, false);
        x += widths_.at(k);
        line(painter, x, top, x, bottom, false);
    }
    line(painter, TableLeft, bottom, right, bottom, lastOfPage);
    if (lastOfPage) {
        // The footer stands at a fixed 279 mm, however few rows the page has. A full table ends at
        // 15 + 51 × 5 = 270 mm, so they do not meet.
        setFont(painter, TextSize, true);
        text(painter, 75, 279, footer(page, pageCount()));
    }
}

// With 60 rows, page 1 covers rows 51 to 59, starts again at 15 mm and returns 60. A page past the
// end gets its head alone and returns 0.
int IssueListPages::Page_Prt(QPainter& painter, int page) const {
    Head_Prt(painter);
    const int first = page * RowsPerPage;
    const int last = std::min(first + RowsPerPage, sheet_.rowCount);
    for (int row = first; row < last; ++row)
        Row_Prt(painter, FirstRowTop + RowHeight * (row - first), row, page, row == last - 1);
    return last > first ? last : 0;
}

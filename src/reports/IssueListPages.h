#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

// What a list shows, as its pages lay it out: the column titles and widths (in any one unit)
// and the texts of its rows, each row's columns from the first.
struct ListSheet {
    QStringList titles;
    QList<double> widths;
    int rowCount = 0;
    std::function<QString(int row, int column)> text;  // rows and columns from 0
};

// The printed list: portrait pages of 210 × 295 mm, each with the title, a row of column
// titles and up to 51 rows in a ruled table 187 mm wide, the footer under the last row.
// Everything is placed in millimetres from the top left corner of the painter's device (on
// paper, of its printable area) at the device's resolution, and fonts are sized in points
// on the device, so the same page comes out on the screen and on paper.
class IssueListPages {
  public:
    static constexpr double PageWidth = 210;
    static constexpr double PageHeight = 295;
    static constexpr double TableLeft = 10;
    static constexpr double TableWidth = 187;
    static constexpr int RowsPerPage = 51;
    static constexpr double SmallestFontSize = 2.25;

    IssueListPages(QString title, ListSheet sheet);

    const QString& title() const { return title_; }
    int rowCount() const { return sheet_.rowCount; }
    // The smallest whole number of pages that holds every row (0 for no rows).
    int pageCount() const;
    // Each column's share of the table, in millimetres.
    const QList<double>& columnWidths() const { return widths_; }

    // Page `page` (from 0): the head, its rows and, under its last row, the footer. Returns
    // the number (from 1) of the page's last row; 0 when the page has no rows.
    int Page_Prt(QPainter& painter, int page) const;
    void Head_Prt(QPainter& painter) const;
    // Row `row` (from 0) at `top` millimetres; the last row of its page closes the table and
    // carries the footer of page `page`.
    void Row_Prt(QPainter& painter, double top, int row, int page, bool lastOfPage) const;
    // Lowers the painter's font in steps of 0.5 points, not below 2.25 points, until the text
    // and one "가" fit column `column`. The text is never cut.
    void Text_Fit(QPainter& painter, const QString& text, int column) const;

    // "현재 2페이지 / 총 3페이지".
    static QString footer(int page, int pages);

  private:
    void text(QPainter& painter, double x, double y, const QString& text) const;
    void line(QPainter& painter, double x1, double y1, double x2, double y2, bool thick) const;
    static void setFont(QPainter& painter, double points, bool bold);

    QString title_;
    ListSheet sheet_;
    QList<double> widths_;
};

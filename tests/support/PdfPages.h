#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Reading a printed PDF back with poppler's tools.
namespace PdfPages {
// Page 1 rasterised at `dotsPerInch` (pdftoppm); a null image when it cannot be read.
QImage rasterise(const QByteArray& pdf, int dotsPerInch);
// The size of page 1 in points (pdfinfo); empty when it cannot be read.
QSizeF pageSize(const QByteArray& pdf);
// The number of pages (pdfinfo); -1 when it cannot be read.
int pageCount(const QByteArray& pdf);
// One word of a page's text (pdftotext -bbox), its box in points from the page's top left.
struct PdfWord {
    QString text;
    QRectF box;
    int page = 1;
};
QList<PdfWord> words(const QByteArray& pdf);
// The words of one page joined by blanks, in reading order.
QString pageText(const QByteArray& pdf, int page = 1);
// The bounding box of the pixels close to `colour` (each channel within `tolerance`).
QRect boundsOf(const QImage& picture, const QColor& colour, int tolerance = 40);
}  // namespace PdfPages

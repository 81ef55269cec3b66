#pragma once

#include <QByteArray>
#include <QImage>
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
// The bounding box of the pixels close to `colour` (each channel within `tolerance`).
QRect boundsOf(const QImage& picture, const QColor& colour, int tolerance = 40);
}  // namespace PdfPages

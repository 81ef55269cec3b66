#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// Reading a printed PDF back with poppler's tools.
namespace PdfPages {
// Page 1 rasterised at `dotsPerInch` (pdftoppm); a null image when it cannot be read.
QImage rasterise(const QByteArray& pdf, int dotsPerInch);
// The size of page 1 in points (pdfinfo); empty when it cannot be read.
QSizeF pageSize(const QByteArray& pdf);
// The number of pages (pdfinfo); -1 when it cannot be read.
int pageCount(const QByteArray& pdf);
// The text of page 1 (pdftotext), in content order with -raw; empty when it cannot be read.
QString text(const QByteArray& pdf, bool raw = true);
// The words of page 1 with their boxes in points from the page's top-left corner
// (pdftotext -bbox).
struct Word {
    QString text;
    QRectF box;
};
QList<Word> words(const QByteArray& pdf);
// The pictures the document holds (pdfimages -list): colour space, bits per component and
// encoding as the tool names them ("rgb", "gray"; "jpeg", "image", "ccitt", ...).
struct Picture {
    int width = 0;
    int height = 0;
    QString colour;
    int bits = 0;
    QString encoding;
};
// Nothing when the tool cannot read the document.
std::optional<QList<Picture>> pictures(const QByteArray& pdf);
// The names of the fonts the document uses (pdffonts), subset prefixes removed.
QStringList fonts(const QByteArray& pdf);
// The bounding box of the pixels close to `colour` (each channel within `tolerance`).
QRect boundsOf(const QImage& picture, const QColor& colour, int tolerance = 40);

// A box in twips as device pixels at `dotsPerInch`.
QRect pixelsOf(const QRectF& twips, double dotsPerInch);
// Whether each edge of `actual` lies within `slack` pixels of the same edge of `expected`.
bool near(const QRect& actual, const QRect& expected, int slack);
// "x,y wxh", for failure messages.
QString describe(const QRect& rect);
}  // namespace PdfPages

/*
 * Reads a printed list page back as cleaned words. words() takes poppler's word list and turns its
 * control characters into blanks, and text() and boxOf() both go through it, so a search text can
 * be written with ordinary blanks.
 */
#include "support/ListPrintout.h"

#include <QStringList>

namespace {
// A point is 1/72 inch and an inch 25.4 mm, so a width of 595 points comes to about 210 mm.
constexpr double MmPerPoint = 25.4 / 72;
}

QList<PdfPages::Word> ListPrintout::words(const QByteArray& pdf) {
    QList<PdfPages::Word> list = PdfPages::words(pdf);
    for (PdfPages::Word& word : list) {
        for (QChar& c : word.text) {
            if (c.unicode() < 0x20)
                c = u' ';
        }
    }
    return list;
}

QString ListPrintout::text(const QByteArray& pdf) {
    QStringList texts;
    for (const PdfPages::Word& word : words(pdf))
        texts << word.text;
    return texts.join(u' ');
}

std::optional<QRectF> ListPrintout::boxOf(const QByteArray& pdf, const QString& start) {
    for (const PdfPages::Word& word : words(pdf)) {
        if (word.text.startsWith(start)) {
            const QRectF& b = word.box;
            return QRectF(b.left() * MmPerPoint, b.top() * MmPerPoint, b.width() * MmPerPoint,
                          b.height() * MmPerPoint);
        }
    }
    return std::nullopt;
}

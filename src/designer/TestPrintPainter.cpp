/*
 * Paints designer objects one at a time on a printer page that is started only when the first
 * printable object arrives. paint() fetches the page through painter(), then draws the object by
 * its kind, with helpers for text and barcode. Positions stay in twips until the last step, where
 * toPage() or a per-twip factor converts them to page units.
 */
#include "designer/TestPrintPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "designer/DesignerSlots.h"
#include "platform/Barcode.h"
#include "platform/Imaging.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"

TestPrintPainter::TestPrintPainter(std::function<QPainter*()> begin, double dotsPerInch)
    : begin_(std::move(begin)), dotsPerInch_(dotsPerInch) {}

// With left 100, width 1000 and a caption 400 wide, alignment 2 gives 100 + 500 - 200 = 400,
// alignment 1 gives 700 and other values give 100. A centred caption of 1400 gives -100, so it
// overhangs the box equally on both sides.
double TestPrintPainter::lineLeft(int alignment, double left, double width, double captionWidth) {
    if (alignment == 2)
        return left + width / 2 - captionWidth / 2;
    if (alignment == 1)
        return left + width - captionWidth;
    return left;
}

QRectF TestPrintPainter::barcodeTarget(const DesignerSlots& objects, int printedWidth,
                                       int printedHeight) {
    const TwipsBox& box = objects.Barcod1.barcode.box;
    // A barcode whose dialog was never confirmed has no printed size: it prints as large as
    // it shows on the canvas rather than not at all.
    const double width = printedWidth > 0 ? printedWidth : box.width;
    // Each dimension falls back by itself: a printed size of 0 by 600 on a box of 2000 by 800
    // gives 2000 by 600.
    const double height = printedHeight > 0 ? printedHeight : box.height;
    // Only the corner is rounded. In the default rounding mode halves go to the even number, so
    // 100.5 becomes 100 and 101.5 becomes 102.
    return {std::nearbyint(box.left), std::nearbyint(box.top), width, height};
}

QPainter* TestPrintPainter::painter() {
    // A start that returned nullptr leaves painter_ empty, so the next object tries again. After a
    // success the same painter serves the remaining objects.
    if (!painter_ && begin_)
        painter_ = begin_();
    return painter_;
}

QRectF TestPrintPainter::toPage(const QRectF& twips) const {
    return {Twips::toDevice(twips.left(), dotsPerInch_), Twips::toDevice(twips.top(), dotsPerInch_),
            Twips::toDevice(twips.width(), dotsPerInch_),
            Twips::toDevice(twips.height(), dotsPerInch_)};
}

void TestPrintPainter::paint(const DesignerSlots& objects, const CardSlot& built, int printedWidth,
                             int printedHeight) {
    const auto object = built.object;
    const int slot = built.index;
    using Object = LayoutLoader::Object;
    // This return must come before painter(): otherwise a card with nothing but a background would
    // start a page.
    if (object == Object::None || object == Object::Background)
        return;
    QPainter* page = painter();
    if (!page)
        return;
    auto boxRect = [](const TwipsBox& box) {
        return QRectF(box.left, box.top, box.width, box.height);
    };
    switch (object) {
        case Object::Photo:
            Imaging::drawStretched(*page, toPage(boxRect(objects.Photo.box)), objects.Photo.image);
            break;
        case Object::Picture:
            Imaging::drawStretched(*page, toPage(boxRect(objects.ImgDT[slot].picture.box)),
                                   objects.ImgDT[slot].image);
            break;
        case Object::Text:
            paintText(*page, objects.Label[slot].text);
            break;
        case Object::Barcode:
            paintBarcode(*page, objects, printedWidth, printedHeight);
            break;
        case Object::None:
        case Object::Background:
            break;
    }
}

void TestPrintPainter::paintText(QPainter& page, const CardText& label) {
    QFont font(label.fontName);
    // Qt rejects point sizes of 0 or less, so such a size becomes 1.
    font.setPointSizeF(label.fontSize > 0 ? label.fontSize : 1);
    font.setBold(label.bold);
    font.setItalic(label.italic);
    // The painter is shared by the objects on the page; without save and restore this font and pen
    // would carry over to later drawing.
    page.save();
    page.setFont(font);
    const QColor colour = OleColor::toQColor(label.foreColor);
    page.setPen(colour.isValid() ? colour : QColor(Qt::black));
    // Measured for the page's device, since metrics for the screen would give a width that doesn't
    // match the printed line and would misplace right-aligned and centred texts.
    const QFontMetricsF metrics(font, page.device());
    // A twip is 1/1440 inch, so at 600 dots per inch this is about 0.417, and a caption 500 units
    // wide counts as 1200 twips for lineLeft().
    const double perTwip = Twips::toDevice(1, dotsPerInch_);
    const double captionWidth = metrics.horizontalAdvance(label.caption) / perTwip;
    const double left =
        lineLeft(label.align, label.box.left, label.box.width, captionWidth) * perTwip;
    const double top = label.box.top * perTwip;
    // drawText() with a point takes the baseline, so the ascent is added to put the top of the
    // line at the top of the box.
    page.drawText(QPointF(left, top + metrics.ascent()), label.caption);
    page.restore();
}

void TestPrintPainter::paintBarcode(QPainter& page, const DesignerSlots& objects, int printedWidth,
                                    int printedHeight) {
    const CardBarcode& slot = objects.Barcod1.barcode;
    Barcode barcode;
    barcode.setSymbology(slot.symbology);
    barcode.setDot(slot.dot);
    barcode.setDirection(slot.direction);
    barcode.setData(slot.sample);
    barcode.setBackColor(slot.backColor);
    // Drawn at its size on the canvas, then printed as a black-and-white picture.
    const QSize pixels(Twips::toPixels(slot.box.width), Twips::toPixels(slot.box.height));
    // Nothing is printed when the box comes to no pixels or check() reports a problem with the
    // settings.
    if (pixels.isEmpty() || barcode.check())
        return;
    const QImage mono = Imaging::oneBitCopy(barcode.image(pixels));
    Imaging::drawStretched(page, toPage(barcodeTarget(objects, printedWidth, printedHeight)), mono);
}

#include "cardform/CardPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

#include "platform/Barcode.h"
#include "platform/Imaging.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"

namespace {

// The size a text without one is drawn in: a label keeps the size it shows, a printed line
// takes the smallest.
constexpr float ScreenFallbackSize = 9;
constexpr float PrintFallbackSize = 1;

Qt::Alignment alignmentOf(int alignment) {
    switch (alignment) {
        case 1:
            return Qt::AlignRight;
        case 2:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

Barcode barcodeOf(const CardBarcode& barcode, const QString& data) {
    Barcode drawn;
    drawn.setSymbology(barcode.symbology);
    drawn.setDot(barcode.dot);
    drawn.setDirection(barcode.direction);
    drawn.setData(data);
    drawn.setBackColor(barcode.backColor);
    return drawn;
}

}  // namespace

CardPainter::CardPainter(QPainter& painter, double dotsPerInch, Mode mode, const QPalette& palette)
    : painter_(painter), dotsPerInch_(dotsPerInch), mode_(mode), palette_(palette) {}

QRectF CardPainter::toDevice(const CardBox& box) const {
    return Twips::toDevice(QRectF(box.left, box.top, box.width, box.height), dotsPerInch_);
}

double CardPainter::lineLeft(int alignment, double left, double width, double captionWidth) {
    if (alignment == 2)
        return left + width / 2 - captionWidth / 2;
    if (alignment == 1)
        return left + width - captionWidth;
    return left;
}

void CardPainter::paintBackground(const QImage& image, const QSizeF& side) {
    Imaging::drawStretched(painter_, toDevice({0, 0, float(side.width()), float(side.height())}),
                           image);
}

void CardPainter::paintPicture(const CardPicture& picture, const QImage& image) {
    Imaging::drawStretched(painter_, toDevice(picture.box), image);
}

void CardPainter::paintPhoto(const CardBox& box, const QImage& image) {
    Imaging::drawStretched(painter_, toDevice(box), image);
}

void CardPainter::paintText(const CardText& text, const QString& shown, CardLabel label) {
    painter_.save();
    QFont font(text.fontName);
    const float fallback = mode_ == Mode::Screen ? ScreenFallbackSize : PrintFallbackSize;
    // Points at the painter's resolution: the device's own may differ from the one asked for.
    const QPaintDevice* device = painter_.device();
    const double scale = device ? dotsPerInch_ / device->logicalDpiY() : 1.0;
    font.setPointSizeF((text.fontSize > 0 ? text.fontSize : fallback) * scale);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    painter_.setFont(font);
    if (mode_ == Mode::Screen)
        paintLabel(text, shown, label);
    else
        paintLine(text, shown);
    painter_.restore();
}

void CardPainter::paintLabel(const CardText& text, const QString& shown, CardLabel label) {
    const QRectF area = toDevice(text.box);
    painter_.setClipRect(area, Qt::IntersectClip);
    if (!label.transparent) {
        const QColor back = OleColor::toQColor(text.backColor, palette_);
        if (back.isValid())
            painter_.fillRect(area, back);
    }
    const QColor fore = OleColor::toQColor(text.foreColor, palette_);
    painter_.setPen(fore.isValid() ? fore : palette_.color(QPalette::WindowText));
    painter_.drawText(area, int(alignmentOf(text.align) | Qt::AlignTop | Qt::TextWordWrap), shown);
    if (label.border) {
        painter_.setPen(palette_.color(QPalette::WindowText));
        painter_.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void CardPainter::paintLine(const CardText& text, const QString& shown) {
    const QColor colour = OleColor::toQColor(text.foreColor, palette_);
    painter_.setPen(colour.isValid() ? colour : QColor(Qt::black));
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    const double perTwip = Twips::toDevice(1, dotsPerInch_);
    const double captionWidth = metrics.horizontalAdvance(shown) / perTwip;
    const double left = lineLeft(text.align, text.box.left, text.box.width, captionWidth) * perTwip;
    const double top = text.box.top * perTwip;
    painter_.drawText(QPointF(left, top + metrics.ascent()), shown);
}

QSize CardPainter::screenPixels(const CardBox& box) const {
    // Never larger than the page, whatever the box says; a device without a size of its own
    // gives a card's page.
    const QPaintDevice* device = painter_.device();
    const double pageSide = device ? std::max(device->width(), device->height()) : 0;
    const double pageTwips =
        pageSide > 0 ? Twips::fromDevice(pageSide, dotsPerInch_) : double(CardSide::LongEdge);
    const double most = Twips::toDevice(pageTwips, Twips::ScreenDpi);
    const auto side = [most](double twips) {
        const double pixels = Twips::toDevice(twips, Twips::ScreenDpi);
        return pixels > 0 ? int(std::min(pixels, most)) : 0;
    };
    return {side(box.width), side(box.height)};
}

void CardPainter::paintBarcode(const CardBarcode& barcode, const QString& data,
                               const CardBox& target) {
    const Barcode drawn = barcodeOf(barcode, data);
    if (mode_ == Mode::Screen) {
        painter_.save();
        const QRectF area = toDevice(target);
        painter_.setClipRect(area, Qt::IntersectClip);
        drawn.draw(painter_, area, dotsPerInch_ / Twips::ScreenDpi);
        painter_.restore();
        return;
    }
    // Drawn at its size on screen, then printed as a black-and-white picture.
    const QSize pixels = screenPixels(barcode.box);
    if (pixels.isEmpty() || drawn.check())
        return;
    Imaging::drawStretched(painter_, toDevice(target), Imaging::oneBitCopy(drawn.image(pixels)));
}

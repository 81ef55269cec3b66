/*
 * Turns card-side values, measured in twips, into painter calls for one of three modes fixed at
 * construction. Backgrounds, pictures and photos are stretched into their converted box the same
 * way in every mode. A text first gets its font, then goes to the label, line or boxed routine of
 * the mode. A barcode is drawn straight into its box on screen, while both print modes lay it out
 * in screen pixels and let the painter stretch it. The text and barcode routines that change
 * painter state save and restore it, so objects can be painted one after another.
 */
#include "cardform/CardPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/Barcode.h"
#include "platform/Imaging.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"

namespace {

// The size a text without one is drawn in: a label keeps the size it shows, a printed line
// takes the smallest.
constexpr float ScreenFallbackSize = 9;
constexpr float PrintFallbackSize = 1;

// Any number other than 1 and 2 counts as left. Labels rely on that, whereas paintBoxed leaves
// before it gets here with such a number.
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

// A zero or negative size takes `fallback`, because Qt accepts only point sizes above 0. `scale`
// applies to either.
QFont fontOf(const CardText& text, float fallback, double scale) {
    QFont font(text.fontName);
    font.setPointSizeF((text.fontSize > 0 ? text.fontSize : fallback) * scale);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    return font;
}

// A device of the screen's resolution that fonts are measured on.
const QImage& screenDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        // Qt wants dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780, which the image reports
        // back as 96 dpi.
        const int dotsPerMeter = qRound(Twips::ScreenDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// A twips position in whole device pixels, a half going to the even neighbour.
int devicePixel(double twips, double dotsPerInch) {
    return int(std::nearbyint(Twips::toDevice(twips, dotsPerInch)));
}

// Checking and drawing both build their barcode here, so a refusal is judged on the same settings
// that would be drawn.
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

// The result stays fractional: at 96 dpi a twip is 1/15 pixel, so 2700 × 435 twips give 180 × 29.
// Only paintBoxed rounds its edges.
QRectF CardPainter::toDevice(const CardBox& box) const {
    return Twips::toDevice(QRectF(box.left, box.top, box.width, box.height), dotsPerInch_);
}

// With left 1000, width 2000 and a caption of 500, the line starts at 2500 for alignment 1 and at
// 1750 for 2. A caption wider than the box starts left of it in both cases.
double CardPainter::lineLeft(int alignment, double left, double width, double captionWidth) {
    if (alignment == 2)
        return left + width / 2 - captionWidth / 2;
    if (alignment == 1)
        return left + width - captionWidth;
    return left;
}

// Measures with the screen fallback size in every mode, so a printed text without a size is placed
// by its width at 9 points although it is drawn at 1.
double CardPainter::captionWidth(const CardText& text, const QString& shown) {
    const QImage& screen = screenDevice();
    const QFontMetricsF metrics(fontOf(text, ScreenFallbackSize, 1.0), &screen);
    return Twips::fromDevice(metrics.horizontalAdvance(shown), screen.logicalDpiX());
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
    const float fallback = mode_ == Mode::Screen ? ScreenFallbackSize : PrintFallbackSize;
    // Points at the painter's resolution: the device's own may differ from the one asked for.
    const QPaintDevice* device = painter_.device();
    // Qt turns points into pixels by the device's own dpi. Asked for 300 dpi on a device reporting
    // 96, the factor is 3.125, so 10 points are set as 31.25 and come out as large as 10 points at
    // 300 dpi.
    const double scale = device ? dotsPerInch_ / device->logicalDpiY() : 1.0;
    painter_.setFont(fontOf(text, fallback, scale));
    switch (mode_) {
        case Mode::Screen:
            paintLabel(text, shown, label);
            break;
        case Mode::Print:
            paintLine(text, shown);
            break;
        case Mode::DeviceContext:
            paintBoxed(text, shown);
            break;
    }
    painter_.restore();
}

void CardPainter::paintLabel(const CardText& text, const QString& shown, CardLabel label) {
    const QRectF area = toDevice(text.box);
    // Intersecting keeps any clip the caller has set; the restore in paintText ends this one.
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
        // A one-pixel pen draws the right and bottom lines just past the rectangle, where the clip
        // would hide them; one pixel less brings them inside.
        painter_.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

// The box gives only the position and the width to align in; its height is not used and nothing is
// clipped. The start is worked out in twips and converted last.
void CardPainter::paintLine(const CardText& text, const QString& shown) {
    const QColor colour = OleColor::toQColor(text.foreColor, palette_);
    painter_.setPen(colour.isValid() ? colour : QColor(Qt::black));
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    const double perTwip = Twips::toDevice(1, dotsPerInch_);
    const double width = captionWidth(text, shown);
    const double left = lineLeft(text.align, text.box.left, text.box.width, width) * perTwip;
    const double top = text.box.top * perTwip;
    // This form of drawText takes the baseline, so the ascent is added to put the top of the line
    // at the box's top.
    painter_.drawText(QPointF(left, top + metrics.ascent()), shown);
}

void CardPainter::paintBoxed(const CardText& text, const QString& shown) {
    // Each edge is rounded by itself rather than the width, so boxes that share an edge in twips
    // share it in pixels. A QRect built from two corners includes both: edges 0 and 180 give 181
    // columns, and the adjustment below leaves 0 to 179.
    const QRect area(
        QPoint(devicePixel(text.box.left, dotsPerInch_), devicePixel(text.box.top, dotsPerInch_)),
        QPoint(devicePixel(double(text.box.left) + text.box.width, dotsPerInch_),
               devicePixel(double(text.box.top) + text.box.height, dotsPerInch_)));
    // The rectangle's right and bottom edges are outside it, as the pen draws inside.
    const QRect inside = area.adjusted(0, 0, -1, -1);
    if (text.backColor != OleColor::WindowBackground && text.backColor != OleColor::White) {
        const QColor back = OleColor::toQColor(text.backColor, palette_);
        if (back.isValid())
            painter_.fillRect(inside, back);
    }
    if (text.align < 0 || text.align > 2)
        return;
    // These system colours print black whatever the palette holds, so a palette with light text
    // cannot lead to pale print.
    const bool black = text.foreColor == OleColor::ButtonText ||
                       text.foreColor == OleColor::WindowText || text.foreColor == 0;
    const QColor fore = OleColor::toQColor(text.foreColor, palette_);
    painter_.setPen(black || !fore.isValid() ? QColor(Qt::black) : fore);
    painter_.setClipRect(inside, Qt::IntersectClip);
    // Trailing blanks count towards the width, which shifts right-aligned and centred texts to the
    // left.
    painter_.drawText(
        inside, int(alignmentOf(text.align) | Qt::AlignTop | Qt::TextIncludeTrailingSpaces), shown);
}

std::optional<AppError> CardPainter::barcodeRefusal(const CardBarcode& barcode,
                                                    const QString& data) {
    return barcodeOf(barcode, data).check();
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
        // The limit is applied before the conversion, as a double beyond the int range has no
        // defined result. Negative and NaN sides give 0.
        return pixels > 0 ? int(std::min(pixels, most)) : 0;
    };
    return {side(box.width), side(box.height)};
}

std::optional<AppError> CardPainter::paintBarcode(const CardBarcode& barcode, const QString& data,
                                                  const CardBox& target) {
    const Barcode drawn = barcodeOf(barcode, data);
    if (mode_ == Mode::Screen) {
        painter_.save();
        const QRectF area = toDevice(target);
        painter_.setClipRect(area, Qt::IntersectClip);
        auto error = drawn.draw(painter_, area, dotsPerInch_ / Twips::ScreenDpi);
        painter_.restore();
        return error;
    }
    // Checked before any painting, so refused data leaves the page untouched.
    if (auto error = drawn.check())
        return error;
    // Laid out as its picture on screen, stretched to the printed box, and drawn there at the
    // printer's resolution: bars on whole printer dots, the digits as text, black on white as
    // the one-bit barcode prints whatever its back colour.
    Barcode blackOnWhite = drawn;
    blackOnWhite.setBackColor(OleColor::White);
    const QSize pixels = screenPixels(barcode.box);
    // Nothing is drawn and no error returned for a box under one screen pixel on either side; this
    // also keeps the divisions below from dividing by 0.
    if (pixels.isEmpty())
        return std::nullopt;
    const QRectF area = toDevice(target);
    painter_.save();
    // Moving comes before scaling, otherwise the offset would be stretched too. The barcode's own
    // box sets the layout and `target` the printed size: 2700 × 435 twips are laid out as 180 × 29
    // pixels and, printed equally large at 300 dpi, scaled by 3.125 both ways.
    painter_.translate(area.topLeft());
    painter_.scale(area.width() / pixels.width(), area.height() / pixels.height());
    auto error = blackOnWhite.draw(painter_, QRectF(QPointF(0, 0), QSizeF(pixels)), 1.0,
                                   Barcode::Edges::DevicePixels);
    painter_.restore();
    return error;
}

/*
 * Keeps the geometry of a picture in a viewport and of the crop box on it, in twips. The box is
 * measured from the picture's own top-left corner, so scrolling or centring the picture does not
 * change it, and mouse points have to come in the same coordinates. Loading fits and places the
 * picture and lays the box over it; a press then picks a mode through hitTest and each move
 * applies it. Box changes go through setCropBox, which takes them whole or not at all, and
 * cropPixels gives the result in pixels of the shown picture.
 */
#include "photo/CropModel.h"

#include <algorithm>

#include "platform/NumberReading.h"
#include "platform/Twips.h"

namespace {

// The edges count as inside, so a press exactly on the box's border still takes hold of it.
bool contains(const QRectF& r, double x, double y) {
    return r.left() <= x && x <= r.left() + r.width() && r.top() <= y && y <= r.top() + r.height();
}

}  // namespace

CropModel::CropModel(double cropRate) : cropRate_(cropRate) {}

double CropModel::rateOf(const QString& picRate) {
    return NumberReading::leadingNumber(picRate);
}

// cropRate_ is height over width: a width of 2000 at a rate of 1.25 gives 2500. A negative product
// becomes 0.
double CropModel::previewHeight(double width) const {
    return std::max(0.0, width * cropRate_);
}

void CropModel::loadPicture(const QSize& pixels) {
    // Set first, because zoomPicture does nothing without a picture.
    hasPicture_ = true;
    picture_ = QRectF(0, 0, Twips::fromDevice(pixels.width(), Twips::ScreenDpi),
                      Twips::fromDevice(pixels.height(), Twips::ScreenDpi));
    if (picture_.width() > ViewportWidth || picture_.height() > ViewportHeight) {
        // The smaller ratio makes both sides fit, and ZoomIn with a factor below 1 shrinks: a
        // picture twice the viewport's width and of equal height gets min(0.5, 1) = 0.5.
        zoomPicture(ZoomIn,
                    std::min(ViewportWidth / picture_.width(), ViewportHeight / picture_.height()));
    } else {
        picture_.moveTo((ViewportWidth - picture_.width()) / 2,
                        (ViewportHeight - picture_.height()) / 2);
    }
    // setCropBox wants the far edges strictly inside the picture, so a box of the full size would
    // be refused; the margin keeps this one within.
    setCropBox(0, 0, picture_.width() - LoadMargin, picture_.height() - LoadMargin);
    setScrollBar();
}

QSize CropModel::shownPixels() const {
    return QSize(qRound(picture_.width() / Twips::PerPixel),
                 qRound(picture_.height() / Twips::PerPixel));
}

// Dots 1 and 2 are the top left and right, 3 and 4 the bottom left and right. They lie inside the
// box, which hitTest relies on.
QRectF CropModel::dot(int number) const {
    const double right = box_.left() + box_.width() - DotSide;
    const double bottom = box_.top() + box_.height() - DotSide;
    const double left = number == 1 || number == 3 ? box_.left() : right;
    const double top = number <= 2 ? box_.top() : bottom;
    return {left, top, DotSide, DotSide};
}

// A refused box leaves the old one in place; nothing is clamped. The negated comparisons also
// refuse a NaN.
bool CropModel::setCropBox(double left, double top, double width, double height) {
    if (width < MinBoxSide || height < MinBoxSide || left < 0 || top < 0 ||
        !(left + width < picture_.width()) || !(top + height < picture_.height()))
        return false;
    box_ = QRectF(left, top, width, height);
    return true;
}

// Position and size are rounded separately: a left of 10.4 pixels and a width of 10.4 give 10 and
// 10, ending at 20, although the edge at 20.8 would round to 21.
QRect CropModel::cropPixels() const {
    auto pixels = [](double twips) { return qRound(twips / Twips::PerPixel); };
    return QRect(pixels(box_.left()), pixels(box_.top()), pixels(box_.width()),
                 pixels(box_.height()));
}

void CropModel::zoomPicture(Zoom mode, double factor) {
    if (!hasPicture_)
        return;
    const double w = picture_.width();
    const double h = picture_.height();
    QSizeF size(w, h);
    // The test means w * factor <= 50000 and h * factor <= 40000. At factor 2, 20000 x 15000
    // passes (1.25 and 1.33) and becomes 40000 x 30000; the next step gives 0.625 and keeps the
    // size. A refused zoom still places the picture anew and resets the scrolling.
    if (mode == ZoomIn && 50000 / factor / w >= 1 && 40000 / factor / h >= 1)
        size = QSizeF(w * factor, h * factor);
    else if (mode == ZoomOut && w / factor > 1000 && h / factor > 1000)
        size = QSizeF(w / factor, h / factor);
    // Measured against the size before the zoom, as the box is placed first.
    if (box_.left() + box_.width() > size.width() || box_.top() + box_.height() > size.height()) {
        // The box keeps its size through a zoom. With the picture going from 6000 to 3000 wide, a
        // box at 2000 with width 1500 would end at 3500, so it moves to the top-left corner; only
        // a box larger than the new picture is cut down to it.
        if (size.width() < box_.width() || size.height() < box_.height())
            setCropBox(0, 0, size.width() - LoadMargin, size.height() - LoadMargin);
        else
            setCropBox(0, 0, box_.width(), box_.height());
    }
    picture_.setSize(size);
    placePicture();
    horizontal_.value = 0;
    vertical_.value = 0;
    setScrollBar();
}

void CropModel::placePicture() {
    // A fitted side equals the viewport's but for the rounding of its factor.
    constexpr double rounding = 1e-6;
    // Centred only when both sides are smaller. Otherwise the picture starts at (0, 0), which
    // matches the scroll values of 0 that zoomPicture sets next.
    if (picture_.width() < ViewportWidth - rounding &&
        picture_.height() < ViewportHeight - rounding)
        picture_.moveTo((ViewportWidth - picture_.width()) / 2,
                        (ViewportHeight - picture_.height()) / 2);
    else
        picture_.moveTo(0, 0);
}

// Part turns add up across calls: two turns of three quarters of a step give one zoom and leave
// half a step. The result is positive for steps in and negative for steps out, and counts a step
// even where zoomPicture kept the size.
int CropModel::wheel(int rotation) {
    wheelSum_ += rotation;
    int steps = 0;
    while (wheelSum_ >= WheelStep) {
        wheelSum_ -= WheelStep;
        zoomPicture(ZoomIn, ZoomFactor);
        ++steps;
    }
    while (wheelSum_ <= -WheelStep) {
        wheelSum_ += WheelStep;
        zoomPicture(ZoomOut, ZoomFactor);
        --steps;
    }
    return steps;
}

void CropModel::setScrollBar() {
    auto range = [](ScrollBar& bar, double picture, double viewport) {
        // A picture of 9000 in a viewport of 6000 scrolls up to 3000; one that fits gets 0, which
        // also pulls the value back to 0.
        bar.maximum = std::max(0, qRound(picture - viewport));
        bar.smallChange = 100;
        bar.largeChange = qRound(viewport);
        bar.value = std::clamp(bar.value, 0, bar.maximum);
    };
    range(horizontal_, picture_.width(), ViewportWidth);
    range(vertical_, picture_.height(), ViewportHeight);
}

void CropModel::scrollHorizontal(int value) {
    horizontal_.value = value;
    // Scrolling by 300 puts the picture's left edge at -300, so the part shown starts 300 twips
    // in.
    picture_.moveLeft(-value);
}

void CropModel::scrollVertical(int value) {
    vertical_.value = value;
    picture_.moveTop(-value);
}

CropModel::Mode CropModel::hitTest(double x, double y) const {
    if (!contains(box_, x, y))
        return Idle;
    for (int number = 1; number <= 4; ++number) {
        // The dots are tried before MoveBox because they lie within the box; where they overlap,
        // the lowest number wins. The sum needs Dot1 to Dot4 to be consecutive in Mode.
        if (contains(dot(number), x, y))
            return Mode(Dot1 + number - 1);
    }
    return MoveBox;
}

void CropModel::resizeCropBox(Mode corner, double ratio, double lastX, double, double x, double) {
    if (!(ratio > 0))
        return;
    // Only the horizontal movement counts, and the height follows by the ratio; the opposite
    // corner stays put. With dx 40 and ratio 1.25, dy is 50: Dot1 moves left by 40 and top by 50
    // and takes the same off the size, while Dot2 raises the top by 50 and adds 40 and 50.
    const double dx = x - lastX;
    const double dy = dx * ratio;
    const QRectF b = box_;
    switch (corner) {
        case Dot1:
            setCropBox(b.left() + dx, b.top() + dy, b.width() - dx, b.height() - dy);
            break;
        case Dot2:
            setCropBox(b.left(), b.top() - dy, b.width() + dx, b.height() + dy);
            break;
        case Dot3:
            setCropBox(b.left() + dx, b.top(), b.width() - dx, b.height() - dy);
            break;
        case Dot4:
            setCropBox(b.left(), b.top(), b.width() + dx, b.height() + dy);
            break;
        default:
            break;
    }
}

void CropModel::mouseDown(const QPointF& point) {
    mode_ = hitTest(point.x(), point.y());
    last_ = point;
}

void CropModel::mouseMove(const QPointF& point) {
    if (mode_ == MoveBox)
        setCropBox(box_.left() + point.x() - last_.x(), box_.top() + point.y() - last_.y(),
                   box_.width(), box_.height());
    else if (mode_ != Idle)
        resizeCropBox(mode_, cropRate_, last_.x(), last_.y(), point.x(), point.y());
    // Updated even when setCropBox refused the move, so each move is measured from the previous
    // point: after the pointer overshoots an edge, the box follows again as soon as it turns back.
    last_ = point;
}

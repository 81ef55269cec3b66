/*
 * Holds the frame as one rectangle and changes it by three gestures: dragging the label, drawing
 * in the view and dragging a corner handle. Each press stores the reference its later drag or
 * release measures from, so it must come first. placeHandles ends a gesture: it derives the height
 * from the width, then sets the handles on the corners.
 */
#include "photo/FramingModel.h"

#include <cmath>

#include "platform/Twips.h"

FramingModel::FramingModel(double photoBoxWidth, double photoBoxHeight)
    : seedWidth_(2 * photoBoxWidth), seedHeight_(2 * photoBoxHeight) {
    reset();
}

QPointF FramingModel::centreMark() const {
    return {frame_.left() + frame_.width() / 2 - 50, frame_.top() + frame_.height() / 2 - 65};
}

void FramingModel::reset() {
    frameShown_ = true;
    frame_ = QRectF(ResetLeft, ResetTop, seedWidth_, seedHeight_);
    placeHandles();
}

// The width leads and the top stays: with seeds of 3000 × 4200, a width of 2000 gives a height of
// 2800.
void FramingModel::fixAspect() {
    // A seed width of 0 (no photo box) would give no number; the height then stays.
    if (seedWidth_ != 0)
        frame_.setHeight(seedHeight_ * frame_.width() / seedWidth_);
}

// The aspect comes first because the two lower handles are placed from the height.
void FramingModel::placeHandles() {
    fixAspect();
    setHandlesShown(true);
    const QRectF f = frame_;
    handlePlaces_[X0] = {f.left() - HandleOffset, f.top() - HandleOffset};
    handlePlaces_[X1] = {f.left() + f.width() - HandleOffset, f.top() - HandleOffset};
    handlePlaces_[X2] = {f.left() - HandleOffset, f.top() + f.height() - HandleOffset};
    handlePlaces_[X3] = {f.left() + f.width() - HandleOffset, f.top() + f.height() - HandleOffset};
}

void FramingModel::pressLabel(const QPointF& point) {
    pressPoint_ = point;
}

// The press point is not advanced: the label is expected to move with the frame, so its own
// coordinates already start from the new place.
void FramingModel::dragLabel(const QPointF& point) {
    frame_.translate(point - pressPoint_);
    placeHandles();
}

void FramingModel::pressView(const QPointF& point) {
    viewStart_ = point;
    hideAll();
}

// A release straight above, below or on the press leaves everything hidden. Otherwise the drawn
// height lasts only until placeHandles replaces it by the seeds' proportion.
void FramingModel::releaseView(const QPointF& point) {
    if (point.x() == viewStart_.x())
        return;
    frame_.setLeft(std::min(point.x(), viewStart_.x()));
    frame_.setWidth(std::abs(point.x() - viewStart_.x()));
    if (point.y() == viewStart_.y())
        return;
    const double height = std::abs(point.y() - viewStart_.y());
    frame_.moveTop(std::min(point.y(), viewStart_.y()));
    frame_.setHeight(height);
    frameShown_ = true;
    placeHandles();
}

void FramingModel::pressHandle(Handle handle, const QPointF& point) {
    startSize_ = frame_.size();
    pressPoint_ = point;
    pressedHandlePlace_ = handlePlaces_[handle];
}

// Sizes are measured from those at the press, so steps do not add up. For a left handle, point.x()
// cancels out in left plus width, which keeps the right edge still from step to step; the top
// handles do the same with the bottom edge.
void FramingModel::dragHandle(Handle handle, const QPointF& point) {
    if (startSize_.height() + point.y() <= 0)
        return;
    const bool left = handle == X0 || handle == X2;
    const bool top = handle == X0 || handle == X1;
    QRectF next = frame_;
    if (left) {
        next.moveLeft(pressedHandlePlace_.x() + point.x());
        next.setWidth(startSize_.width() + (pressPoint_.x() - point.x()));
    } else {
        next.setWidth(startSize_.width() + (point.x() - pressPoint_.x()));
    }
    if (top) {
        next.moveTop(pressedHandlePlace_.y() + point.y());
        next.setHeight(startSize_.height() + (pressPoint_.y() - point.y()));
    } else {
        next.setHeight(startSize_.height() + (point.y() - pressPoint_.y()));
    }
    // The dragged handle and its two neighbours hide; the opposite one stays.
    const Handle opposite = Handle(3 - handle);
    // Opposite corners add up to 3 (X0 with X3, X1 with X2), which depends on the order of the
    // enum.
    for (int h = X0; h <= X3; ++h) {
        if (h != opposite)
            handleShown_[h] = false;
    }
    // A frame of no size is refused as a whole, so that no edge jumps.
    if (next.width() > 0 && next.height() > 0)
        frame_ = next;
}

void FramingModel::releaseHandle() {
    placeHandles();
}

void FramingModel::hideAll() {
    frameShown_ = false;
    setHandlesShown(false);
}

void FramingModel::setHandlesShown(bool shown) {
    handleShown_.fill(shown);
}

// Edges are rounded, not sizes, and QRect's second point is inclusive, hence the 1 taken off: 3000
// to 6000 twips become pixels 200 to 399. A frame wholly outside the view gives a null rectangle.
QRect FramingModel::grabRect(const QSizeF& viewTwips) const {
    const QRectF clipped = frame_.intersected(QRectF(QPointF(0, 0), viewTwips));
    if (clipped.isEmpty())
        return {};
    const int left = qRound(clipped.left() / Twips::PerPixel);
    const int top = qRound(clipped.top() / Twips::PerPixel);
    return QRect(QPoint(left, top), QPoint(qRound(clipped.right() / Twips::PerPixel) - 1,
                                           qRound(clipped.bottom() / Twips::PerPixel) - 1));
}

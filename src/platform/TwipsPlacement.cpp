/*
 * Keeps a control's place as unrounded floats and reapplies the whole geometry after each change,
 * so rounding to pixels never feeds back into the stored twips.
 */
#include "platform/TwipsPlacement.h"

#include <QWidget>

#include <cmath>

#include "platform/Twips.h"

namespace {
// Rounds to the nearest pixel, unlike Twips::toPixels, which cuts: 100 twips give 7 here and 6
// there.
int pixels(float twips) {
    return int(std::lround(double(twips) / Twips::PerPixel));
}
}  // namespace

void TwipsPlacement::setLeft(double twips) {
    left_ = float(twips);
    apply();
}

void TwipsPlacement::setTop(double twips) {
    top_ = float(twips);
    apply();
}

void TwipsPlacement::setWidth(double twips) {
    width_ = float(twips);
    apply();
}

void TwipsPlacement::setHeight(double twips) {
    height_ = float(twips);
    apply();
}

void TwipsPlacement::setRect(const QRectF& twips) {
    left_ = float(twips.left());
    top_ = float(twips.top());
    width_ = float(twips.width());
    height_ = float(twips.height());
    apply();
}

QPointF TwipsPlacement::toTwips(const QPointF& pixels) {
    return pixels * double(Twips::PerPixel);
}

void TwipsPlacement::apply() {
    if (!widget_)
        return;
    // A negative size stays in the field but reaches the widget as 0.
    widget_->setGeometry(pixels(left_), pixels(top_), std::max(0, pixels(width_)),
                         std::max(0, pixels(height_)));
}

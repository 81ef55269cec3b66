/*
 * Shows a barcode as a widget. Each setter hands its value to the barcode and then runs changed(),
 * which checks the settings again, renews the tip and schedules a repaint. Mouse events leave as
 * signals.
 */
#include "platform/Barcod.h"

#include <QMouseEvent>
#include <QPainter>

Barcod::Barcod(QWidget* parent) : QWidget(parent), placement_(this) {
    // A new control has no data, so it starts out with an error; the signal sent here reaches
    // nobody, as nothing can be connected yet.
    changed();
}

void Barcod::setSymbology(int number) {
    barcode_.setSymbology(number);
    changed();
}

void Barcod::setDot(double dot) {
    barcode_.setDot(dot);
    changed();
}

void Barcod::setDirection(double direction) {
    barcode_.setDirection(direction);
    changed();
}

void Barcod::setData(const QString& data) {
    barcode_.setData(data);
    changed();
}

void Barcod::setBackColor(qint32 colour) {
    barcode_.setBackColor(colour);
    changed();
}

std::optional<AppError> Barcod::drawInto(QPainter& painter, const QRectF& target,
                                         double pixelScale) const {
    return barcode_.draw(painter, target, pixelScale);
}

void Barcod::changed() {
    const std::optional<AppError> now = barcode_.check();
    // Taken before error_ is overwritten. Only having an error or not counts: going from "no data"
    // to "digits only" changes the tip but emits nothing.
    const bool flipped = now.has_value() != error_.has_value();
    error_ = now;
    setToolTip(error_ ? error_->description : QString());
    update();
    // Emitted last, so that a slot calling error() sees the new state.
    if (flipped)
        emit errorChanged();
}

void Barcod::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    barcode_.draw(painter, QRectF(rect()));
}

void Barcod::mouseDoubleClickEvent(QMouseEvent*) {
    emit dblClick();
}

void Barcod::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->modifiers(), TwipsPlacement::toTwips(event->position()));
}

void Barcod::mouseMoveEvent(QMouseEvent* event) {
    // A move reports the set of buttons held down, since Qt gives no single causing button for it.
    emit mouseMove(event->buttons(), event->modifiers(),
                   TwipsPlacement::toTwips(event->position()));
}

void Barcod::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), TwipsPlacement::toTwips(event->position()));
}

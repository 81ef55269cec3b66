/*
 * Paints the outline and the filled square laid over a picture, each from its own rect.
 */
#include "photo/Shapes.h"

#include <QPainter>

OutlineShape::OutlineShape(QColor colour, int lineWidth, QWidget* parent)
    : QWidget(parent), colour_(colour), lineWidth_(lineWidth) {}

void OutlineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, lineWidth_));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its line, so half its width goes inside: a width of 3 insets by 1.5.
    const double inset = lineWidth_ / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

SquareShape::SquareShape(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

void SquareShape::setGhost(bool ghost) {
    ghost_ = ghost;
    update();
}

void SquareShape::paintEvent(QPaintEvent*) {
    if (!ghost_)
        QPainter(this).fillRect(rect(), colour_);
}

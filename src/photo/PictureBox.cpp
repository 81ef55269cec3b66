/*
 * Paints one image stretched over the widget, and renders the same view into an image for callers
 * that need the shown pixels but not the child widgets.
 */
#include "photo/PictureBox.h"

#include <QPainter>

#include "platform/Imaging.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

QImage PictureBox::drawn() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(backgroundRole()));
    QPainter painter(&image);
    Imaging::drawStretched(painter, QRectF(QPointF(0, 0), QSizeF(size())), picture_);
    return image;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Imaging::drawStretched(painter, QRectF(rect()), picture_);
}

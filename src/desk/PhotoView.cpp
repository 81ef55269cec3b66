/*
 * Shows one picture stretched over the whole widget and reports left clicks; a new picture appears
 * at the next repaint.
 */
#include "desk/PhotoView.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/Imaging.h"

PhotoView::PhotoView(QWidget* parent) : QWidget(parent) {}

void PhotoView::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PhotoView::clear() {
    setPicture({});
}

void PhotoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Imaging::drawStretched(painter, QRectF(rect()), picture_);
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the widget does not count, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

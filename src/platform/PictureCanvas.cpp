/*
 * Keeps one picture, paints it over the whole widget and turns Qt's mouse events into the signals
 * click, dblClick and mouseMove. Changing or dropping the picture only schedules a repaint; with a
 * null picture just the background shows.
 */
#include "platform/PictureCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/Imaging.h"

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent), placement_(this) {
    setAutoFillBackground(true);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

std::optional<AppError> PictureCanvas::showPicture(const QString& path) {
    AppError error;
    const QImage loaded = Imaging::read(path, &error);
    if (loaded.isNull()) {
        // Both cases get the control's single number; the other fields of the error stay as read.
        if (error.number == AppError::FileNotFound || error.number == AppError::PathNotFound)
            error.number = FileNotFound;
        return error;
    }
    setPicture(loaded);
    return std::nullopt;
}

void PictureCanvas::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureCanvas::dropPicture() {
    picture_ = QImage();
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    Imaging::drawStretched(painter, QRectF(rect()), picture_);
}

void PictureCanvas::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a left press and release on the canvas itself.
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit click();
    pressed_ = false;
}

void PictureCanvas::mouseDoubleClickEvent(QMouseEvent*) {
    // Qt sends another release after a double click. Clearing the flag keeps that release from
    // emitting a second click.
    pressed_ = false;
    emit dblClick();
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->buttons(), event->modifiers(),
                   TwipsPlacement::toTwips(event->position()));
}

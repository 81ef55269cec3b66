#pragma once

#include <QWidget>

#include <optional>

#include "platform/AppError.h"
#include "platform/Barcode.h"
#include "platform/TwipsPlacement.h"

// The barcode control on the card canvas: it shows its barcode filling its whole area and
// redraws at every change of a setting. Its place is kept in twips; mouse positions are
// reported in twips relative to the control.
class Barcod : public QWidget {
    Q_OBJECT
  public:
    explicit Barcod(QWidget* parent = nullptr);

    const Barcode& barcode() const { return barcode_; }
    void setSymbology(int number);
    void setDot(double dot);
    void setDirection(double direction);
    void setData(const QString& data);
    void setBackColor(qint32 colour);

    TwipsPlacement& placement() { return placement_; }
    const TwipsPlacement& placement() const { return placement_; }

    // Why the barcode cannot be made from the current settings; the control then shows
    // only its back colour and this text as its tip.
    const std::optional<AppError>& error() const { return error_; }

    // Draws the barcode into a target: the drawing of the printing road.
    std::optional<AppError> drawInto(QPainter& painter, const QRectF& target,
                                     double pixelScale = 1.0) const;

  signals:
    void dblClick();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF twips);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPointF twips);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF twips);
    // The settings went from a barcode that can be made to one that cannot, or back.
    void errorChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void changed();

    Barcode barcode_;
    TwipsPlacement placement_;
    std::optional<AppError> error_;
};

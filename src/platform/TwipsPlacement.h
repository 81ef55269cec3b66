#pragma once

#include <QPointF>
#include <QRectF>

class QWidget;

// A control's place in twips, kept in single precision as the designer sets it, and put on
// its widget in whole pixels (15 twips each).
class TwipsPlacement {
  public:
    explicit TwipsPlacement(QWidget* widget) : widget_(widget) {}

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    QRectF rect() const { return QRectF(left_, top_, width_, height_); }
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void setRect(const QRectF& twips);

    // A widget position in pixels as twips.
    static QPointF toTwips(const QPointF& pixels);

  private:
    void apply();

    QWidget* widget_;
    float left_ = 0;
    float top_ = 0;
    float width_ = 0;
    float height_ = 0;
};

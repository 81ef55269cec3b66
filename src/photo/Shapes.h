#pragma once

#include <QColor>
#include <QWidget>

// The marks the photo windows lay over a picture; the mouse goes through to the picture
// unless a window takes it itself.

// A rectangle outline drawn inside the widget.
class OutlineShape : public QWidget {
  public:
    OutlineShape(QColor colour, int lineWidth, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    int lineWidth_;
};

// A filled square. A ghost stops showing but stays in place, so that a drag that started on
// it goes on reaching it.
class SquareShape : public QWidget {
  public:
    SquareShape(QColor colour, QWidget* parent);
    void setGhost(bool ghost);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    bool ghost_ = false;
};

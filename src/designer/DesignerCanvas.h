#pragma once

#include <QWidget>

#include <optional>

#include "designer/DesignerHandling.h"

// The card canvas of the designer window: it paints the slots (background, pictures, photo,
// barcode, texts, handles) and turns mouse events into the handling model's events. The
// object or handle that takes a button press keeps the mouse until every button is up.
class DesignerCanvas : public QWidget {
    Q_OBJECT
  public:
    DesignerCanvas(DesignerSlots& objects, DesignerHandling& handling, QWidget* parent = nullptr);

    // Takes the canvas size from the slots and paints anew.
    void refresh();

    // What lies under a point in twips: a handle, an object or the empty canvas.
    struct Target {
        enum class Kind { Canvas, Object, Handle };
        Kind kind = Kind::Canvas;
        DesignerObject object;
        int handle = -1;
    };
    Target targetAt(QPointF twips) const;

  signals:
    // A double-click on an object (its selected name) or on the empty canvas ("BackGround").
    void doubleClicked(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QPointF originOf(const Target& target) const;
    void afterEvent();

    DesignerSlots& objects_;
    DesignerHandling& handling_;
    std::optional<Target> capture_;
    bool canvasPressed_ = false;
};

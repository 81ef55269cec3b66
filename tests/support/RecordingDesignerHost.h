#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

#include "designer/DesignerHandling.h"
#include "designer/DesignerHost.h"

class DesignerCanvas;

// A designer window for the parts that work on its objects: it holds the slots, records the
// calls it gets, sizes its canvas by a direction as the designer does and shows the slots on
// the designer's own canvas.
class RecordingDesignerHost : public DesignerHost {
  public:
    RecordingDesignerHost();
    ~RecordingDesignerHost() override;

    DesignerSlots& designerSlots() override { return slots_; }
    QString selectedObject() const override { return handling_.SelObj(); }
    void jum(const QString& name) override { jumCalls << name; }
    void objectsChanged() override;
    void applyDirection(const QString& direction) override;
    void setBackSideItemVisible(bool visible) override { backSideItemVisible = visible; }
    QWidget* designerWindow() override { return &window_; }

    void select(const QString& name) { handling_.select(name); }
    // The canvas as it shows now, in pixels.
    QImage canvasImage();

    QStringList jumCalls;
    int changes = 0;
    QStringList directions;                   // every direction applied
    std::optional<bool> backSideItemVisible;  // nothing until it is set

  private:
    DesignerSlots slots_;
    DesignerHandling handling_{slots_};
    QWidget window_;
    DesignerCanvas* canvas_ = nullptr;
};

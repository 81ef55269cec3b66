#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "designer/DesignerHost.h"

// A designer window without a window, for the parts that work on its objects: it keeps the
// objects, sizes its canvas by a direction as the designer does and records what it was told.
class FakeDesignerHost : public DesignerHost {
  public:
    DesignerSlots& designerSlots() override { return objects; }
    QString selectedObject() const override { return selected; }
    void jum(const QString& name) override { handlesAround << name; }
    void objectsChanged() override { ++changes; }
    void applyDirection(const QString& direction) override;
    void setBackSideItemVisible(bool visible) override { backSideItemVisible = visible; }
    QWidget* designerWindow() override { return &window; }

    DesignerSlots objects;
    QString selected;
    QStringList handlesAround;
    QStringList directions;  // every direction applied
    std::optional<bool> backSideItemVisible;
    int changes = 0;
    QWidget window;
};

#pragma once

#include <QString>

#include "designer/DesignerSlots.h"

class QWidget;

// What the designer window offers to the parts that work on its objects: the property
// dialogs, the layout loaders and the test print.
class DesignerHost {
  public:
    virtual ~DesignerHost() = default;

    virtual DesignerSlots& designerSlots() = 0;
    // SelObj: the name of the selected object, "" when none.
    virtual QString selectedObject() const = 0;
    // Places the eight handles around the named object (neither shows nor hides them).
    virtual void jum(const QString& name) = 0;
    // The slots changed: the canvas shows them anew.
    virtual void objectsChanged() = 0;
    // Canvas and window size by a direction: "가로", "세로"; any other value changes nothing.
    virtual void applyDirection(const QString& direction) = 0;
    // The side-switch menu item.
    virtual void setBackSideItemVisible(bool visible) = 0;
    // The window itself, beside which the property dialogs place themselves.
    virtual QWidget* designerWindow() = 0;
};

#pragma once

#include <QString>

#include <functional>

class DesignerHost;

// The designer window's calls into the parts built around it. The window calls each when it
// is set.
struct DesignerSeams {
    // A double-click: opens the property dialog of the named object ("LABEL"n, "IMAGE"n,
    // "Photo" or "PHOTO", "BARCOD1", or "BackGround" for the empty canvas), modal.
    std::function<void(DesignerHost& host, const QString& name)> openPropertyDialog;
    // Reads the file at DesignFilePath into the window (the side switch).
    std::function<void(DesignerHost& host)> designLoad;
    // The test print of the side just saved.
    std::function<void(DesignerHost& host)> cardPrint;
};

DesignerSeams& designerSeams();

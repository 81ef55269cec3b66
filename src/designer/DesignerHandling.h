#pragma once

#include <QPointF>
#include <QString>
#include <Qt>

#include <array>

#include "designer/DesignerSlots.h"

// One object on the designer's canvas, as a name designates it.
struct DesignerObject {
    // The barcode's name, the photo's after a mouse-down on it, and the empty canvas's when
    // its dialog is opened.
    static inline const QString BarcodeName = QStringLiteral("BARCOD1");
    static inline const QString PhotoName = QStringLiteral("Photo");
    static inline const QString BackgroundName = QStringLiteral("BackGround");

    enum class Kind { None, Text, Picture, Photo, Barcode };
    Kind kind = Kind::None;
    int index = 0;  // slot of a text (0 to 29) or a picture (0 to 9)

    // "LABEL"n and "IMAGE"n by their first five letters in any case, "PHOTO" in any case,
    // exactly "BARCOD1"; every other name, "" included, designates nothing.
    static DesignerObject byName(const QString& name);
    static DesignerObject text(int index) { return {Kind::Text, index}; }
    static DesignerObject picture(int index) { return {Kind::Picture, index}; }
    static DesignerObject photo() { return {Kind::Photo, 0}; }
    static DesignerObject barcode() { return {Kind::Barcode, 0}; }

    bool isNone() const { return kind == Kind::None; }
    // The name a mouse-down on the object selects it by ("Photo" for the photo).
    QString selectionName() const;
    // The object's place and size in `objects`; nullptr for no object.
    TwipsBox* boxIn(DesignerSlots& objects) const;
    const TwipsBox* boxIn(const DesignerSlots& objects) const;
    // Whether the object is on the canvas and takes mouse input.
    bool takesInput(const DesignerSlots& objects) const;

    bool operator==(const DesignerObject&) const = default;
};

// The window's one cursor while objects are handled.
enum class DesignerCursor { Arrow, SizeAll, SizeNwSe, SizeNeSw, SizeNS, SizeWE };

// Selection, the eight handles, dragging, resizing and nudging of the designer's objects.
// Positions are twips; mouse positions are relative to the object or handle under the
// mouse (or the one that holds the mouse while a button is down).
class DesignerHandling {
  public:
    static constexpr float HandleSize = 75;
    static constexpr int HandleCount = 8;

    explicit DesignerHandling(DesignerSlots& objects) : objects_(objects) {}

    // SelObj: the selected object's name, "" when none.
    const QString& SelObj() const { return SelObj_; }
    void select(const QString& name) { SelObj_ = name; }
    bool handlesShown() const { return handlesShown_; }
    void hideHandles() { handlesShown_ = false; }
    // Top-left corner of handle i.
    QPointF handle(int i) const { return handles_[i]; }
    DesignerCursor cursor() const { return cursor_; }
    int ResizeMode() const { return ResizeMode_; }
    QPointF pressPoint() const { return {PressX_, PressY_}; }
    // The cursor handle i shows while it can resize.
    static DesignerCursor handleCursor(int i);

    // Places the handles around the named object; no object, no change.
    void jum(const QString& name);
    // Moves the selected object and re-places the handles.
    void Move_Obj(qint16 dx, qint16 dy);
    // An arrow key with no modifier, Ctrl only or Alt only; whether it moved anything.
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);

    void objectMouseDown(DesignerObject object, QPointF at);
    void objectMouseMove(DesignerObject object, Qt::MouseButtons buttons, QPointF at);
    void objectMouseUp() { cursor_ = DesignerCursor::Arrow; }
    void handleMouseDown(int i, QPointF at);
    void handleMouseMove(int i, Qt::MouseButtons buttons, QPointF at);
    void handleMouseUp() { ResizeMode_ = 0; }
    void canvasClick();
    void canvasMouseMove() { cursor_ = DesignerCursor::Arrow; }

    // A side was loaded into the window: nothing is selected, the handles are hidden.
    void reset();

  private:
    struct Offset {
        qint16 dx;
        qint16 dy;
    };
    Offset offsetFromPress(QPointF at) const;
    // False when the object refused an update (the handles then stay where they were).
    bool resizeStep(TwipsBox& box, Offset offset) const;

    DesignerSlots& objects_;
    QString SelObj_;
    bool handlesShown_ = false;
    std::array<QPointF, HandleCount> handles_{};
    float PressX_ = 0;
    float PressY_ = 0;
    int ResizeMode_ = 0;
    DesignerCursor cursor_ = DesignerCursor::Arrow;
};

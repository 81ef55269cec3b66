/*
 * Resolves object names to slots and turns mouse and key input into changes of the boxes in the
 * shared slots. The selection is kept as a name and looked up at each use, so a name that
 * designates nothing makes nudging and resizing do nothing. A mouse-down stores the press point,
 * later moves are measured from it, and jum() puts the handles around the changed box. Resizing
 * needs handleMouseDown() first, because it sets the mode that picks the row of updates in
 * resizeStep().
 */
#include "designer/DesignerHandling.h"

#include "cardform/NumberForms.h"

DesignerObject DesignerObject::byName(const QString& name) {
    if (name == BarcodeName)
        return barcode();
    // Only the first five letters decide, so whatever follows "PHOTO" is ignored.
    const QString prefix = name.left(5).toUpper();
    if (prefix == QLatin1String("PHOTO"))
        return photo();
    const bool isText = prefix == QLatin1String("LABEL");
    if (!isText && prefix != QLatin1String("IMAGE"))
        return {};
    bool ok = false;
    // Names count from 1 and slots from 0: "label7" gives slot 6. "LABEL0", "LABEL31" and a bare
    // "LABEL" designate nothing, which keeps the index within the slot arrays.
    const int n = name.mid(5).toInt(&ok);
    const int count = isText ? CardSide::TextSlots : CardSide::PictureSlots;
    if (!ok || n < 1 || n > count)
        return {};
    return isText ? text(n - 1) : picture(n - 1);
}

// The inverse of byName(): text slot 6 becomes "LABEL7", which leads back to slot 6.
QString DesignerObject::selectionName() const {
    switch (kind) {
        case Kind::Text:
            return QStringLiteral("LABEL%1").arg(index + 1);
        case Kind::Picture:
            return QStringLiteral("IMAGE%1").arg(index + 1);
        case Kind::Photo:
            return PhotoName;
        case Kind::Barcode:
            return BarcodeName;
        case Kind::None:
            break;
    }
    return {};
}

TwipsBox* DesignerObject::boxIn(DesignerSlots& objects) const {
    // Casting const away is sound because the caller's objects are not const; the lookup itself is
    // written once, below.
    return const_cast<TwipsBox*>(boxIn(std::as_const(objects)));
}

// The index is used unchecked, so it must lie within the slot array; byName() ensures that for
// names.
const TwipsBox* DesignerObject::boxIn(const DesignerSlots& objects) const {
    switch (kind) {
        case Kind::Text:
            return &objects.Label[index].text.box;
        case Kind::Picture:
            return &objects.ImgDT[index].picture.box;
        case Kind::Photo:
            return &objects.Photo.box;
        case Kind::Barcode:
            return &objects.Barcod1.barcode.box;
        case Kind::None:
            break;
    }
    return nullptr;
}

bool DesignerObject::takesInput(const DesignerSlots& objects) const {
    switch (kind) {
        case Kind::Text:
            return objects.Label[index].visible && objects.Label[index].enabled;
        case Kind::Picture:
            return objects.ImgDT[index].visible && objects.ImgDT[index].enabled;
        case Kind::Photo:
            return objects.Photo.visible && objects.Photo.enabled;
        case Kind::Barcode:
            return objects.Barcod1.visible && objects.Barcod1.enabled;
        case Kind::None:
            break;
    }
    return false;
}

// Handles are numbered top left, left middle, bottom left, top middle, bottom middle, top right,
// right middle, bottom right. This table, the places in jum() and the modes in resizeStep() share
// that order and must change together.
DesignerCursor DesignerHandling::handleCursor(int i) {
    static constexpr std::array<DesignerCursor, HandleCount> cursors{
        DesignerCursor::SizeNwSe, DesignerCursor::SizeWE,  DesignerCursor::SizeNeSw,
        DesignerCursor::SizeNS,   DesignerCursor::SizeNS,  DesignerCursor::SizeNeSw,
        DesignerCursor::SizeWE,   DesignerCursor::SizeNwSe};
    return cursors[i];
}

void DesignerHandling::jum(const QString& name) {
    const TwipsBox* box = DesignerObject::byName(name).boxIn(objects_);
    if (!box)
        return;
    // A box at 0,0 of 1200 by 200 puts handle 0 at -105,-105, handle 4 at 550,200 and handle 7 at
    // 1200,200. With handles 75 wide, the 105 leaves a gap of 30.
    const double l = box->left;
    const double t = box->top;
    const double w = box->width;
    const double h = box->height;
    // The left and top handles keep a gap from the object; the others touch its edges.
    const std::array<QPointF, HandleCount> places{
        QPointF(l - 105, t - 105),      QPointF(l - 105, t + h / 2 - 50),
        QPointF(l - 105, t + h),        QPointF(l + w / 2 - 50, t - 105),
        QPointF(l + w / 2 - 50, t + h), QPointF(l + w, t - 105),
        QPointF(l + w, t + h / 2 - 50), QPointF(l + w, t + h)};
    for (int i = 0; i < HandleCount; ++i)
        handles_[i] = QPointF(float(places[i].x()), float(places[i].y()));
}

void DesignerHandling::Move_Obj(qint16 dx, qint16 dy) {
    TwipsBox* box = DesignerObject::byName(SelObj_).boxIn(objects_);
    if (!box)
        return;
    box->left += dx;
    box->top += dy;
    jum(SelObj_);
}

bool DesignerHandling::keyDown(int key, Qt::KeyboardModifiers modifiers) {
    int step = 0;
    // Other modifier bits, such as the keypad flag some platforms set on arrow keys, are masked
    // out. Shift, or two of these keys together, moves nothing.
    switch (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        case Qt::NoModifier:
            step = 10;
            break;
        case Qt::ControlModifier:
            step = 50;
            break;
        case Qt::AltModifier:
            step = 20;
            break;
        default:
            return false;
    }
    qint16 dx = 0;
    qint16 dy = 0;
    switch (key) {
        case Qt::Key_Left:
            dx = qint16(-step);
            break;
        case Qt::Key_Up:
            dy = qint16(-step);
            break;
        case Qt::Key_Right:
            dx = qint16(step);
            break;
        case Qt::Key_Down:
            dy = qint16(step);
            break;
        default:
            return false;
    }
    // Checked before moving so that true means an object really moved.
    if (DesignerObject::byName(SelObj_).isNone())
        return false;
    Move_Obj(dx, dy);
    return true;
}

void DesignerHandling::objectMouseDown(DesignerObject object, QPointF at) {
    if (object.isNone())
        return;
    // Any button selects, while objectMouseMove() drags with the left one alone.
    SelObj_ = object.selectionName();
    PressX_ = float(at.x());
    PressY_ = float(at.y());
    handlesShown_ = true;
    jum(SelObj_);
    cursor_ = DesignerCursor::SizeAll;
}

void DesignerHandling::objectMouseMove(DesignerObject object, Qt::MouseButtons buttons,
                                       QPointF at) {
    // Hovering, or holding any other set of buttons, ends with the arrow.
    cursor_ = DesignerCursor::Arrow;
    // The position is relative to the object's present corner. Pressed at 620 on an object at 500,
    // the press point is 120; the mouse at 650 gives 150, so the offset is 30 and the object moves
    // to 530, where the same mouse position reads 120 again. Each move therefore adds only what is
    // new.
    const Offset offset = offsetFromPress(at);
    if ((buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != Qt::LeftButton)
        return;
    TwipsBox* box = object.boxIn(objects_);
    if (!box)
        return;
    cursor_ = DesignerCursor::SizeAll;
    // The object follows the mouse, so the press point stays under it.
    box->left += offset.dx;
    box->top += offset.dy;
    jum(SelObj_);
}

void DesignerHandling::handleMouseDown(int i, QPointF at) {
    PressX_ = float(at.x());
    PressY_ = float(at.y());
    // Stored one above the handle's index, so that 0 can mean no resize is under way.
    ResizeMode_ = i + 1;
}

void DesignerHandling::handleMouseMove(int i, Qt::MouseButtons buttons, QPointF at) {
    cursor_ = DesignerCursor::Arrow;
    // Handles move with the edge they resize, so this offset too is only the part not yet applied.
    const Offset offset = offsetFromPress(at);
    TwipsBox* box = DesignerObject::byName(SelObj_).boxIn(objects_);
    if (!box || !handlesShown_)
        return;
    cursor_ = handleCursor(i);
    if ((buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != Qt::LeftButton)
        return;
    // After a double-click on a handle the left button can be down with no mode set, as the first
    // release cleared it and the second press sets none.
    if (ResizeMode_ == 0)
        return;
    if (resizeStep(*box, offset))
        jum(SelObj_);
}

void DesignerHandling::canvasClick() {
    handlesShown_ = false;
    SelObj_.clear();
}

// The press point and handle places are left alone; the next mouse-down on an object sets both
// anew.
void DesignerHandling::reset() {
    SelObj_.clear();
    handlesShown_ = false;
    ResizeMode_ = 0;
    cursor_ = DesignerCursor::Arrow;
}

// Boxes move by whole twips; any fraction dropped here is still in the next position measured from
// the same press point, so it does not build up.
DesignerHandling::Offset DesignerHandling::offsetFromPress(QPointF at) const {
    return {NumberForms::whole16Saturated(at.x() - PressX_),
            NumberForms::whole16Saturated(at.y() - PressY_)};
}

bool DesignerHandling::resizeStep(TwipsBox& box, Offset offset) const {
    // Each mode's updates in order; a width or height below zero is refused and ends the
    // step, the updates before it staying applied.
    enum class Edge { Left, Top, Width, Height };
    struct Update {
        Edge edge;
        int sign;  // +1 adds the offset, -1 takes it away
    };
    using Steps = std::array<Update, 4>;
    // A sign of 0 marks the end of a row that has fewer than four updates.
    static constexpr Update none{Edge::Left, 0};
    // Sizes come before the positions that depend on them, which keeps the opposite edge still. In
    // the first row, left 100 and width 1000 with dx 30 become width 970 and left 130: the right
    // edge stays at 1100. With dx 1200 the width would be -200, so the step ends before left
    // moves.
    static constexpr std::array<Steps, HandleCount> modes{{
        {{{Edge::Width, -1}, {Edge::Left, +1}, {Edge::Height, -1}, {Edge::Top, +1}}},
        {{{Edge::Width, -1}, {Edge::Left, +1}, none, none}},
        {{{Edge::Width, -1}, {Edge::Left, +1}, {Edge::Height, +1}, none}},
        {{{Edge::Height, -1}, {Edge::Top, +1}, none, none}},
        {{{Edge::Height, +1}, none, none, none}},
        {{{Edge::Height, -1}, {Edge::Top, +1}, {Edge::Width, +1}, none}},
        {{{Edge::Width, +1}, none, none, none}},
        {{{Edge::Width, +1}, {Edge::Height, +1}, none, none}},
    }};
    // The mode must be 1 to 8 here; handleMouseMove() returns earlier when it is 0.
    for (const Update& update : modes[ResizeMode_ - 1]) {
        if (update.sign == 0)
            break;
        switch (update.edge) {
            case Edge::Left:
                box.left += update.sign * offset.dx;
                break;
            case Edge::Top:
                box.top += update.sign * offset.dy;
                break;
            case Edge::Width: {
                // Worked out in a local first, so a refused width leaves the box's own unchanged.
                // Exactly zero is accepted.
                const float width = box.width + float(update.sign * offset.dx);
                if (width < 0)
                    return false;
                box.width = width;
                break;
            }
            case Edge::Height: {
                const float height = box.height + float(update.sign * offset.dy);
                if (height < 0)
                    return false;
                box.height = height;
                break;
            }
        }
    }
    return true;
}

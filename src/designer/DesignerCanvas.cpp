/*
 * Draws the designer's slots and routes the mouse to the handling model. A press or move is
 * converted to twips, given a target (the captured one, or else the topmost hit) and passed on
 * relative to that target's top-left corner; afterEvent then takes over the model's cursor and
 * repaints. Slots and handling are held by reference, so a change made elsewhere shows at the next
 * repaint. Painting and hit testing list the objects in opposite orders, and a change to one needs
 * the same change in the other.
 */
#include "designer/DesignerCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "cardform/CardPainter.h"
#include "platform/Twips.h"

namespace {

// The buttons that count for a capture. Others, such as side buttons, are masked out, so holding
// only those is the same as holding none.
constexpr Qt::MouseButtons kButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

// Mouse positions in twips.
QPointF twipsAt(const QMouseEvent* event) {
    return Twips::fromDevice(event->position(), Twips::ScreenDpi);
}

// The left and top edges belong to the box, the right and bottom ones do not: left 100 and width
// 50 take 100 up to just below 150. A box of zero width or height is never hit.
bool contains(const TwipsBox& box, QPointF twips) {
    return twips.x() >= box.left && twips.x() < box.left + box.width && twips.y() >= box.top &&
           twips.y() < box.top + box.height;
}

Qt::CursorShape shapeOf(DesignerCursor cursor) {
    switch (cursor) {
        case DesignerCursor::SizeAll:
            return Qt::SizeAllCursor;
        case DesignerCursor::SizeNwSe:
            return Qt::SizeFDiagCursor;
        case DesignerCursor::SizeNeSw:
            return Qt::SizeBDiagCursor;
        case DesignerCursor::SizeNS:
            return Qt::SizeVerCursor;
        case DesignerCursor::SizeWE:
            return Qt::SizeHorCursor;
        case DesignerCursor::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

DesignerCanvas::DesignerCanvas(DesignerSlots& objects, DesignerHandling& handling, QWidget* parent)
    : QWidget(parent), objects_(objects), handling_(handling) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    refresh();
}

void DesignerCanvas::refresh() {
    setFixedSize(int(std::lround(Twips::toDevice(objects_.canvas.width, Twips::ScreenDpi))),
                 int(std::lround(Twips::toDevice(objects_.canvas.height, Twips::ScreenDpi))));
    update();
}

DesignerCanvas::Target DesignerCanvas::targetAt(QPointF twips) const {
    if (handling_.handlesShown()) {
        // Counts down because the handles are painted upwards from 0: where they overlap around a
        // small object, the one drawn on top wins.
        for (int i = DesignerHandling::HandleCount - 1; i >= 0; --i) {
            const QPointF corner = handling_.handle(i);
            const TwipsBox box{float(corner.x()), float(corner.y()), DesignerHandling::HandleSize,
                               DesignerHandling::HandleSize};
            if (contains(box, twips))
                return {Target::Kind::Handle, {}, i};
        }
    }
    // The reverse of the painting order: texts lie on top.
    QList<DesignerObject> order;
    for (int i = int(objects_.Label.size()) - 1; i >= 0; --i)
        order << DesignerObject::text(i);
    order << DesignerObject::barcode() << DesignerObject::photo();
    for (int i = int(objects_.ImgDT.size()) - 1; i >= 0; --i)
        order << DesignerObject::picture(i);
    for (const DesignerObject& object : order) {
        if (object.takesInput(objects_) && contains(*object.boxIn(objects_), twips))
            return {Target::Kind::Object, object, -1};
    }
    return {};
}

// Reads the corner as it is now, not as it was at the press. While an object is dragged, the
// relative position is therefore measured from where the last move left it. The canvas gives 0,0,
// which keeps its positions unchanged.
QPointF DesignerCanvas::originOf(const Target& target) const {
    switch (target.kind) {
        case Target::Kind::Handle:
            return handling_.handle(target.handle);
        case Target::Kind::Object: {
            const TwipsBox* box = target.object.boxIn(objects_);
            return {box->left, box->top};
        }
        case Target::Kind::Canvas:
            break;
    }
    return {0, 0};
}

void DesignerCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    CardPainter card(painter, Twips::ScreenDpi, CardPainter::Mode::Screen, palette());
    const CanvasSlot& canvas = objects_.canvas;
    if (!canvas.image.isNull())
        card.paintBackground(canvas.image, QSizeF(canvas.width, canvas.height));
    for (const PictureSlot& slot : objects_.ImgDT) {
        if (slot.visible)
            card.paintPicture(slot.picture, slot.image);
    }
    if (objects_.Photo.visible)
        card.paintPhoto(objects_.Photo.box, objects_.Photo.image);
    if (objects_.Barcod1.visible) {
        const CardBarcode& barcode = objects_.Barcod1.barcode;
        card.paintBarcode(barcode, barcode.sample, barcode.box);
    }
    for (const TextSlot& slot : objects_.Label) {
        if (slot.visible)
            card.paintText(slot.text, slot.text.caption, {slot.transparent, slot.border});
    }
    // The card's edge: a white card stands on a white window.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height; without the
    // -1 the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (handling_.handlesShown()) {
        for (int i = 0; i < DesignerHandling::HandleCount; ++i) {
            const QPointF corner = handling_.handle(i);
            painter.fillRect(
                card.toDevice({float(corner.x()), float(corner.y()), DesignerHandling::HandleSize,
                               DesignerHandling::HandleSize}),
                QColor(0, 0, 192));
        }
    }
}

void DesignerCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = twipsAt(event);
    // A press with no other button held starts afresh: the release that ended the last
    // capture may have gone to a dialog opened meanwhile.
    if (!capture_ || (event->buttons() & kButtons) == event->button()) {
        // buttons() already includes the button just pressed, so equality means it is the only one
        // down. A right press during a left drag keeps the dragged object as target, wherever the
        // mouse is.
        capture_ = targetAt(at);
        canvasPressed_ = false;
    }
    const QPointF relative = at - originOf(*capture_);
    switch (capture_->kind) {
        case Target::Kind::Object:
            handling_.objectMouseDown(capture_->object, relative);
            break;
        case Target::Kind::Handle:
            handling_.handleMouseDown(capture_->handle, relative);
            break;
        case Target::Kind::Canvas:
            // Stays set once the left button has gone down in this capture: left then right still
            // leaves it true, so the later left release can count as a click.
            canvasPressed_ = canvasPressed_ || event->button() == Qt::LeftButton;
            break;
    }
    afterEvent();
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = twipsAt(event);
    const Qt::MouseButtons buttons = event->buttons() & kButtons;
    // Without a button this is plain hovering. Dropping a capture whose release never arrived lets
    // the target follow the mouse again.
    if (!buttons)
        capture_.reset();
    const Target target = capture_ ? *capture_ : targetAt(at);
    const QPointF relative = at - originOf(target);
    switch (target.kind) {
        case Target::Kind::Object:
            handling_.objectMouseMove(target.object, buttons, relative);
            break;
        case Target::Kind::Handle:
            handling_.handleMouseMove(target.handle, buttons, relative);
            break;
        case Target::Kind::Canvas:
            handling_.canvasMouseMove();
            break;
    }
    afterEvent();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = twipsAt(event);
    const Target target = capture_ ? *capture_ : targetAt(at);
    switch (target.kind) {
        case Target::Kind::Object:
            handling_.objectMouseUp();
            break;
        case Target::Kind::Handle:
            handling_.handleMouseUp();
            break;
        case Target::Kind::Canvas:
            // A click is a left press and release on the canvas itself.
            if (event->button() == Qt::LeftButton && canvasPressed_ &&
                rect().contains(event->position().toPoint()))
                handling_.canvasClick();
            if (event->button() == Qt::LeftButton)
                canvasPressed_ = false;
            break;
    }
    // On a release, buttons() no longer includes the released button, so the capture ends with the
    // last one up; until then the others keep reporting to the same target.
    if (!(event->buttons() & kButtons))
        capture_.reset();
    afterEvent();
}

void DesignerCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the left button double-clicks; another button's second press is a press.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // The second press of a double-click is no mouse-down of its own.
    const Target target = targetAt(twipsAt(event));
    // Captured although the model gets no mouse-down, so that moves before the release stay with
    // this target. Clearing canvasPressed_ keeps the second release from counting as another
    // canvas click.
    capture_ = target;
    canvasPressed_ = false;
    switch (target.kind) {
        case Target::Kind::Object:
            // Sends the name selected by the double-click's first press, not one worked out from
            // the target.
            emit doubleClicked(handling_.SelObj());
            break;
        case Target::Kind::Canvas:
            emit doubleClicked(DesignerObject::BackgroundName);
            break;
        case Target::Kind::Handle:
            break;
    }
}

void DesignerCanvas::afterEvent() {
    setCursor(shapeOf(handling_.cursor()));
    update();
}

#include "designer/DesignerCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "platform/Barcode.h"
#include "platform/Imaging.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"
#include "platform/TwipsPlacement.h"

namespace {

constexpr Qt::MouseButtons kButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

QRectF pixelsOf(const TwipsBox& box) {
    return {box.left / Twips::PerPixel, box.top / Twips::PerPixel, box.width / Twips::PerPixel,
            box.height / Twips::PerPixel};
}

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

Qt::Alignment alignmentOf(int alignment) {
    switch (alignment) {
        case 1:
            return Qt::AlignRight;
        case 2:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

void paintText(QPainter& painter, const TextSlot& slot, const QPalette& palette) {
    const CardText& text = slot.text;
    const QRectF area = pixelsOf(text.box);
    painter.save();
    painter.setClipRect(area);
    if (!slot.transparent) {
        const QColor back = OleColor::toQColor(text.backColor, palette);
        if (back.isValid())
            painter.fillRect(area, back);
    }
    QFont font(text.fontName);
    font.setPointSizeF(text.fontSize > 0 ? text.fontSize : 9);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    painter.setFont(font);
    const QColor fore = OleColor::toQColor(text.foreColor, palette);
    painter.setPen(fore.isValid() ? fore : palette.color(QPalette::WindowText));
    painter.drawText(area, int(alignmentOf(text.align) | Qt::AlignTop | Qt::TextWordWrap),
                     text.caption);
    if (slot.border) {
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void paintBarcode(QPainter& painter, const CardBarcode& bar) {
    Barcode barcode;
    barcode.setSymbology(bar.symbology);
    barcode.setDot(bar.dot);
    barcode.setDirection(bar.direction);
    barcode.setData(bar.sample);
    barcode.setBackColor(bar.backColor);
    painter.save();
    const QRectF area = pixelsOf(bar.box);
    painter.setClipRect(area);
    barcode.draw(painter, area);
    painter.restore();
}

}  // namespace

DesignerCanvas::DesignerCanvas(DesignerSlots& objects, DesignerHandling& handling, QWidget* parent)
    : QWidget(parent), objects_(objects), handling_(handling) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    refresh();
}

void DesignerCanvas::refresh() {
    setFixedSize(int(std::lround(objects_.canvas.width / Twips::PerPixel)),
                 int(std::lround(objects_.canvas.height / Twips::PerPixel)));
    update();
}

DesignerCanvas::Target DesignerCanvas::targetAt(QPointF twips) const {
    if (handling_.handlesShown()) {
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
    if (!objects_.canvas.image.isNull())
        Imaging::drawStretched(painter, QRectF(rect()), objects_.canvas.image);
    for (const PictureSlot& picture : objects_.ImgDT) {
        if (picture.visible && !picture.image.isNull())
            Imaging::drawStretched(painter, pixelsOf(picture.picture.box), picture.image);
    }
    if (objects_.Photo.visible && !objects_.Photo.image.isNull())
        Imaging::drawStretched(painter, pixelsOf(objects_.Photo.box), objects_.Photo.image);
    if (objects_.Barcod1.visible)
        paintBarcode(painter, objects_.Barcod1.barcode);
    for (const TextSlot& text : objects_.Label) {
        if (text.visible)
            paintText(painter, text, palette());
    }
    if (handling_.handlesShown()) {
        for (int i = 0; i < DesignerHandling::HandleCount; ++i) {
            const QPointF corner = handling_.handle(i);
            painter.fillRect(pixelsOf({float(corner.x()), float(corner.y()),
                                       DesignerHandling::HandleSize, DesignerHandling::HandleSize}),
                             QColor(0, 0, 192));
        }
    }
}

void DesignerCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = TwipsPlacement::toTwips(event->position());
    // A press with no other button held starts afresh: the release that ended the last
    // capture may have gone to a dialog opened meanwhile.
    if (!capture_ || (event->buttons() & kButtons) == event->button()) {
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
            canvasPressed_ = canvasPressed_ || event->button() == Qt::LeftButton;
            break;
    }
    afterEvent();
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = TwipsPlacement::toTwips(event->position());
    const Qt::MouseButtons buttons = event->buttons() & kButtons;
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
    const QPointF at = TwipsPlacement::toTwips(event->position());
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
    const Target target = targetAt(TwipsPlacement::toTwips(event->position()));
    capture_ = target;
    canvasPressed_ = false;
    switch (target.kind) {
        case Target::Kind::Object:
            emit doubleClicked(handling_.SelObj());
            break;
        case Target::Kind::Canvas:
            emit doubleClicked(QStringLiteral("BackGround"));
            break;
        case Target::Kind::Handle:
            break;
    }
}

void DesignerCanvas::afterEvent() {
    setCursor(shapeOf(handling_.cursor()));
    update();
}

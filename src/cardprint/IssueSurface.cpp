/*
 * Holds what a composed card side shows, and replays it for painting and for tooltips. The
 * composer fills the slots and calls composed() for the stacking order; paint() walks that order
 * forwards and toolTipAt() backwards, so the object painted last is the first one asked. An object
 * missing from `order` is neither painted nor hit, even when its slot is visible.
 */
#include "cardprint/IssueSurface.h"

#include <QRectF>

#include "cardform/CardPainter.h"

namespace {

QRectF rectOf(const CardBox& box) {
    return {box.left, box.top, box.width, box.height};
}

}  // namespace

void IssueSurface::clear() {
    // The assignment below resets every member, the card area's size included, so the size is
    // saved first and put back after it.
    const QSizeF size = PicBack.size;
    *this = IssueSurface{};
    PicBack.size = size;
}

// Removing first keeps an object from being painted twice: with the order photo, text 3, composing
// the photo again gives text 3, photo.
void IssueSurface::composed(const CardSlot& slot) {
    order.removeAll(slot);
    order.append(slot);
}

void IssueSurface::paint(CardPainter& card) const {
    card.paintBackground(PicBack.image, PicBack.size);
    using Object = CardSlot::Object;
    for (const CardSlot& slot : order) {
        switch (slot.object) {
            case Object::Photo:
                if (Photo.visible)
                    card.paintPhoto(Photo.box, Photo.image);
                break;
            case Object::Picture: {
                const SurfacePicture& picture = Image[slot.index];
                if (picture.visible)
                    card.paintPicture(picture.picture, picture.image);
                break;
            }
            case Object::Text: {
                const SurfaceText& text = Label[slot.index];
                if (text.visible)
                    card.paintText(text.text, text.shown, {text.transparent, false});
                break;
            }
            case Object::Barcode:
                if (Barcod1.visible)
                    card.paintBarcode(Barcod1.barcode, Barcod1.caption, Barcod1.barcode.box);
                break;
            // The background was painted before the loop, beneath everything, so its entry in the
            // order draws nothing.
            case Object::Background:
            case Object::None:
                break;
        }
    }
}

QString IssueSurface::toolTipAt(const QPointF& point) const {
    using Object = CardSlot::Object;
    for (auto slot = order.crbegin(); slot != order.crend(); ++slot) {
        switch (slot->object) {
            case Object::Photo:
                // The topmost object decides even without a tooltip: a photo over a text returns
                // the empty tip and does not let the text's tip through.
                if (Photo.visible && rectOf(Photo.box).contains(point))
                    return {};
                break;
            case Object::Picture: {
                const SurfacePicture& picture = Image[slot->index];
                if (picture.visible && rectOf(picture.picture.box).contains(point))
                    return picture.toolTip;
                break;
            }
            case Object::Text: {
                const SurfaceText& text = Label[slot->index];
                if (text.visible && rectOf(text.text.box).contains(point))
                    return text.toolTip;
                break;
            }
            case Object::Barcode:
                if (Barcod1.visible && rectOf(Barcod1.barcode.box).contains(point))
                    return {};
                break;
            case Object::Background:
            case Object::None:
                break;
        }
    }
    return PicBack.toolTip;
}

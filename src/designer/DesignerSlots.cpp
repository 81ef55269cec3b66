/*
 * Collects the side to save from the slots, with a presence test for each kind of object. Indexes
 * carry over, so a free slot leaves a gap.
 */
#include "designer/DesignerSlots.h"

#include "store/SharedState.h"

CardSide DesignerSlots::side(const LayoutHeader& header) const {
    CardSide side;
    side.head = CardFormHead::of(header);
    side.background = canvas.background;
    for (int i = 0; i < CardSide::PictureSlots; ++i) {
        if (!ImgDT[i].image.isNull())
            side.pictures[i] = ImgDT[i].picture;
    }
    for (int i = 0; i < CardSide::TextSlots; ++i) {
        if (!Label[i].text.caption.isEmpty())
            side.texts[i] = Label[i].text;
    }
    if (Barcod1.visible) {
        side.barcode = Barcod1.barcode;
        // The header's data goes into the copy; the slot's own barcode is unchanged.
        side.barcode->takeData(header);
    }
    if (!Photo.image.isNull())
        side.photo = Photo.box;
    return side;
}

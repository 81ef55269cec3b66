#include "designer/SlotsSide.h"

#include "designer/DesignerSlots.h"
#include "designer/NumberForms.h"
#include "store/SharedState.h"

namespace {

CardBox boxOf(const TwipsBox& box) {
    return {box.left, box.top, box.width, box.height};
}

}  // namespace

CardSide cardSideOf(const DesignerSlots& objects, const SharedState& state) {
    CardSide side;
    side.head = CardFormHead::fromShared(state);
    side.background = objects.canvas.path;
    for (int i = 0; i < CardSide::PictureSlots; ++i) {
        const PictureSlot& picture = objects.ImgDT[i];
        if (!picture.picture.isNull())
            side.pictures[i] = CardPicture{boxOf(picture.box), picture.path};
    }
    for (int i = 0; i < CardSide::TextSlots; ++i) {
        const TextSlot& label = objects.Label[i];
        if (label.caption.isEmpty())
            continue;
        CardText text;
        text.field = label.field;
        text.align = label.alignment;
        text.box = boxOf(label.box);
        text.fontName = label.fontName;
        text.fontSize = state.LabelFontSize[i];
        text.bold = label.bold;
        text.italic = label.italic;
        text.foreColor = label.foreColor;
        text.backColor = label.backColor;
        text.caption = label.caption;
        side.texts[i] = text;
    }
    const BarcodeSlot& bar = objects.Barcod1;
    if (bar.visible) {
        CardBarcode barcode;
        barcode.symbology = bar.symbology;
        barcode.box = boxOf(bar.box);
        barcode.dot = NumberForms::whole32Saturated(bar.dot);
        barcode.takeSharedData(state);
        barcode.backColor = bar.backColor;
        barcode.sample = bar.data;
        barcode.printedWidth = objects.txtPrtBarW;
        barcode.printedHeight = objects.txtPrtBarH;
        barcode.direction = NumberForms::whole32Saturated(bar.direction);
        side.barcode = barcode;
    }
    if (!objects.Photo.picture.isNull())
        side.photo = boxOf(objects.Photo.box);
    return side;
}

/*
 * Copies values between the designer's slots and the layout types that a card side is made of, in
 * both directions. For saving, cardSideOf walks the slots, decides which objects count as present
 * and hands texts to cardTextOf and a shown barcode to cardBarcodeOf. For loading, setTextSlot and
 * setBarcodeSlot write the values back into a slot. The functions keep no state of their own.
 */
#include "designer/SlotsSide.h"

#include "cardform/NumberForms.h"
#include "designer/DesignerSlots.h"
#include "platform/Barcode.h"
#include "store/SharedState.h"

CardText cardTextOf(const TextSlot& label, float fontSize) {
    CardText text;
    text.field = label.field;
    text.align = label.alignment;
    text.box = label.box;
    text.fontName = label.fontName;
    // The size comes from the parameter and not from label.fontSize: cardSideOf passes the shared
    // LabelFontSize entry with the same index.
    text.fontSize = fontSize;
    text.bold = label.bold;
    text.italic = label.italic;
    text.foreColor = label.foreColor;
    text.backColor = label.backColor;
    text.caption = label.caption;
    return text;
}

void setTextSlot(TextSlot& label, const CardText& text) {
    label.field = text.field;
    label.alignment = text.align;
    label.box = text.box;
    label.fontName = text.fontName;
    label.fontSize = text.fontSize;
    label.bold = text.bold;
    label.italic = text.italic;
    label.foreColor = text.foreColor;
    label.backColor = text.backColor;
    // CardText carries no transparency flag, so it is derived from the colour on each load.
    label.transparent = text.backColor == OleColor::White;
    label.caption = text.caption;
    label.border = false;
}

CardBarcode cardBarcodeOf(const DesignerSlots& objects, const LayoutHeader& header) {
    const BarcodeSlot& bar = objects.Barcod1;
    CardBarcode barcode;
    barcode.symbology = bar.symbology;
    barcode.box = bar.box;
    // Dot and direction are converted to whole numbers on this way only; setBarcodeSlot assigns
    // them back directly.
    barcode.dot = NumberForms::whole32Saturated(bar.dot);
    barcode.takeData(header);
    barcode.backColor = bar.backColor;
    barcode.sample = bar.data;
    barcode.printedWidth = objects.txtPrtBarW;
    barcode.printedHeight = objects.txtPrtBarH;
    barcode.direction = NumberForms::whole32Saturated(bar.direction);
    return barcode;
}

void setBarcodeSlot(DesignerSlots& objects, const CardBarcode& barcode) {
    BarcodeSlot& bar = objects.Barcod1;
    bar.symbology = barcode.symbology;
    bar.box = barcode.box;
    bar.dot = barcode.dot;
    bar.backColor = barcode.backColor;
    bar.data = barcode.sample;
    bar.direction = barcode.direction;
    objects.txtPrtBarW = barcode.printedWidth;
    objects.txtPrtBarH = barcode.printedHeight;
}

Barcode barcodeOf(const BarcodeSlot& bar) {
    Barcode barcode;
    barcode.setSymbology(bar.symbology);
    barcode.setDot(bar.dot);
    barcode.setDirection(bar.direction);
    barcode.setData(bar.data);
    barcode.setBackColor(bar.backColor);
    return barcode;
}

CardSide cardSideOf(const DesignerSlots& objects, const SharedState& state) {
    CardSide side;
    side.head = CardFormHead::of(state.layout);
    side.background.path = objects.canvas.path;
    for (int i = 0; i < CardSide::PictureSlots; ++i) {
        const PictureSlot& picture = objects.ImgDT[i];
        // An empty slot is skipped but the index is kept: with pictures in slots 0 and 2, entry 1
        // keeps its default and the third picture stays at 2.
        if (!picture.picture.isNull())
            side.pictures[i] = CardPicture{picture.box, picture.path};
    }
    for (int i = 0; i < CardSide::TextSlots; ++i) {
        const TextSlot& label = objects.Label[i];
        if (!label.caption.isEmpty())
            side.texts[i] = cardTextOf(label, state.LabelFontSize[i]);
    }
    // The barcode goes by its visible flag, while texts and pictures go by their content even when
    // hidden.
    if (objects.Barcod1.visible)
        side.barcode = cardBarcodeOf(objects, state.layout);
    if (!objects.Photo.picture.isNull())
        side.photo = objects.Photo.box;
    return side;
}

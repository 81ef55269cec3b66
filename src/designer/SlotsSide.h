#pragma once

#include "cardform/CardSide.h"

class Barcode;
struct BarcodeSlot;
struct DesignerSlots;
struct LayoutHeader;
struct SharedState;
struct TextSlot;

// The card side that the designer saves: the objects of its slots that count as present (a
// text with a caption, a picture slot or the photo holding a loaded picture, the barcode while
// it is shown, the background always), each text with the font size of its `LabelFontSize`
// slot, and the head and barcode data as the shared layout variables hold them.
CardSide cardSideOf(const DesignerSlots& objects, const SharedState& state);

// One text slot as a layout text, with the font size the file takes.
CardText cardTextOf(const TextSlot& label, float fontSize);
// The reverse, as a loaded text shows: the text's values, no border, no background when the
// back colour is white (16777215). Visibility is the caller's.
void setTextSlot(TextSlot& label, const CardText& text);

// The barcode slot and its printed size as a layout barcode, its data values from `header`.
CardBarcode cardBarcodeOf(const DesignerSlots& objects, const LayoutHeader& header);
// The reverse: symbology, box, dot, back colour, sample data, direction and the printed size
// texts. Visibility is the caller's.
void setBarcodeSlot(DesignerSlots& objects, const CardBarcode& barcode);

// The barcode control's settings as the slot holds them, to draw it.
Barcode barcodeOf(const BarcodeSlot& bar);

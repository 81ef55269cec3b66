#pragma once

#include <QImage>
#include <QString>

#include <array>

#include "cardform/CardSide.h"
#include "designer/DesignerGeometry.h"

struct LayoutHeader;

// The objects of the card side being designed, as the designer window holds them: fixed slots
// for 30 texts, 10 pictures, the photo, the barcode and the canvas with its background. Each
// slot holds its layout object and what the window shows of it. A slot is free while it is not
// visible. Geometry is in twips relative to the canvas, held as single-precision values like
// the window's controls hold them.

// The same box the layout file keeps.
using TwipsBox = CardBox;

// Label(i): text "LABEL" i+1, its font size the one the file keeps.
struct TextSlot {
    // A slot that never held a text: 135 × 135 twips with a single border, the system's window
    // colours, left aligned, regular.
    static CardText neverUsed() {
        CardText text;
        text.box = {0, 0, 135, 135};
        text.fontSize = 9;
        return text;
    }

    CardText text = neverUsed();
    bool visible = false;
    bool enabled = false;
    bool transparent = false;  // no background drawn (back colour 16777215 when loaded)
    bool border = true;
};

// ImgDT(i): picture "IMAGE" i+1.
struct PictureSlot {
    CardPicture picture;
    QImage image;  // the picture as loaded from its file
    bool visible = false;
    bool enabled = false;
};

// The photo placeholder; only its place and size go into the file.
struct PhotoSlot {
    CardBox box;
    QImage image;  // sample.jpg
    bool visible = false;
    bool enabled = false;
};

// Barcod1, with its printed size. Its data field, formula and fixed text are the shared
// BarField, BarFormula and BarString, which the barcode dialog sets: the side to save takes
// them from there.
struct BarcodeSlot {
    CardBarcode barcode;
    bool visible = false;
    bool enabled = false;
};

// The canvas: the card itself and its background picture.
struct CanvasSlot {
    float width = DesignerGeometry::Stored.canvasWidth;
    float height = DesignerGeometry::Stored.canvasHeight;
    CardBackground background;
    QImage image;
};

struct DesignerSlots {
    std::array<TextSlot, CardSide::TextSlots> Label;
    std::array<PictureSlot, CardSide::PictureSlots> ImgDT;
    PhotoSlot Photo;
    BarcodeSlot Barcod1;
    CanvasSlot canvas;

    // The card side that the designer saves: the objects that count as present (a text with a
    // caption, a picture slot or the photo holding a loaded picture, the barcode while it is
    // shown, the background always), with the head and barcode data of the layout header.
    CardSide side(const LayoutHeader& header) const;
};

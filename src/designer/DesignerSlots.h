#pragma once

#include <QImage>
#include <QString>

#include <array>

#include "cardform/CardSide.h"
#include "platform/OleColor.h"

// The objects of the card side being designed, as the designer window holds them: fixed slots
// for 30 texts, 10 pictures, the photo, the barcode and the canvas with its background. A slot
// is free while it is not visible. Geometry is in twips relative to the canvas, held as
// single-precision values like the window's controls hold them.

// The same box the layout file keeps.
using TwipsBox = CardBox;

// Label(i): text "LABEL" i+1.
struct TextSlot {
    bool visible = false;
    bool enabled = false;
    TwipsBox box{0, 0, 135, 135};
    QString caption;
    QString field;  // the tooltip: "" fixed text, "Empty" unbound variable text, else the field
    QString fontName;
    float fontSize = 9;
    bool bold = false;
    bool italic = false;
    qint32 foreColor = OleColor::WindowText;
    qint32 backColor = OleColor::WindowBackground;
    int alignment = 0;         // 0 left, 1 right, 2 centre
    bool transparent = false;  // no background drawn (back colour 16777215 when loaded)
    bool border = true;        // a slot that never held a text has a single border
};

// ImgDT(i): picture "IMAGE" i+1.
struct PictureSlot {
    bool visible = false;
    bool enabled = false;
    TwipsBox box;
    QString path;  // the tooltip: the picture's file path
    QImage picture;
};

// The photo placeholder; only its place and size go into the file.
struct PhotoSlot {
    bool visible = false;
    bool enabled = false;
    TwipsBox box;
    QImage picture;
};

// Barcod1. The data field, formula and fixed text are the shared BarField, BarFormula and
// BarString; the printed size lives in the window's txtPrtBarW and txtPrtBarH.
struct BarcodeSlot {
    bool visible = false;
    bool enabled = false;
    TwipsBox box;
    int symbology = 3;  // position in the symbology list, 1 to 17
    double dot = 0;     // bar width ("Barcode Dot")
    double direction = 0;
    qint32 backColor = 16777215;
    QString data;  // the sample data shown on the canvas
};

// SSpCardBackGrd: the card itself and its background picture.
struct CanvasSlot {
    float width = 4815;
    float height = 3060;
    QString path;  // the tooltip: the background picture's file path
    QImage picture;
};

struct DesignerSlots {
    std::array<TextSlot, 30> Label;
    std::array<PictureSlot, 10> ImgDT;
    PhotoSlot Photo;
    BarcodeSlot Barcod1;
    CanvasSlot canvas;
    QString txtPrtBarW;  // printed width of the barcode, twips as text
    QString txtPrtBarH;
};

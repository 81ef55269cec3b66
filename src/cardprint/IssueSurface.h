#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <array>

#include "cardform/CardFormReader.h"
#include "cardform/CardSide.h"

class CardPainter;

// The composition surface of frmissue: one slot per object a layout can hold, each with the
// layout's object as composed and what the surface shows of it. A slot that is not visible
// shows nothing. Geometry in twips from the card area's top-left corner.

// Label1 to Label30.
struct SurfaceText {
    CardText text;  // where and how it shows: texts 29 and 30 at their place as a pair
    QString shown;  // the caption: the layout's, or the data value of a data-bound text
    QString toolTip;
    bool transparent = false;
    bool visible = false;
    bool enabled = false;
};

// Image1 to Image10.
struct SurfacePicture {
    CardPicture picture;
    QImage image;
    QString toolTip;
    bool visible = false;
    bool enabled = false;
};

// Photo: the person's photo stretched into its box.
struct SurfacePhoto {
    CardBox box;
    QImage image;
    bool visible = false;
    bool enabled = false;
};

// Barcod1, showing `caption`.
struct SurfaceBarcode {
    CardBarcode barcode;
    QString caption = CardBarcode{}.sample;
    bool visible = false;
    bool enabled = false;
};

// PicBack: the card area with the background stretched over it.
struct SurfaceArea {
    // Its size as the window is designed; a preview sizes it to the card.
    static constexpr QSizeF Designed{3060, 4815};

    QSizeF size = Designed;
    QImage image;
    QString toolTip;
};

struct IssueSurface {
    std::array<SurfaceText, CardSide::TextSlots> Label;
    std::array<SurfacePicture, CardSide::PictureSlots> Image;
    SurfacePhoto Photo;
    SurfaceBarcode Barcod1;
    SurfaceArea PicBack;
    // The objects in the order they were composed, each once, at its last place.
    QList<CardSlot> order;

    // Nothing shown, no background; the card area keeps its size.
    void clear();
    // Puts an object last in the order.
    void composed(const CardSlot& slot);
    // The background, then every visible object in the order composed, as the preview shows
    // them (the painter's mode decides how).
    void paint(CardPainter& card) const;
    // The tooltip of the topmost visible object at `point` (twips), else the card area's.
    QString toolTipAt(const QPointF& point) const;
};

#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <optional>

#include "platform/BarcodeSymbology.h"
#include "platform/OleColor.h"

struct LayoutHeader;

// A box on the card side in twips from the side's top-left corner (567 twips = 1 cm).
struct CardBox {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    bool operator==(const CardBox&) const = default;
};

// The head line of a layout file.
struct CardFormHead {
    QString sides;      // "1" one-sided, "2" two-sided
    QString direction;  // "가로" landscape, "세로" portrait
    QString msEncode;   // "Y": track 2 of the stripe is printed
    QString msField;    // the data field whose value goes on the stripe

    // The four head values of the layout header variables.
    static CardFormHead of(const LayoutHeader& header);

    bool operator==(const CardFormHead&) const = default;
};

struct CardPicture {
    CardBox box;
    QString path;  // the picture file as the operator chose it

    bool operator==(const CardPicture&) const = default;
};

struct CardText {
    // Empty for a fixed text ("STATIC"); otherwise a data name, an issue key ("차수",
    // "발급일자1", ...) or "Empty" for a variable text not yet given a field ("VARIABLE").
    QString field;
    int align = 0;  // 0 left, 1 right, 2 centre
    CardBox box;
    QString fontName;
    float fontSize = 0;  // points
    bool bold = false;
    bool italic = false;
    qint32 foreColor = OleColor::WindowText;
    qint32 backColor = OleColor::WindowBackground;
    QString caption;  // a variable text's placeholder

    bool isVariable() const { return !field.isEmpty(); }
    // 0 regular, 1 bold, 2 italic, 3 bold italic.
    int style() const;
    // Bold and italic from a style number; any other number leaves both as they are.
    void setStyle(int style);

    bool operator==(const CardText&) const = default;
};

// The barcode as a new one is placed on a side: these are the defaults of every barcode.
struct CardBarcode {
    int symbology = BarcodeSymbologies::Default;  // 1 to 17, the position in the list
    CardBox box{0, 0, 2700, 435};
    int dot = 0;        // bar width
    QString field;      // the data field the barcode encodes (BarField)
    QString formula;    // how its data is put together (BarFormula)
    QString fixedText;  // the formula's "사용문자열" (BarString)
    qint32 backColor = OleColor::White;
    QString sample = QStringLiteral("1234567890");  // the data the designer shows
    // The size on the printed card in twips, as text; empty until the barcode dialog was
    // confirmed for this barcode.
    QString printedWidth;
    QString printedHeight;
    qint32 direction = 0;

    // The three data values as the layout header variables hold them.
    void takeData(const LayoutHeader& header);
    // The printed size as a print job takes it: whole twips (a half to the even neighbour)
    // of the number each text starts with; 0 for an empty size.
    QSize printedSize() const;
    // The box the barcode is printed into: its box's top-left corner in whole twips (a half to
    // the even neighbour) and its printed size, or its box's size for a printed size that is
    // empty or 0, so that an unconfirmed barcode prints as large as it shows.
    CardBox printedBox() const;

    bool operator==(const CardBarcode&) const = default;
};

// The background line: the picture stretched over the whole side.
struct CardBackground {
    QString path;  // empty for none

    bool operator==(const CardBackground&) const = default;
};

// One side of a card layout, as its layout file holds it. A slot without a value holds no
// object; slot i of `pictures` is "IMAGE" i + 1, slot i of `texts` is "LABEL" i + 1.
struct CardSide {
    static constexpr int PictureSlots = 10;
    static constexpr int TextSlots = 30;
    // The card in twips: 4880 × 3065 landscape ("가로"), 3065 × 4880 portrait ("세로").
    static constexpr float LongEdge = 4880;
    static constexpr float ShortEdge = 3065;

    CardFormHead head;
    CardBackground background;
    std::array<std::optional<CardPicture>, PictureSlots> pictures;
    std::array<std::optional<CardText>, TextSlots> texts;
    std::optional<CardBarcode> barcode;
    std::optional<CardBox> photo;

    bool operator==(const CardSide&) const = default;
};

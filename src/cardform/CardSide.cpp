/*
 * Converts the stored values of a card side into the forms its users need: header variables into
 * the head and the barcode's data, a style number into bold and italic, size texts into a box.
 */
#include "cardform/CardSide.h"

#include <cmath>

#include "cardform/NumberForms.h"
#include "store/SharedState.h"

CardFormHead CardFormHead::of(const LayoutHeader& header) {
    return {header.CardSides, header.CardDirection, header.MsEncode, header.MsField};
}

int CardText::style() const {
    return (bold ? 1 : 0) + (italic ? 2 : 0);
}

void CardText::setStyle(int style) {
    if (style < 0 || style > 3)
        return;
    bold = (style & 1) != 0;
    italic = (style & 2) != 0;
}

QSize CardBarcode::printedSize() const {
    using NumberForms::leadingNumber;
    using NumberForms::whole32Saturated;
    return {whole32Saturated(leadingNumber(printedWidth)),
            whole32Saturated(leadingNumber(printedHeight))};
}

CardBox CardBarcode::printedBox() const {
    const QSize printed = printedSize();
    // Width and height fall back separately: a text "1200.5" gives 1200, while "" or "-5" gives
    // the box's own size, which is not rounded.
    return {float(std::nearbyint(box.left)), float(std::nearbyint(box.top)),
            printed.width() > 0 ? float(printed.width()) : box.width,
            printed.height() > 0 ? float(printed.height()) : box.height};
}

void CardBarcode::takeData(const LayoutHeader& header) {
    field = header.BarField;
    formula = header.BarFormula;
    fixedText = header.BarString;
}

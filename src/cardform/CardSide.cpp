#include "cardform/CardSide.h"

#include "store/SharedState.h"

CardFormHead CardFormHead::fromShared(const SharedState& state) {
    return {state.CardSides, state.CardDirection, state.MsEncode, state.MsField};
}

void CardFormHead::toShared(SharedState& state) const {
    state.CardSides = sides;
    state.CardDirection = direction;
    state.MsEncode = msEncode;
    state.MsField = msField;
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

void CardBarcode::takeSharedData(const SharedState& state) {
    field = state.BarField;
    formula = state.BarFormula;
    fixedText = state.BarString;
}

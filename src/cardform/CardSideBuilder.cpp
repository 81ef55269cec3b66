/*
 * Gathers what CardFormReader hands over while it reads a layout file into one CardSide value. The
 * reader calls back into the builder for the head line, for the state a text or barcode has so far
 * and for each item line. Reader and builder share one layout header.
 */
#include "cardform/CardSideBuilder.h"

#include "store/SharedState.h"

CardSideBuilder::CardSideBuilder(const LayoutHeader& header, CardSide start)
    : header_(header), result_{std::move(start), 0, {}} {}

CardSideBuilder::Result CardSideBuilder::read(const QStringList& lines, LayoutHeader& header,
                                              CurrentObject& object, CardSide start,
                                              CardFormReader::NameTest test) {
    // The builder keeps a reference to the header the reader is given, so head() sees the values
    // left there.
    CardSideBuilder builder(header, std::move(start));
    CardFormReader(header, object, test).read(lines, builder);
    return std::move(builder.result());
}

void CardSideBuilder::head(int fields) {
    result_.headFields = fields;
    result_.side.head = CardFormHead::of(header_);
}

CardText CardSideBuilder::textBefore(int slot) const {
    return result_.side.texts[slot].value_or(CardText{});
}

CardBarcode CardSideBuilder::barcodeBefore() const {
    return result_.side.barcode.value_or(CardBarcode{});
}

void CardSideBuilder::item(const CardFormItem& item) {
    // A line counts once, by its first problem, and its slot keeps what it held. Returning here
    // also keeps a slot number outside the slots away from the arrays below.
    if (!item.problems.isEmpty()) {
        result_.unbuilt.add(item.line, item.problems.first());
        return;
    }
    CardSide& side = result_.side;
    using Object = CardSlot::Object;
    switch (item.target.object) {
        case Object::None:
            break;
        case Object::Barcode:
            side.barcode = std::get<CardBarcode>(item.value);
            break;
        case Object::Photo:
            side.photo = std::get<CardBox>(item.value);
            break;
        case Object::Picture:
            side.pictures[item.target.index] = std::get<CardPicture>(item.value);
            break;
        case Object::Background:
            side.background = std::get<CardBackground>(item.value);
            break;
        case Object::Text:
            side.texts[item.target.index] = std::get<CardText>(item.value);
            break;
    }
}

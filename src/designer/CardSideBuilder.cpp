/*
 * Builds a card side from the lines of a layout file. The reader parses the lines and calls back
 * for the head and for each item; apply() then copies the item's values from the reader and its
 * shared state into the side. Those values are overwritten as reading goes on, so each item must
 * be applied inside its callback. A faulty item adds an error and the rest are still read.
 */
#include "designer/CardSideBuilder.h"

#include <QRegularExpression>

#include "designer/NumberForms.h"
#include "platform/Codepage.h"
#include "store/SharedState.h"

namespace {

constexpr int SubscriptOutOfRange = 9;

// The tolerant test makes " Label12 " match as "LABEL12"; the exact one compares the name as the
// file has it.
QString matchable(const QString& name, CardSideBuilder::NameTest test) {
    return test == CardSideBuilder::NameTest::Exact ? name : trimBlanks(name).toUpper();
}

CardBox boxOf(const SharedState& state) {
    return {state.ObjLeft, state.ObjTop, state.ObjWidth, state.ObjHeight};
}

// The slot of "IMAGE3" or "LABEL12": the number after the five letters, minus 1.
std::optional<int> slotOf(const QString& name, int slotCount) {
    // "LABEL12" leaves "12" and gives slot 11. A bare "LABEL" counts as 0 and is refused, and
    // saturating keeps a huge number out of range where wrapping could bring it back in.
    const int number = NumberForms::whole32Saturated(NumberForms::leadingNumber(name.mid(5)));
    if (number < 1 || number > slotCount)
        return std::nullopt;
    return number - 1;
}

AppError outOfRange(const QString& name) {
    return {SubscriptOutOfRange, QStringLiteral("Subscript out of range: %1").arg(name)};
}

}  // namespace

// The pattern must cover the whole text because leadingNumber alone would accept "12abc" as 12.
// Decimals such as "12.5" pass the pattern and are then made whole.
std::optional<qint32> CardSideBuilder::colourValue(const QString& text) {
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = trimBlanks(text);
    if (!wholeNumber.match(trimmed).hasMatch())
        return std::nullopt;
    return NumberForms::whole32(NumberForms::leadingNumber(trimmed));
}

// Puts one item into the side. A repeated object replaces the earlier one, and a name that matches
// no known object is skipped without an error.
std::optional<AppError> CardSideBuilder::apply(CardSide& side, const CardFormReader& reader,
                                               const CardFormReader::Item& item, NameTest test) {
    const SharedState& state = reader.state();
    // Barcodes are recognised by kind, before the name is looked at, and their values come
    // complete from the reader.
    if (item.kind == CardFormKind::Barcode) {
        side.barcode = reader.Barcode;
        return std::nullopt;
    }
    const QString name = matchable(state.ObjName, test);
    if (name == u"PHOTO") {
        side.photo = boxOf(state);
    } else if (name.left(5) == u"IMAGE") {
        const auto slot = slotOf(name, CardSide::PictureSlots);
        if (!slot)
            return outOfRange(state.ObjName);
        side.pictures[*slot] = CardPicture{boxOf(state), reader.ObjPicPath};
    } else if (name == u"BACKGROUND") {
        side.background = reader.ObjPicPath;
    } else if (name.left(5) == u"LABEL") {
        const auto slot = slotOf(name, CardSide::TextSlots);
        if (!slot)
            return outOfRange(state.ObjName);
        const auto fore = colourValue(state.ObjForeColor);
        const auto back = colourValue(state.ObjBackColor);
        // Both colours are checked before the slot is touched, so a bad one leaves the text as it
        // was. When both are bad, the message names the foreground.
        if (!fore || !back) {
            return AppError{TypeMismatch, QStringLiteral("Type mismatch: colour \"%1\" of %2")
                                              .arg(fore ? state.ObjBackColor : state.ObjForeColor,
                                                   state.ObjName)};
        }
        // Starts from the text already in the slot, so whatever is not assigned below carries over
        // from the starting side.
        CardText text = side.texts[*slot].value_or(CardText{});
        text.field = state.ObjField;
        text.align = NumberForms::whole32Saturated(NumberForms::leadingNumber(state.ObjAlign));
        text.box = boxOf(state);
        text.fontName = state.ObjFontName;
        text.fontSize = state.ObjFontSize;
        text.setStyle(state.ObjFontStyle);
        text.foreColor = *fore;
        text.backColor = *back;
        text.caption = reader.ObjCaption;
        side.texts[*slot] = text;
    }
    return std::nullopt;
}

CardSideBuilder::Result CardSideBuilder::read(const QStringList& lines, CardFormReader& reader,
                                              CardSide start, NameTest test) {
    Result result{std::move(start), 0, {}};
    // An item copies the reader's barcode whole, so the reader is first given the starting side's
    // barcode to work from.
    if (result.side.barcode)
        reader.Barcode = *result.side.barcode;
    CardFormReader::Handlers handlers;
    // Both handlers write into `result` by reference, which holds because they run only during the
    // read() call below. Without a head, `headFields` stays 0 and the starting side's head
    // remains.
    handlers.head = [&](int fields) {
        result.headFields = fields;
        result.side.head = CardFormHead::fromShared(reader.state());
    };
    handlers.item = [&](const CardFormReader::Item& item) {
        if (const auto error = apply(result.side, reader, item, test))
            result.errors.append(*error);
    };
    reader.read(lines, handlers);
    return result;
}

#include "cardform/CardSideBuilder.h"

#include <QRegularExpression>

#include "cardform/NumberForms.h"
#include "platform/Codepage.h"
#include "store/SharedState.h"

namespace {

constexpr int SubscriptOutOfRange = 9;

QString matchable(const QString& name, CardSideBuilder::NameTest test) {
    return test == CardSideBuilder::NameTest::Exact ? name : trimBlanks(name).toUpper();
}

// The slot of "IMAGE3" or "LABEL12": the number after the five letters, minus 1.
std::optional<int> slotOf(const QString& name, int slotCount) {
    const int number = NumberForms::whole32Saturated(NumberForms::leadingNumber(name.mid(5)));
    if (number < 1 || number > slotCount)
        return std::nullopt;
    return number - 1;
}

AppError outOfRange(const QString& name) {
    return {SubscriptOutOfRange, QStringLiteral("Subscript out of range: %1").arg(name)};
}

}  // namespace

std::optional<qint32> CardSideBuilder::colourValue(const QString& text) {
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = trimBlanks(text);
    if (!wholeNumber.match(trimmed).hasMatch())
        return std::nullopt;
    return NumberForms::whole32(NumberForms::leadingNumber(trimmed));
}

CardSideBuilder::Target CardSideBuilder::targetOf(const CardFormReader& reader,
                                                  const CardFormReader::Item& item, NameTest test,
                                                  std::optional<AppError>* error) {
    using Object = Target::Object;
    if (item.kind == CardFormKind::Barcode)
        return {Object::Barcode};
    const QString& objName = reader.state().ObjName;
    const QString name = matchable(objName, test);
    if (name == u"PHOTO")
        return {Object::Photo};
    if (name == u"BACKGROUND")
        return {Object::Background};
    const bool picture = name.left(5) == u"IMAGE";
    if (!picture && name.left(5) != u"LABEL")
        return {};
    const auto slot = slotOf(name, picture ? CardSide::PictureSlots : CardSide::TextSlots);
    if (!slot) {
        if (error)
            *error = outOfRange(objName);
        return {};
    }
    return {picture ? Object::Picture : Object::Text, *slot};
}

std::optional<AppError> CardSideBuilder::readText(CardText& text, const CardFormReader& reader,
                                                  Colours colours) {
    const SharedState& state = reader.state();
    const auto fore = colourValue(state.ObjForeColor);
    const auto back = colourValue(state.ObjBackColor);
    if ((!fore || !back) && colours == Colours::Strict) {
        return AppError{TypeMismatch,
                        QStringLiteral("Type mismatch: colour \"%1\" of %2")
                            .arg(fore ? state.ObjBackColor : state.ObjForeColor, state.ObjName)};
    }
    text.field = state.ObjField;
    text.align = NumberForms::whole32Saturated(NumberForms::leadingNumber(state.ObjAlign));
    text.box = CardSideBuilder::boxOf(state);
    text.fontName = state.ObjFontName;
    text.fontSize = state.ObjFontSize;
    text.setStyle(state.ObjFontStyle);
    text.foreColor = fore.value_or(text.foreColor);
    text.backColor = back.value_or(text.backColor);
    text.caption = reader.ObjCaption;
    return std::nullopt;
}

std::optional<AppError> CardSideBuilder::apply(CardSide& side, const CardFormReader& reader,
                                               const CardFormReader::Item& item, NameTest test) {
    using Object = Target::Object;
    std::optional<AppError> error;
    const Target target = targetOf(reader, item, test, &error);
    switch (target.object) {
        case Object::None:
            break;
        case Object::Barcode:
            side.barcode = reader.Barcode;
            break;
        case Object::Photo:
            side.photo = CardSideBuilder::boxOf(reader.state());
            break;
        case Object::Picture:
            side.pictures[target.slot] =
                CardPicture{CardSideBuilder::boxOf(reader.state()), reader.ObjPicPath};
            break;
        case Object::Background:
            side.background = reader.ObjPicPath;
            break;
        case Object::Text: {
            CardText text = side.texts[target.slot].value_or(CardText{});
            if (auto refused = readText(text, reader))
                return refused;
            side.texts[target.slot] = text;
            break;
        }
    }
    return error;
}

CardSideBuilder::Result CardSideBuilder::read(const QStringList& lines, CardFormReader& reader,
                                              CardSide start, NameTest test) {
    Result result{std::move(start), 0, {}};
    if (result.side.barcode)
        reader.Barcode = *result.side.barcode;
    CardFormReader::Handlers handlers;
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

CardBox CardSideBuilder::boxOf(const SharedState& state) {
    return {state.ObjLeft, state.ObjTop, state.ObjWidth, state.ObjHeight};
}

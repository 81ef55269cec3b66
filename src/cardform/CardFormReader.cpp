#include "cardform/CardFormReader.h"

#include <array>
#include <span>

#include "cardform/NumberForms.h"
#include "platform/Codepage.h"
#include "store/SharedState.h"

namespace {

enum class Target {
    Name,
    Left,
    Top,
    Width,
    Height,
    PicPath,
    Field,
    Align,
    FontName,
    FontSize,
    FontStyle,
    ForeColor,
    BackColor,
    Caption
};

using T = Target;
constexpr std::array photoFields{T::Name, T::Left, T::Top, T::Width, T::Height};
constexpr std::array imageFields{T::Name, T::Left, T::Top, T::Width, T::Height, T::PicPath};
constexpr std::array backgroundFields{T::Name, T::PicPath};
constexpr std::array variableFields{
    T::Name,     T::Field,    T::Align,     T::Left,      T::Top,       T::Width,  T::Height,
    T::FontName, T::FontSize, T::FontStyle, T::ForeColor, T::BackColor, T::Caption};
constexpr std::array staticFields{T::Name,      T::Align,     T::Left,      T::Top,
                                  T::Width,     T::Height,    T::FontName,  T::FontSize,
                                  T::FontStyle, T::ForeColor, T::BackColor, T::Caption};
constexpr int barcodeLastIndex = 13;

std::span<const Target> fieldsOf(CardFormKind kind) {
    switch (kind) {
        case CardFormKind::Photo:
            return photoFields;
        case CardFormKind::Image:
            return imageFields;
        case CardFormKind::Background:
            return backgroundFields;
        case CardFormKind::Variable:
            return variableFields;
        case CardFormKind::Static:
            return staticFields;
        case CardFormKind::Barcode:
            break;
    }
    return {};
}

constexpr std::array allKinds{CardFormKind::Photo,      CardFormKind::Image,
                              CardFormKind::Background, CardFormKind::Variable,
                              CardFormKind::Static,     CardFormKind::Barcode};

// The number of characters a reader looks at: trailing blanks are not read.
qsizetype scanLength(const QString& line) {
    qsizetype n = line.size();
    while (n > 0 && line.at(n - 1) == u' ')
        --n;
    return n;
}

float singleOf(const QString& text) {
    return NumberForms::toSingle(NumberForms::leadingNumber(text));
}

float boxValue(const QString& text) {
    return singleOf(trimBlanks(text));
}

}  // namespace

CardFormReader::CardFormReader(SharedState& state) : state_(state) {}

int CardFormReader::lastIndex(CardFormKind kind) {
    if (kind == CardFormKind::Barcode)
        return barcodeLastIndex;
    return static_cast<int>(fieldsOf(kind).size()) - 1;
}

QString CardFormReader::kindWord(CardFormKind kind) {
    switch (kind) {
        case CardFormKind::Photo:
            return QStringLiteral("PHOTO");
        case CardFormKind::Image:
            return QStringLiteral("IMAGE");
        case CardFormKind::Background:
            return QStringLiteral("BACKGROUND");
        case CardFormKind::Variable:
            return QStringLiteral("VARIABLE");
        case CardFormKind::Static:
            return QStringLiteral("STATIC");
        case CardFormKind::Barcode:
            return QStringLiteral("BARCODE");
    }
    return {};
}

int CardFormReader::readHead(const QString& line) {
    if (line.isEmpty() || (line.at(0) != u'1' && line.at(0) != u'2'))
        return 0;
    std::array<QString*, 4> targets{&state_.CardSides, &state_.CardDirection, &state_.MsEncode,
                                    &state_.MsField};
    const qsizetype n = scanLength(line);
    int taken = 0;
    QString collected;
    for (qsizetype i = 0; i < n && taken < 4; ++i) {
        if (line.at(i) == u'#') {
            *targets[taken++] = trimBlanks(collected);
            collected.clear();
        } else {
            collected += line.at(i);
        }
    }
    return taken;
}

std::optional<CardFormReader::Item> CardFormReader::readItem(const QString& line) {
    const qsizetype n = scanLength(line);
    const qsizetype kindEnd = line.left(n).indexOf(u'#');
    if (kindEnd < 0 || kindEnd >= n - 1)
        return std::nullopt;
    const QString word = trimBlanks(line.left(kindEnd));
    state_.ObjKind = word;
    std::optional<CardFormKind> kind;
    for (const CardFormKind candidate : allKinds) {
        if (kindWord(candidate) == word)
            kind = candidate;
    }
    if (!kind)
        return std::nullopt;
    if (*kind == CardFormKind::Static)
        state_.ObjField.clear();

    const int last = lastIndex(*kind);
    int m = 0;
    QString collected;
    for (qsizetype i = kindEnd + 1; i < n; ++i) {
        if (line.at(i) == u'#') {
            if (m <= last)
                takeField(*kind, m, collected);
            ++m;
            collected.clear();
        } else {
            collected += line.at(i);
        }
    }
    const bool complete = m == last;
    if (complete)
        takeField(*kind, m, collected);
    return Item{*kind, m, complete};
}

void CardFormReader::takeField(CardFormKind kind, int index, const QString& text) {
    if (kind == CardFormKind::Barcode) {
        takeBarcodeField(index, text);
        return;
    }
    switch (fieldsOf(kind)[index]) {
        case Target::Name:
            state_.ObjName = text;
            break;
        case Target::Left:
            state_.ObjLeft = boxValue(text);
            break;
        case Target::Top:
            state_.ObjTop = boxValue(text);
            break;
        case Target::Width:
            state_.ObjWidth = boxValue(text);
            break;
        case Target::Height:
            state_.ObjHeight = boxValue(text);
            break;
        case Target::PicPath:
            ObjPicPath = trimBlanks(text);
            break;
        case Target::Field:
            state_.ObjField = text;
            break;
        case Target::Align:
            state_.ObjAlign = NumberForms::systemText(NumberForms::leadingNumber(text));
            break;
        case Target::FontName:
            state_.ObjFontName = text;
            break;
        case Target::FontSize:
            state_.ObjFontSize = singleOf(text);
            break;
        case Target::FontStyle:
            state_.ObjFontStyle = NumberForms::whole16Saturated(NumberForms::leadingNumber(text));
            break;
        case Target::ForeColor:
            state_.ObjForeColor = text;
            break;
        case Target::BackColor:
            state_.ObjBackColor = text;
            break;
        case Target::Caption:
            ObjCaption = text;
            break;
    }
}

void CardFormReader::takeBarcodeField(int index, const QString& text) {
    using NumberForms::leadingNumber;
    using NumberForms::whole32Saturated;
    switch (index) {
        case 0:
            Barcode.symbology = whole32Saturated(leadingNumber(trimBlanks(text)));
            break;
        case 1:
            Barcode.box.left = boxValue(text);
            break;
        case 2:
            Barcode.box.top = boxValue(text);
            break;
        case 3:
            Barcode.box.width = boxValue(text);
            break;
        case 4:
            Barcode.box.height = boxValue(text);
            break;
        case 5:
            Barcode.dot = whole32Saturated(leadingNumber(trimBlanks(text)));
            break;
        case 6:
            state_.BarField = Barcode.field = text;
            break;
        case 7:
            state_.BarFormula = Barcode.formula = text;
            break;
        case 8:
            state_.BarString = Barcode.fixedText = text;
            break;
        case 9:
            Barcode.backColor = whole32Saturated(leadingNumber(text));
            break;
        case 10:
            Barcode.sample = text;
            break;
        case 11:
            Barcode.printedWidth = text;
            break;
        case 12:
            Barcode.printedHeight = text;
            break;
        case 13:
            Barcode.direction = whole32Saturated(leadingNumber(text));
            break;
        default:
            break;
    }
}

void CardFormReader::read(const QStringList& lines, const Handlers& handlers) {
    if (lines.isEmpty())
        return;
    const int headFields = readHead(lines.first());
    if (handlers.head)
        handlers.head(headFields);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto item = readItem(lines.at(i));
        if (item && handlers.item)
            handlers.item(*item);
    }
}

QString CardFormReader::printHeadLine(const QString& firstLine) {
    const qsizetype comma = firstLine.indexOf(u',');
    return trimBlanks(comma < 0 ? firstLine : firstLine.left(comma));
}

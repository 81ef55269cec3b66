/*
 * Reads a card layout, one object per line, its fields parted by '#'. The first line fills the
 * header; each later line is matched to a kind, and its fields are written into the shared current
 * object, or into a barcode value for a barcode line. The object's name then picks the place on
 * the card, and an item is built for that place from the current object and handed to the handler.
 * The current object is not reset between lines, so a field that a line does not carry keeps its
 * value from an earlier one.
 */
#include "cardform/CardFormReader.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "cardform/NumberForms.h"
#include "platform/Codepage.h"
#include "store/SharedState.h"

namespace {

// Where the text of a field goes. PicPath and Caption are kept in the reader itself, the others in
// the current object.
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
// The order in these lists is the order of the fields in the file: the text after hash number m
// goes to entry m, so moving an entry changes how existing files are read.
constexpr std::array photoFields{T::Name, T::Left, T::Top, T::Width, T::Height};
constexpr std::array imageFields{T::Name, T::Left, T::Top, T::Width, T::Height, T::PicPath};
constexpr std::array backgroundFields{T::Name, T::PicPath};
constexpr std::array variableFields{
    T::Name,     T::Field,    T::Align,     T::Left,      T::Top,       T::Width,  T::Height,
    T::FontName, T::FontSize, T::FontStyle, T::ForeColor, T::BackColor, T::Caption};
constexpr std::array staticFields{T::Name,      T::Align,     T::Left,      T::Top,
                                  T::Width,     T::Height,    T::FontName,  T::FontSize,
                                  T::FontStyle, T::ForeColor, T::BackColor, T::Caption};
// Barcode fields have no list; their indexes 0 to 13 are the cases of takeBarcodeField, and this
// number must stay equal to the last of them.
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

// readItem knows only the kinds listed here; the line of a kind left out would be skipped without
// a problem being reported.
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

// Blanks are removed before the number is looked for; singleOf alone, as used for the font size,
// takes the text as it stands.
float boxValue(const QString& text) {
    return singleOf(trimBlanks(text));
}

// A colour field as a text takes it: a whole number in 32 bits, blanks at both ends allowed;
// nothing otherwise.
std::optional<qint32> colourValue(const QString& text) {
    const std::optional<double> number = NumberForms::exactNumber(text);
    if (!number)
        return std::nullopt;
    return NumberForms::whole32(*number);
}

// The slot of "IMAGE3" or "LABEL12": the number after the five letters, minus 1.
std::optional<int> slotOf(const QString& name, int slotCount) {
    // "IMAGE3" leaves "3", which becomes slot 2. The saturated conversion keeps a huge number out
    // of range instead of letting it wrap round to a valid slot.
    const int number = NumberForms::whole32Saturated(NumberForms::leadingNumber(name.mid(5)));
    if (number < 1 || number > slotCount)
        return std::nullopt;
    return number - 1;
}

}  // namespace

void CardFormHandler::head(int) {}

CardText CardFormHandler::textBefore(int) const {
    return {};
}

CardBarcode CardFormHandler::barcodeBefore() const {
    return {};
}

// The reader writes to the header and the current object while it parses, and nothing here clears
// them first, so what they hold at the start shows through wherever the lines give no value.
CardFormReader::CardFormReader(LayoutHeader& header, CurrentObject& object, NameTest test)
    : header_(header), object_(object), test_(test) {}

// Also the number of hashes a complete line has after its kind: PHOTO has five fields, so the last
// index is 4 and four hashes part them.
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

// Returns how many header fields were stored, 0 to 4, or 0 when the line does not start with 1 or
// 2. A field counts only once its closing '#' is met: "1#0#N#" stores three, "1#0#N" two. Fields
// not reached keep their former values.
int CardFormReader::readHead(const QString& line) {
    if (line.isEmpty() || (line.at(0) != u'1' && line.at(0) != u'2'))
        return 0;
    std::array<QString*, 4> targets{&header_.CardSides, &header_.CardDirection, &header_.MsEncode,
                                    &header_.MsField};
    const qsizetype n = scanLength(line);
    int taken = 0;
    QString collected;
    // The limit on taken also guards the index into targets; whatever follows the fourth '#' is
    // ignored.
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

// Gives nothing for a line without a usable kind. Otherwise an item is returned even if it is
// incomplete or has problems; the handler learns of both from the item.
std::optional<CardFormItem> CardFormReader::readItem(const QString& line,
                                                     const CardFormHandler& handler) {
    const qsizetype n = scanLength(line);
    const qsizetype kindEnd = line.left(n).indexOf(u'#');
    // Something other than blanks must follow the first '#': "PHOTO#" and "PHOTO#  " are both
    // skipped.
    if (kindEnd < 0 || kindEnd >= n - 1)
        return std::nullopt;
    const QString word = trimBlanks(line.left(kindEnd));
    // Stored before the word is checked, so an unknown kind replaces the former one too.
    object_.ObjKind = word;
    std::optional<CardFormKind> kind;
    for (const CardFormKind candidate : allKinds) {
        if (kindWord(candidate) == word)
            kind = candidate;
    }
    if (!kind)
        return std::nullopt;
    // A STATIC line has no data field. Without this, the field of an earlier VARIABLE line would
    // be copied into the static text by fillValue.
    if (*kind == CardFormKind::Static)
        object_.ObjField.clear();

    // A barcode line starts from the handler's earlier barcode, so fields that a short line does
    // not reach keep those values.
    CardBarcode barcode;
    if (*kind == CardFormKind::Barcode)
        barcode = handler.barcodeBefore();
    const int last = lastIndex(*kind);
    int m = 0;
    QString collected;
    for (qsizetype i = kindEnd + 1; i < n; ++i) {
        if (line.at(i) == u'#') {
            // Hashes beyond the last field are still counted but store nothing, which also keeps
            // the index within the kind's list.
            if (m <= last)
                takeField(*kind, m, collected, barcode);
            ++m;
            collected.clear();
        } else {
            collected += line.at(i);
        }
    }
    CardFormItem item;
    item.kind = *kind;
    item.hashes = m;
    // The last field has no closing '#', so it is stored after the loop, and only if the count
    // fits exactly. "PHOTO#PHOTO#1#2#3#4" has four hashes after the kind and stores 4 as the
    // height. With one value fewer the trailing 3 is dropped and width and height stay as they
    // were. A '#' at the end stores all five fields in the loop, but the item is not complete.
    item.complete = m == last;
    if (item.complete)
        takeField(*kind, m, collected, barcode);

    std::optional<AppError> problem;
    // The order matters: the target decides which value fillValue builds, and boxProblem needs
    // both the target and that value.
    item.target = targetOf(*kind, problem);
    if (problem)
        item.problems.append(*problem);
    fillValue(item, handler, barcode);
    if (const auto box = boxProblem(item))
        item.problems.append(*box);
    return item;
}

bool CardFormReader::isDrawable(CardSlot::Object object, const CardBox& box) {
    const bool barcode = object == CardSlot::Object::Barcode;
    // A barcode's limits are plus and minus the card's long edge; other objects may use the whole
    // 16-bit range, so a left of 32767 passes and 32768 does not. Width and height have the same
    // upper limit but start at SmallestSize.
    const double most = barcode ? CardSide::LongEdge : std::numeric_limits<qint16>::max();
    const double least = barcode ? -CardSide::LongEdge : std::numeric_limits<qint16>::min();
    // Written so that a value that is not a number fails every test.
    const auto within = [](float value, double from, double to) {
        return value >= from && value <= to;
    };
    return within(box.left, least, most) && within(box.top, least, most) &&
           within(box.width, SmallestSize, most) && within(box.height, SmallestSize, most);
}

std::optional<AppError> CardFormReader::boxProblem(const CardFormItem& item) const {
    // The value may be a box itself, a type with a box member, or one without a box, such as a
    // background. The last gives null and has nothing to check.
    const CardBox* box = std::visit(
        [](const auto& value) -> const CardBox* {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, CardBox>)
                return &value;
            else if constexpr (requires { value.box; })
                return &value.box;
            else
                return nullptr;
        },
        item.value);
    if (!box || isDrawable(item.target.object, *box))
        return std::nullopt;
    const auto number = [](float value) { return QString::number(value, 'g', 7); };
    // A barcode line carries no name, and ObjName would still be that of an earlier object, so the
    // kind's word is shown instead.
    const QString name =
        item.target.object == CardSlot::Object::Barcode ? kindWord(item.kind) : object_.ObjName;
    return AppError{BoxOutOfRange,
                    QStringLiteral("Invalid property value: box %1, %2, %3, %4 of %5")
                        .arg(number(box->left), number(box->top), number(box->width),
                             number(box->height), name)};
}

// Apart from barcodes, the name and not the kind decides the place: a STATIC line named "IMAGE3"
// fills a picture slot. A name that fits nothing gives an empty target without a problem; only a
// slot number out of range reports one.
CardSlot CardFormReader::targetOf(CardFormKind kind, std::optional<AppError>& problem) const {
    using Object = CardSlot::Object;
    if (kind == CardFormKind::Barcode)
        return {Object::Barcode};
    const QString& objName = object_.ObjName;
    // Unless the test is Exact, " image3 " is taken as "IMAGE3"; with Exact, blanks or small
    // letters make the name fit nothing.
    const QString name = test_ == NameTest::Exact ? objName : trimBlanks(objName).toUpper();
    if (name == u"PHOTO")
        return {Object::Photo};
    if (name == u"BACKGROUND")
        return {Object::Background};
    const bool picture = name.left(5) == u"IMAGE";
    if (!picture && name.left(5) != u"LABEL")
        return {};
    const auto slot = slotOf(name, picture ? CardSide::PictureSlots : CardSide::TextSlots);
    if (!slot) {
        problem = AppError{AppError::SubscriptOutOfRange,
                           QStringLiteral("Subscript out of range: %1").arg(objName)};
        return {};
    }
    return {picture ? Object::Picture : Object::Text, *slot};
}

CardBox CardFormReader::box() const {
    return {object_.ObjLeft, object_.ObjTop, object_.ObjWidth, object_.ObjHeight};
}

// Builds the value from the current object, which may hold fields of earlier lines when the line's
// kind does not carry all that the target needs. For an empty target the item's value is left as
// it is.
void CardFormReader::fillValue(CardFormItem& item, const CardFormHandler& handler,
                               CardBarcode barcode) const {
    using Object = CardSlot::Object;
    switch (item.target.object) {
        case Object::None:
            break;
        case Object::Barcode:
            item.value = std::move(barcode);
            break;
        case Object::Photo:
            item.value = box();
            break;
        case Object::Picture:
            item.value = CardPicture{box(), ObjPicPath};
            break;
        case Object::Background:
            item.value = CardBackground{ObjPicPath};
            break;
        case Object::Text: {
            // Fetched first because its colours are the fallback below; the other members set here
            // are overwritten.
            CardText text = handler.textBefore(item.target.index);
            const auto fore = colourValue(object_.ObjForeColor);
            const auto back = colourValue(object_.ObjBackColor);
            // A colour that is not a whole 32-bit number does not reject the text: one problem is
            // added, naming the foreground if both are bad, and the earlier colour stays.
            if (!fore || !back) {
                item.problems.append({AppError::TypeMismatch,
                                      QStringLiteral("Type mismatch: colour \"%1\" of %2")
                                          .arg(fore ? object_.ObjBackColor : object_.ObjForeColor,
                                               object_.ObjName)});
            }
            text.field = object_.ObjField;
            text.align =
                NumberForms::whole32Saturated(NumberForms::leadingNumber(object_.ObjAlign));
            text.box = box();
            text.fontName = object_.ObjFontName;
            text.fontSize = object_.ObjFontSize;
            text.setStyle(object_.ObjFontStyle);
            text.foreColor = fore.value_or(text.foreColor);
            text.backColor = back.value_or(text.backColor);
            text.caption = ObjCaption;
            item.value = std::move(text);
            break;
        }
    }
}

// The index must not be above lastIndex for the kind, since the list is read without a check;
// readItem makes sure of that. Names, captions and font names are stored with their blanks.
void CardFormReader::takeField(CardFormKind kind, int index, const QString& text,
                               CardBarcode& barcode) {
    if (kind == CardFormKind::Barcode) {
        takeBarcodeField(index, text, barcode);
        return;
    }
    switch (fieldsOf(kind)[index]) {
        case Target::Name:
            object_.ObjName = text;
            break;
        case Target::Left:
            object_.ObjLeft = boxValue(text);
            break;
        case Target::Top:
            object_.ObjTop = boxValue(text);
            break;
        case Target::Width:
            object_.ObjWidth = boxValue(text);
            break;
        case Target::Height:
            object_.ObjHeight = boxValue(text);
            break;
        case Target::PicPath:
            ObjPicPath = trimBlanks(text);
            break;
        case Target::Field:
            object_.ObjField = text;
            break;
        case Target::Align:
            // Kept as text in the current object; fillValue turns it back into a number.
            object_.ObjAlign = NumberForms::systemText(NumberForms::leadingNumber(text));
            break;
        case Target::FontName:
            object_.ObjFontName = text;
            break;
        case Target::FontSize:
            object_.ObjFontSize = singleOf(text);
            break;
        case Target::FontStyle:
            // The largest whole number not above it: 1.7 is bold, not italic.
            object_.ObjFontStyle =
                NumberForms::whole16Saturated(std::floor(NumberForms::leadingNumber(text)));
            break;
        case Target::ForeColor:
            object_.ObjForeColor = text;
            break;
        case Target::BackColor:
            object_.ObjBackColor = text;
            break;
        case Target::Caption:
            ObjCaption = text;
            break;
    }
}

// Fields not stored in the barcode's box go to its other members. The data field, formula and
// fixed text are also copied to the header, which therefore holds those of the barcode line read
// last.
void CardFormReader::takeBarcodeField(int index, const QString& text, CardBarcode& barcode) {
    using NumberForms::leadingNumber;
    using NumberForms::whole32Saturated;
    switch (index) {
        case 0:
            barcode.symbology = whole32Saturated(leadingNumber(trimBlanks(text)));
            break;
        case 1:
            barcode.box.left = boxValue(text);
            break;
        case 2:
            barcode.box.top = boxValue(text);
            break;
        case 3:
            barcode.box.width = boxValue(text);
            break;
        case 4:
            barcode.box.height = boxValue(text);
            break;
        case 5:
            barcode.dot = whole32Saturated(leadingNumber(trimBlanks(text)));
            break;
        case 6:
            header_.BarField = barcode.field = text;
            break;
        case 7:
            header_.BarFormula = barcode.formula = text;
            break;
        case 8:
            header_.BarString = barcode.fixedText = text;
            break;
        case 9:
            barcode.backColor = whole32Saturated(leadingNumber(text));
            break;
        case 10:
            barcode.sample = text;
            break;
        case 11:
            barcode.printedWidth = text;
            break;
        case 12:
            barcode.printedHeight = text;
            break;
        case 13:
            barcode.direction = whole32Saturated(leadingNumber(text));
            break;
        default:
            break;
    }
}

// The handler's head is called for any non-empty list, with 0 if the first line is no header, and
// that line is never tried as an item. Each item is handed over before the next line is read, so
// textBefore and barcodeBefore can answer from the items already received.
void CardFormReader::read(const QStringList& lines, CardFormHandler& handler) {
    if (lines.isEmpty())
        return;
    handler.head(readHead(lines.first()));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (auto item = readItem(lines.at(i), handler)) {
            item->line = int(i + 1);
            handler.item(*item);
        }
    }
}

// Gives the text before the first comma, or the whole line if there is none: " A , B" gives "A".
QString CardFormReader::printHeadLine(const QString& firstLine) {
    const qsizetype comma = firstLine.indexOf(u',');
    return trimBlanks(comma < 0 ? firstLine : firstLine.left(comma));
}

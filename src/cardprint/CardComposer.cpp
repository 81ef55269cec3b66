#include "cardprint/CardComposer.h"
#include "platform/ui/Dialogs.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>

#include <cmath>

#include "cardform/CardPainter.h"
#include "cardform/NumberForms.h"
#include "cardprint/BarcodeCaption.h"
#include "cardprint/CompositionMessages.h"
#include "cardprint/DataTexts.h"
#include "cardprint/LayoutPictures.h"
#include "cardprint/Track2.h"
#include "platform/BarcodeSymbology.h"
#include "platform/Codepage.h"
#include "platform/OleColor.h"
#include "store/PersonRecord.h"

namespace {

// Texts 29 and 30 are centred together about 1531 twips right of text 29's left.
constexpr double PairCentre = 1531;
constexpr int PairFirst = 28;   // text 29's slot
constexpr int PairSecond = 29;  // text 30's slot

AppError typeMismatch() {
    return {AppError::TypeMismatch, QStringLiteral("Type mismatch")};
}

// The loose reading: "12abc" gives 12 and an empty text 0, where exactNumber would give nothing.
qint32 leadingWhole(const QString& text) {
    return NumberForms::whole32Saturated(NumberForms::leadingNumber(text));
}

qint32 wholeEven(double value) {
    return NumberForms::whole32Saturated(std::nearbyint(value));
}

}  // namespace

CardComposer::CardComposer(Context context) : context_(std::move(context)) {}

QString CardComposer::stripeFontFor(const QString& outputDevice) {
    return trimBlanks(outputDevice).startsWith(u"XPS", Qt::CaseInsensitive)
               ? QString::fromLatin1(XpsStripeFont)
               : QString::fromLatin1(StripeFont);
}

// The device-context path goes by the layout's direction, and any text but "세로" counts as
// landscape. The other path ignores the direction and goes by the page's orientation.
QSizeF CardComposer::printedBackground(PrintPath path, QPageLayout::Orientation orientation,
                                       const QString& direction) {
    // The device-context boxes are the picture's printed boxes divided by the factors 3.12 and
    // 4.68 that cancelled their unit: the card lands where the other path puts it.
    if (path == PrintPath::DeviceContext)
        return direction == u"세로" ? QSizeF(3032, 4860) : QSizeF(4816, 3050);
    return orientation == QPageLayout::Portrait ? QSizeF(3100, 4900) : QSizeF(4900, 3140);
}

// Once stopped, item() ignores the remaining lines and finish() leaves a waiting pair unplaced.
// Pass true for `shown` where the operator has already been told, as placeBarcode does after its
// message.
void CardComposer::stop(const AppError& error, bool shown) {
    stopped_ = true;
    result_.error = error;
    result_.errorShown = shown;
}

void CardComposer::head(int fields) {
    const LayoutHeader& header = context_.layout;
    if (!printing() && fields >= 2 &&
        (header.CardDirection == u"가로" || header.CardDirection == u"세로")) {
        const bool landscape = header.CardDirection == u"가로";
        context_.surface.PicBack.size = landscape ? QSizeF(CardSide::LongEdge, CardSide::ShortEdge)
                                                  : QSizeF(CardSide::ShortEdge, CardSide::LongEdge);
        if (context_.onDirection)
            context_.onDirection(header.CardDirection);
    }
    // Only this file's own head line asks for a stripe.
    if (printing() && fields >= 4 && header.MsEncode == u"Y" && !context_.backLayout)
        printStripe();
}

void CardComposer::printStripe() {
    const QString family = stripeFontFor(context_.page->printer);
    // A substitute would print visibly and leave the stripe unencoded.
    if (QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) != 0) {
        CompositionMessages::stripeFontMissing(family);
        stop({AppError::FileNotFound, QStringLiteral("Font not installed: %1").arg(family)}, true);
        return;
    }
    const ColumnValue value = context_.person.column(context_.layout.MsField);
    if (value.error()) {
        stop(*value.error(), false);
        return;
    }
    // A value the stripe cannot hold would leave the card's stripe wrong or blank.
    if (!Track2::fits(value)) {
        stop(Track2::refuse(context_.layout.MsField, trimBlanks(value.toText())), true);
        return;
    }
    CardText stripe;
    stripe.fontName = family;
    stripe.fontSize = float(StripePointSize);
    stripe.foreColor = 0;
    result_.stripe = trimBlanks(value.toText());
    const CardPage& page = *context_.page;
    CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::Print)
        .paintText(stripe, result_.stripe);
}

// placeText stores its text in the same label, so a second line for a slot starts from the values
// of the first.
CardText CardComposer::textBefore(int slot) const {
    return context_.surface.Label[slot].text;
}

CardBarcode CardComposer::barcodeBefore() const {
    CardBarcode barcode = context_.surface.Barcod1.barcode;
    barcode.takeData(context_.layout);
    return barcode;
}

void CardComposer::item(const CardFormItem& item) {
    if (stopped_ || item.target.object == CardSlot::Object::None)
        return;
    // A colour that is no number is the text step's own error; anything else the reader
    // found keeps the object from being composed.
    for (const AppError& problem : item.problems) {
        if (problem.number != AppError::TypeMismatch) {
            clearPhoto();
            unbuilt_.add(item.line, problem);
            return;
        }
    }
    if (item.target.object == CardSlot::Object::Barcode) {
        placeBarcode(item);
        return;
    }
    if (const auto error = setObject(item))
        objectFailed(*error);
}

std::optional<AppError> CardComposer::setObject(const CardFormItem& item) {
    // Cleared first, so that a photo or picture does not leave the text of an earlier line in the
    // shared members.
    context_.members.PrintText.clear();
    using Object = CardSlot::Object;
    switch (item.target.object) {
        case Object::Photo:
            return placePhoto(std::get<CardBox>(item.value));
        case Object::Picture:
            return placePicture(item.target.index, std::get<CardPicture>(item.value));
        case Object::Background:
            return placeBackground(std::get<CardBackground>(item.value));
        case Object::Text:
            return placeText(item);
        case Object::Barcode:
        case Object::None:
            break;
    }
    return std::nullopt;
}

std::optional<AppError> CardComposer::placePhoto(const CardBox& box) {
    SurfacePhoto& photo = context_.surface.Photo;
    photo.box = box;
    photo.image = context_.person.photo();
    // A person without a photo is no error: the message is shown, the box stays set, and the
    // visible and enabled flags are left as they were.
    if (photo.image.isNull()) {
        CompositionMessages::noPhoto();
        return std::nullopt;
    }
    photo.visible = true;
    photo.enabled = true;
    context_.surface.composed({CardSlot::Object::Photo});
    if (printing()) {
        const CardPage& page = *context_.page;
        CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::Print)
            .paintPhoto(box, photo.image);
    }
    return std::nullopt;
}

std::optional<AppError> CardComposer::placePicture(int index, const CardPicture& picture) {
    SurfacePicture& slot = context_.surface.Image[index];
    slot.picture = picture;
    slot.toolTip = picture.path;
    context_.members.PicturePath = picture.path;
    // Dropped before reading, so a failed read leaves no older picture in the slot. An empty path
    // is no failure: the slot becomes visible without an image.
    slot.image = {};
    if (!picture.path.isEmpty()) {
        AppError error;
        slot.image = context_.pictures.read(picture.path, &error);
        if (slot.image.isNull())
            return error;
    }
    slot.visible = true;
    slot.enabled = true;
    context_.surface.composed({CardSlot::Object::Picture, index});
    if (printing()) {
        const CardPage& page = *context_.page;
        CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::Print)
            .paintPicture(picture, slot.image);
    }
    return std::nullopt;
}

std::optional<AppError> CardComposer::placeBackground(const CardBackground& background) {
    SurfaceArea& area = context_.surface.PicBack;
    const QString& path = background.path;
    context_.members.PicturePath = path;
    area.toolTip = path;
    // An empty path keeps whatever the card area showed, and prints nothing.
    if (path.isEmpty())
        return std::nullopt;
    AppError error;
    const QImage image = context_.pictures.read(path, &error);
    if (image.isNull()) {
        // A missing picture file is told by its own number, not as a missing file.
        if (error.number == AppError::FileNotFound || error.number == AppError::PathNotFound)
            return AppError{AppError::PictureNotFound,
                            QStringLiteral("File not found: %1").arg(path)};
        return error;
    }
    area.image = image;
    if (printing()) {
        const CardPage& page = *context_.page;
        CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::Print)
            .paintBackground(image, printedBackground(page.path, page.orientation,
                                                      context_.layout.CardDirection));
    }
    return std::nullopt;
}

std::optional<AppError> CardComposer::placeText(const CardFormItem& item) {
    const int slot = item.target.index;
    const CurrentObject& object = context_.object;
    IssueMembers& members = context_.members;
    const bool pair = slot == PairFirst || slot == PairSecond;
    CardText text = std::get<CardText>(item.value);
    if (text.align < 0 || text.align > 2)
        return AppError{AppError::InvalidPropertyValue, QStringLiteral("Invalid property value")};
    const auto back = NumberForms::exactNumber(object.ObjBackColor);
    if (!back)
        return typeMismatch();
    const qint32 backColour = NumberForms::whole32Saturated(*back);

    SurfaceText& label = context_.surface.Label[slot];
    label.transparent =
        backColour == OleColor::WindowBackground || (pair && backColour == OleColor::White);
    label.toolTip = object.ObjField;
    members.LabelCaption = text.caption;
    QString shown = text.caption;
    if (item.kind == CardFormKind::Variable) {
        members.DataText =
            DataTexts::value(label.toolTip, context_.person, context_.dataNames, context_.now);
        shown = members.DataText;
    }
    // The label takes any number: a text that is none is black.
    text.foreColor = leadingWhole(object.ObjForeColor);
    text.backColor = leadingWhole(object.ObjBackColor);
    label.text = text;
    label.shown = shown;
    label.visible = true;
    label.enabled = true;
    context_.surface.composed({CardSlot::Object::Text, slot});

    if (pair) {
        // Placed and printed once both of the pair are read (or the file ends).
        const qint32 width = wholeEven(CardPainter::captionWidth(text, shown));
        if (slot == PairFirst) {
            members.PairWidth1 = width;
            first_ = PairText{text, shown};
        } else {
            members.PairWidth2 = width;
            second_ = PairText{text, shown};
        }
        if (first_ && second_)
            placePair();
        return std::nullopt;
    }
    if (printing())
        printText(text, shown);
    return std::nullopt;
}

void CardComposer::printText(const CardText& text, const QString& shown) {
    IssueMembers& members = context_.members;
    const short style = context_.object.ObjFontStyle;
    if (style >= 0 && style <= 3) {
        members.printerBold = (style & 1) != 0;
        members.printerItalic = (style & 2) != 0;
    }
    CardText printed = text;
    printed.bold = members.printerBold;
    printed.italic = members.printerItalic;
    const CardPage& page = *context_.page;
    if (page.path == PrintPath::PrinterObject) {
        CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::Print)
            .paintText(printed, shown);
        return;
    }
    members.PrintText = shown;
    // The device context takes the text colour converted strictly.
    const auto fore = NumberForms::exactNumber(context_.object.ObjForeColor);
    if (!fore) {
        CompositionMessages::drawError(typeMismatch());
        return;
    }
    printed.foreColor = NumberForms::whole32Saturated(*fore);
    CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::DeviceContext)
        .paintText(printed, members.PrintText);
}

// Needs at least one half, since text 30 supplies the base when text 29 is missing. Both callers
// check this.
void CardComposer::placePair() {
    IssueMembers& members = context_.members;
    // The width members outlast a pair, so a missing half has to count as 0 here and not as an
    // older width.
    const qint32 firstWidth = first_ ? members.PairWidth1 : 0;
    const qint32 secondWidth = second_ ? members.PairWidth2 : 0;
    // A lone text 30 is centred about its own left.
    const double base = first_ ? first_->text.box.left : second_->text.box.left;
    // With text 29 at 500 and widths of 600 and 400 the middle is 2031, so the pair starts at 1531
    // and text 30 at 2131.
    members.PairLeft = wholeEven(base + PairCentre - (firstWidth + secondWidth) / 2.0);
    IssueSurface& surface = context_.surface;
    if (first_) {
        first_->text.box.left = float(members.PairLeft);
        surface.Label[PairFirst].text.box.left = first_->text.box.left;
        printPairText(first_->text, first_->shown);
    }
    if (second_) {
        second_->text.box.left = float(members.PairLeft + firstWidth);
        // Text 30 takes its measured width as its box, while text 29 keeps the width from the
        // layout and only moves.
        second_->text.box.width = float(secondWidth);
        surface.Label[PairSecond].text.box = second_->text.box;
        printPairText(second_->text, second_->shown);
    }
    // Emptied so that finish() does not place the pair again and a later line for either slot
    // starts a new one.
    first_.reset();
    second_.reset();
}

void CardComposer::printPairText(CardText text, const QString& shown) {
    if (!printing())
        return;
    // One line at the pair's place on either path, like the printer's own text output.
    text.align = 0;
    // The pair prints with its own bold and italic, and leaves them in the flags that a later text
    // with an invalid style inherits.
    context_.members.printerBold = text.bold;
    context_.members.printerItalic = text.italic;
    const CardPage& page = *context_.page;
    CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::Print)
        .paintText(text, trimBlanks(shown));
}

void CardComposer::finish() {
    // A file with only one text of the pair gets it placed here. The message below is shown even
    // after a stop.
    if (!stopped_ && (first_ || second_))
        placePair();
    // A file of many lines that cannot be composed gives one message, not one a line.
    if (!unbuilt_.isEmpty())
        Dialogs::message(unbuilt_.message());
}

void CardComposer::placeBarcode(const CardFormItem& item) {
    SurfaceBarcode& slot = context_.surface.Barcod1;
    slot.barcode = std::get<CardBarcode>(item.value);
    slot.caption = slot.barcode.sample;
    const QSize printed = slot.barcode.printedSize();
    context_.members.BarPrintWidth = printed.width();
    context_.members.BarPrintHeight = printed.height();
    bool fromField = false;
    if (item.hashes == CardFormReader::lastIndex(CardFormKind::Barcode)) {
        const LayoutHeader& header = context_.layout;
        const BarcodeCaption data = BarcodeCaption::compose(header.BarFormula, header.BarField,
                                                            header.BarString, context_.person);
        if (data.error) {
            const AppError& error = *data.error;
            // Printed, the person's barcode must carry the person's data or nothing.
            if (printing() && data.matched) {
                if (error.number == AppError::ColumnNotFound)
                    CompositionMessages::barcodeFieldMissing(trimBlanks(header.BarField));
                else
                    CompositionMessages::barcodeError(error);
                stop(error, true);
                return;
            }
            if (error.number != AppError::ColumnNotFound)
                CompositionMessages::barcodeError(error);
        } else if (data.caption) {
            slot.caption = *data.caption;
            fromField = true;
        }
    }
    slot.visible = true;
    slot.enabled = true;
    context_.surface.composed({CardSlot::Object::Barcode});
    // A value the symbology cannot hold is told on the preview as on a card, which stops.
    if (const auto refused = CardPainter::barcodeRefusal(slot.barcode, slot.caption)) {
        const BarcodeSymbology* entry = BarcodeSymbologies::find(slot.barcode.symbology);
        CompositionMessages::barcodeUnencodable(
            entry ? QString::fromLatin1(entry->name) : QString::number(slot.barcode.symbology),
            fromField ? trimBlanks(context_.layout.BarField) : QStringLiteral("견본 문자열"),
            slot.caption);
        if (printing())
            stop(*refused, true);
        return;
    }
    if (!printing())
        return;
    const CardPage& page = *context_.page;
    CardPainter(*page.painter, page.dotsPerInch, CardPainter::Mode::Print)
        .paintBarcode(slot.barcode, slot.caption, slot.barcode.printedBox());
}

void CardComposer::clearPhoto() {
    // Whichever object failed, the photo shows no picture afterwards.
    context_.surface.Photo.image = {};
}

void CardComposer::objectFailed(const AppError& error) {
    clearPhoto();
    if (error.number == AppError::PictureNotFound)
        CompositionMessages::pictureNotFound(context_.members.PicturePath);
    else
        CompositionMessages::objectError(error);
}

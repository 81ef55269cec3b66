#include "designer/LayoutLoader.h"

#include "cardform/CardFormFile.h"
#include "cardform/CardFormReader.h"
#include "cardform/NumberForms.h"
#include "designer/DesignerSlots.h"
#include "designer/SlotsSide.h"
#include "platform/Dialogs.h"
#include "platform/Imaging.h"
#include "platform/Paths.h"
#include "store/SharedState.h"

namespace {

int wholeTwips(const QString& text) {
    return NumberForms::whole32Saturated(NumberForms::leadingNumber(text));
}

QString samplePicturePath() {
    const QString folder = Paths::programFolder();
    const QString found = Paths::findPath(folder, QStringLiteral("sample.jpg"));
    return found.isEmpty() ? Paths::inProgramFolder(QStringLiteral("sample.jpg")) : found;
}

}  // namespace

QString LayoutLoader::missingFileMessage() {
    return QStringLiteral(
        "파일이 선택되지 않았거나 해당 경로에 파일이 없습니다.\n"
        "확인후 작업바랍니다.");
}

LayoutLoader::LayoutLoader(Kind kind, DesignerSlots& objects, SharedState& state)
    : kind_(kind), objects_(objects), state_(state) {}

bool LayoutLoader::load(const QString& path) {
    AppError error;
    const auto lines = CardFormFile::readLines(path, &error);
    if (!lines) {
        if (error.number == AppError::PathNotFound)
            Dialogs::message(missingFileMessage(), MsgIcon::Critical);
        return false;
    }
    CardFormReader reader(state_);
    // Fields that a short barcode line does not reach keep what the barcode showed.
    reader.Barcode = cardBarcodeOf(objects_, state_);
    CardFormReader::Handlers handlers;
    handlers.head = [this](int fields) {
        if (fields >= 1 && onSides)
            onSides(state_.CardSides);
        if (fields >= 2 && onDirection)
            onDirection(state_.CardDirection);
    };
    handlers.item = [this, &reader](const CardFormReader::Item& item) { build(reader, item); };
    reader.read(*lines, handlers);
    return true;
}

void LayoutLoader::build(const CardFormReader& reader, const CardFormReader::Item& item) {
    std::optional<AppError> error;
    const auto test = kind_ == Kind::Designer ? CardSideBuilder::NameTest::Exact
                                              : CardSideBuilder::NameTest::Lenient;
    const auto target = CardSideBuilder::targetOf(reader, item, test, &error);
    if (error)
        report(*error);
    switch (target.object) {
        case Object::None:
            return;
        case Object::Barcode: {
            setBarcodeSlot(objects_, reader.Barcode);
            objects_.Barcod1.visible = true;
            objects_.Barcod1.enabled = true;
            printedBarWidth_ = wholeTwips(objects_.txtPrtBarW);
            printedBarHeight_ = wholeTwips(objects_.txtPrtBarH);
            break;
        }
        case Object::Photo: {
            PhotoSlot& photo = objects_.Photo;
            photo.box = CardSideBuilder::boxOf(state_);
            photo.picture = picture(samplePicturePath());
            photo.visible = true;
            photo.enabled = true;
            break;
        }
        case Object::Picture: {
            PictureSlot& slot = objects_.ImgDT[target.slot];
            slot.box = CardSideBuilder::boxOf(state_);
            slot.path = reader.ObjPicPath;
            slot.picture = picture(reader.ObjPicPath);
            slot.visible = true;
            slot.enabled = true;
            break;
        }
        case Object::Background: {
            CanvasSlot& canvas = objects_.canvas;
            canvas.path = reader.ObjPicPath;
            if (!canvas.path.isEmpty()) {
                AppError failed;
                const QImage loaded = Imaging::read(canvas.path, &failed);
                // The canvas keeps the picture it showed; the path is kept all the same.
                if (loaded.isNull())
                    report(failed);
                else
                    canvas.picture = loaded;
            }
            break;
        }
        case Object::Text: {
            TextSlot& label = objects_.Label[target.slot];
            CardText text = cardTextOf(label, label.fontSize);
            // A colour that is no number leaves the text its colour, so that it stays
            // visible and is saved again.
            CardSideBuilder::readText(text, reader, CardSideBuilder::Colours::Lenient);
            setTextSlot(label, text);
            state_.LabelFontSize[target.slot] = text.fontSize;
            label.visible = true;
            label.enabled = true;
            break;
        }
    }
    if (onBuilt)
        onBuilt(target.object, target.slot);
}

QImage LayoutLoader::picture(const QString& path) {
    AppError error;
    const QImage loaded = Imaging::read(path, &error);
    if (!loaded.isNull())
        return loaded;
    report(error);
    return Imaging::missingPicture();
}

void LayoutLoader::report(const AppError& error) const {
    if (kind_ != Kind::Edit || error.number == AppError::PathNotFound)
        return;
    Dialogs::message(QStringLiteral("%1 %2").arg(error.number).arg(error.description));
}

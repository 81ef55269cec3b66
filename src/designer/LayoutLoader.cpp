#include "designer/LayoutLoader.h"

#include "cardform/CardFormFile.h"
#include "designer/DesignerSlots.h"
#include "platform/Dialogs.h"
#include "platform/Imaging.h"
#include "platform/Paths.h"
#include "store/SharedState.h"

namespace {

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
    CardFormReader(state_.layout, state_.object,
                   kind_ == Kind::Designer ? CardFormReader::NameTest::Exact
                                           : CardFormReader::NameTest::Lenient)
        .read(*lines, *this);
    return true;
}

void LayoutLoader::head(int fields) {
    if (fields >= 1 && onSides)
        onSides(state_.layout.CardSides);
    if (fields >= 2 && onDirection)
        onDirection(state_.layout.CardDirection);
}

CardText LayoutLoader::textBefore(int slot) const {
    return objects_.Label[slot].text;
}

CardBarcode LayoutLoader::barcodeBefore() const {
    // Fields that a short barcode line does not reach keep what the barcode showed.
    CardBarcode barcode = objects_.Barcod1.barcode;
    barcode.takeData(state_.layout);
    return barcode;
}

void LayoutLoader::item(const CardFormItem& item) {
    // A colour that is no number leaves the text its colour, so that it stays visible and is
    // saved again: only an object that was not built is told.
    if (item.target.object == Object::None) {
        for (const AppError& problem : item.problems)
            report(problem);
    }
    switch (item.target.object) {
        case Object::None:
            return;
        case Object::Barcode: {
            BarcodeSlot& slot = objects_.Barcod1;
            slot.barcode = std::get<CardBarcode>(item.value);
            slot.visible = true;
            slot.enabled = true;
            break;
        }
        case Object::Photo: {
            PhotoSlot& photo = objects_.Photo;
            photo.box = std::get<CardBox>(item.value);
            photo.image = picture(samplePicturePath());
            photo.visible = true;
            photo.enabled = true;
            break;
        }
        case Object::Picture: {
            PictureSlot& slot = objects_.ImgDT[item.target.index];
            slot.picture = std::get<CardPicture>(item.value);
            slot.image = picture(slot.picture.path);
            slot.visible = true;
            slot.enabled = true;
            break;
        }
        case Object::Background: {
            CanvasSlot& canvas = objects_.canvas;
            canvas.background = std::get<CardBackground>(item.value);
            if (!canvas.background.path.isEmpty()) {
                AppError failed;
                const QImage loaded = Imaging::read(canvas.background.path, &failed);
                // The canvas keeps the picture it showed; the path is kept all the same.
                if (loaded.isNull())
                    report(failed);
                else
                    canvas.image = loaded;
            }
            break;
        }
        case Object::Text: {
            TextSlot& label = objects_.Label[item.target.index];
            label.text = std::get<CardText>(item.value);
            label.transparent = label.text.backColor == OleColor::White;
            label.border = false;
            label.visible = true;
            label.enabled = true;
            break;
        }
    }
    if (onBuilt)
        onBuilt(item.target);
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

/*
 * Turns the lines of a layout file into filled designer slots. load() reads the lines and hands
 * them to CardFormReader, which calls back into head(), textBefore(), barcodeBefore() and item();
 * item() writes one slot and then tells onBuilt. Pictures pass through a cache of decoded files
 * that lasts for one load. Failures are gathered with their line number by report(), and load()
 * shows them together at the end for Kind::Edit only.
 */
#include "designer/LayoutLoader.h"

#include "cardform/CardFormFile.h"
#include "designer/DesignerSlots.h"
#include "platform/Imaging.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"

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
    // Emptied only after the lines were read, so a load that fails leaves unbuilt() as the
    // previous load set it. The empty cache also means that a picture file changed on disk since
    // the last load is decoded anew.
    decoded_.clear();
    samplePicturePath_.reset();
    unbuilt_ = {};
    CardFormReader(state_.layout, state_.object,
                   kind_ == Kind::Designer ? CardFormReader::NameTest::Exact
                                           : CardFormReader::NameTest::Lenient)
        .read(*lines, *this);
    // One message for the whole file, however many lines failed.
    if (kind_ == Kind::Edit && !unbuilt_.isEmpty())
        Dialogs::message(unbuilt_.message());
    return true;
}

void LayoutLoader::head(int fields) {
    // A head line with one field reports only the sides; the direction needs two.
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
    // report() files a problem under this line, so it is set before anything below can fail.
    line_ = item.line;
    // A colour that is no number leaves the text its colour, so that it stays visible and is
    // saved again; any other problem keeps the object from being built, and is told.
    for (const AppError& problem : item.problems) {
        if (problem.number != AppError::TypeMismatch) {
            // One such problem ends the item: its slot stays untouched and onBuilt is not called.
            report(problem);
            return;
        }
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
                // The reference points into the cache and holds only until the next decoded()
                // call, which may clear or grow the hash.
                const Decoded& loaded = decoded(canvas.background.path);
                // The canvas keeps the picture it showed; the path is kept all the same.
                if (loaded.image.isNull())
                    report(loaded.error);
                else
                    canvas.image = loaded.image;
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
    const Decoded& loaded = decoded(path);
    if (!loaded.image.isNull())
        return loaded.image;
    report(loaded.error);
    return Imaging::missingPicture();
}

const LayoutLoader::Decoded& LayoutLoader::decoded(const QString& path) {
    auto found = decoded_.constFind(path);
    // A failed read is cached as well, with its error, so a second line naming the same bad file
    // is reported again without another read.
    if (found == decoded_.constEnd()) {
        // With 32 files held, the next new path empties the whole cache first; earlier files are
        // decoded again if a later line names them.
        if (decoded_.size() >= MostDecoded)
            decoded_.clear();
        Decoded picture;
        picture.image = Imaging::read(path, &picture.error);
        found = decoded_.insert(path, picture);
    }
    return *found;
}

const QString& LayoutLoader::samplePicturePath() {
    // Searched for at the first photo of a load and then kept. When the search finds nothing, the
    // path directly in the program folder is used, so picture() still has a file to try and an
    // error to report.
    if (!samplePicturePath_) {
        const QString name = QStringLiteral("sample.jpg");
        const QString found = Paths::findPath(Paths::programFolder(), name);
        samplePicturePath_ = found.isEmpty() ? Paths::inProgramFolder(name) : found;
    }
    return *samplePicturePath_;
}

void LayoutLoader::report(const AppError& error) {
    // A picture whose folder is gone is left unsaid.
    if (error.number != AppError::PathNotFound)
        unbuilt_.add(line_, error);
}

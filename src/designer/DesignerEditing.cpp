/*
 * Adds an object by filling a slot and switching it on, and deletes one by switching its slot off.
 * Slots are never removed from their lists, so the index in an object's name keeps its meaning. A
 * new object is selected and then gets the handles, while a deletion works on whatever is
 * selected. The counters follow requests, not visible slots, and are raised before the helpers
 * test the limits.
 */
#include "designer/DesignerEditing.h"

#include "designer/DesignerHandling.h"
#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/Imaging.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"

namespace {

// The caption number as the text adds it: a blank before a number that is not negative.
QString captionNumber(qint16 count) {
    // 3 gives "고정문자 3". A negative count comes from deletions outnumbering requests: after
    // reset(), two deletions and one new text go 0, -1, -2, -1, and the caption is "고정문자-1".
    return count < 0 ? QString::number(count) : QLatin1Char(' ') + QString::number(count);
}

}  // namespace

void DesignerEditing::reset() {
    LabelCount = 0;
    ImageCount = 0;
}

void DesignerEditing::mnuStaticText() {
    ++LabelCount;
    Set_Label(QStringLiteral("고정문자"), false);
}

void DesignerEditing::mnuVariableText() {
    ++LabelCount;
    Set_Label(QStringLiteral("가변문자"), true);
}

void DesignerEditing::mnuImage() {
    // Tested before the counter is raised, so this refusal leaves ImageCount as it was, unlike one
    // in Set_Image.
    if (objects_.Photo.visible) {
        Dialogs::message(
            QStringLiteral("이미 사진이 선택되었습니다.선택된 사진을 지운후 작업바랍니다!"),
            MsgIcon::Critical);
        return;
    }
    ++ImageCount;
    Set_Image(true, Paths::inProgramFolder(QStringLiteral("sample.jpg")));
}

void DesignerEditing::mnuPic() {
    ++ImageCount;
    Set_Image(false, Paths::inProgramFolder(QStringLiteral("staticpic.jpg")));
}

void DesignerEditing::mnuBarCode() {
    // Back to a new barcode's place, size, data, bar width and symbology; the rest stays.
    const CardBarcode fresh;
    BarcodeSlot& bar = objects_.Barcod1;
    bar.barcode.box = fresh.box;
    bar.barcode.sample = fresh.sample;
    bar.barcode.dot = fresh.dot;
    bar.barcode.symbology = fresh.symbology;
    bar.visible = true;
    bar.enabled = true;
    handling_.select(DesignerObject::BarcodeName);
    // Comes last because the handles are placed around the box as it stands at the call.
    handling_.jum(handling_.SelObj());
}

void DesignerEditing::mnuDelField() {
    handling_.hideHandles();
    const QString name = trimBlanks(handling_.SelObj());
    const DesignerObject object = DesignerObject::byName(name);
    switch (object.kind) {
        case DesignerObject::Kind::Text: {
            TextSlot& slot = objects_.Label[object.index];
            // The slot is not replaced by a fresh one, as a picture's is: bold, italic, colours
            // and alignment survive for the next text that takes it.
            slot.text.box = {};
            slot.text.caption.clear();
            slot.text.field.clear();
            slot.enabled = false;
            slot.visible = false;
            --LabelCount;
            break;
        }
        case DesignerObject::Kind::Picture: {
            PictureSlot& picture = objects_.ImgDT[object.index];
            picture = PictureSlot{};
            --ImageCount;
            break;
        }
        case DesignerObject::Kind::Photo:
            objects_.Photo = PhotoSlot{};
            --ImageCount;
            break;
        case DesignerObject::Kind::Barcode: {
            BarcodeSlot& bar = objects_.Barcod1;
            bar.barcode.box = {};
            bar.barcode.sample.clear();
            bar.barcode.dot = 0;
            bar.barcode.symbology = CardBarcode{}.symbology;
            bar.visible = false;
            bar.enabled = false;
            break;
        }
        case DesignerObject::Kind::None:
            break;
    }
}

void DesignerEditing::Set_Label(const QString& kind, bool variable) {
    // The count already includes this request: 30 passes, 31 is refused.
    if (LabelCount > TextLimit) {
        Dialogs::message(QStringLiteral("고정문자 또는 가변문자를 더이상 추가할 수 없습니다"),
                         MsgIcon::Critical);
        return;
    }
    // The first hidden slot is taken, so a deleted text's place is filled again before higher
    // ones. With every slot visible, nothing is added and no message appears.
    for (int i = 0; i < int(objects_.Label.size()); ++i) {
        TextSlot& slot = objects_.Label[i];
        if (slot.visible)
            continue;
        // Bold, italic, colours and alignment stay as the slot last had them.
        slot.text.box = {0, 0, 1200, 200};
        slot.text.fontName = QStringLiteral("굴림체");
        slot.text.fontSize = 10;
        slot.text.caption = kind + captionNumber(LabelCount);
        slot.border = false;
        slot.enabled = true;
        slot.visible = true;
        slot.text.field = variable ? QStringLiteral("Empty") : QString();
        handling_.select(DesignerObject::text(i).selectionName());
        handling_.jum(handling_.SelObj());
        return;
    }
}

void DesignerEditing::Set_Image(bool photo, const QString& path) {
    // Pictures and the photo share this count, which already includes the request: 11 passes, 12
    // is refused.
    if (ImageCount >= PictureLimit) {
        Dialogs::message(QStringLiteral("사진 또는 그림을 더이상 추가할 수 없습니다"),
                         MsgIcon::Critical);
        return;
    }
    PictureSlot* slot = nullptr;
    int index = 0;
    if (!photo) {
        for (; index < int(objects_.ImgDT.size()); ++index) {
            if (!objects_.ImgDT[index].visible) {
                slot = &objects_.ImgDT[index];
                break;
            }
        }
        if (!slot)
            return;
    }
    // An object without its placeholder picture would not be saved: refuse it instead.
    AppError error;
    // Read before the slot is touched, so a failed read leaves the slot hidden and the selection
    // unchanged.
    const QImage picture = Imaging::read(path, &error);
    if (picture.isNull()) {
        Dialogs::message(errorBoxText(error), MsgIcon::Critical);
        return;
    }
    if (photo) {
        PhotoSlot& placeholder = objects_.Photo;
        placeholder.box = {0, 0, 1000, 1100};
        placeholder.image = picture;
        placeholder.visible = true;
        placeholder.enabled = true;
        handling_.select(QStringLiteral("PHOTO"));
    } else {
        slot->picture = {{100, 100, 1000, 1100}, path};
        slot->image = picture;
        slot->visible = true;
        slot->enabled = true;
        handling_.select(DesignerObject::picture(index).selectionName());
    }
    handling_.jum(handling_.SelObj());
}

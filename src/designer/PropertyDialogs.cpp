/*
 * Creates the property dialog for a named designer object and fills it from that object's slot.
 * The open function picks the builder by the kind the name resolves to and runs the dialog
 * modally; install makes open reachable through the designer's seams. A builder returns null when
 * the name is not of its kind, so callers must test the result. The dialogs receive the host as
 * well, since filling a box can already write back to the object.
 */
#include "designer/PropertyDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "cardform/NumberForms.h"
#include "designer/DesignerHandling.h"
#include "designer/DesignerHost.h"
#include "designer/DesignerSeams.h"
#include "designer/FrmBarSet.h"
#include "designer/PropertyDialogParts.h"
#include "designer/frmImageSet.h"
#include "designer/frmTextSet.h"
#include "platform/Codepage.h"
#include "platform/OleColor.h"
#include "store/SharedState.h"

using Kind = DesignerObject::Kind;
using NumberForms::cmText;

namespace PropertyDialogs {

std::unique_ptr<frmTextSet> textDialog(DesignerHost& host, const QString& name) {
    const DesignerObject object = DesignerObject::byName(name);
    if (object.kind != Kind::Text)
        return nullptr;
    const CardText& text = host.designerSlots().Label[object.index].text;
    auto dialog = std::make_unique<frmTextSet>(host, host.designerWindow());
    dialog->LblSelObj->setText(name);
    dialog->TxtTxtFieldNm->setText(text.caption);
    dialog->TxtTHeight->setText(cmText(text.box.height));
    dialog->TxtTWidth->setText(cmText(text.box.width));
    dialog->TxtTX->setText(cmText(text.box.left));
    dialog->TxtTY->setText(cmText(text.box.top));
    const QColor fore = OleColor::toQColor(text.foreColor);
    // Text and background get the same colour, so whatever the box contains cannot be seen and it
    // reads as a plain patch of colour.
    PropertyDialogParts::setSwatchText(dialog->TxtFcolor, fore);
    PropertyDialogParts::setSwatch(dialog->TxtFcolor, fore);
    PropertyDialogParts::setSwatch(dialog->TxtBcolor, OleColor::toQColor(text.backColor));
    // A text bound to a data field can have that field changed here; one without a field gets an
    // empty, disabled list.
    if (!text.field.isEmpty()) {
        dialog->CmbDbField->setEnabled(true);
        dialog->setDataFieldText(trimBlanks(text.field));
    } else {
        dialog->CmbDbField->setEnabled(false);
        dialog->CmbDbField->setEditText(QString());
    }
    // The button numbers do not follow the stored values: 0 selects Opt1, 1 selects Opt3 and 2
    // selects Opt2. Another value leaves the buttons as the dialog set them up.
    if (text.align == 0)
        dialog->Opt1->setChecked(true);
    else if (text.align == 1)
        dialog->Opt3->setChecked(true);
    else if (text.align == 2)
        dialog->Opt2->setChecked(true);
    return dialog;
}

std::unique_ptr<frmImageSet> pictureDialog(DesignerHost& host, const QString& name) {
    const DesignerSlots& objects = host.designerSlots();
    auto dialog = std::make_unique<frmImageSet>(host, host.designerWindow());
    const auto fillBoxes = [&dialog](const TwipsBox& box) {
        dialog->TxtHeight->setText(cmText(box.height));
        dialog->TxtWidth->setText(cmText(box.width));
        dialog->TxtX->setText(cmText(box.left));
        dialog->TxtY->setText(cmText(box.top));
    };
    // The background is recognised by its fixed name before any lookup. It has no box of its own,
    // so the four measures show "0", and only its picture path is taken from the canvas.
    if (name == DesignerObject::BackgroundName) {
        dialog->TxtFieldNm->setText(DesignerObject::BackgroundName);
        for (QLineEdit* box : {dialog->TxtHeight, dialog->TxtWidth, dialog->TxtX, dialog->TxtY})
            box->setText(QStringLiteral("0"));
        dialog->SSComImgFile->setEnabled(true);
        dialog->TxtImgFile->setText(objects.canvas.background.path);
        return dialog;
    }
    const DesignerObject object = DesignerObject::byName(name);
    // The photo gets its box but no file path, because its slot holds no path to show.
    if (object.kind == Kind::Photo) {
        dialog->TxtFieldNm->setText(DesignerObject::PhotoName);
        fillBoxes(objects.Photo.box);
    } else if (object.kind == Kind::Picture) {
        const CardPicture& picture = objects.ImgDT[object.index].picture;
        dialog->TxtFieldNm->setText(name);
        fillBoxes(picture.box);
        dialog->TxtImgFile->setText(picture.path);
    } else {
        // The dialog was already created above; the unique_ptr destroys it on this return.
        return nullptr;
    }
    return dialog;
}

std::unique_ptr<FrmBarSet> barcodeDialog(DesignerHost& host, const QString& name) {
    if (DesignerObject::byName(name).kind != Kind::Barcode)
        return nullptr;
    const CardBarcode& barcode = host.designerSlots().Barcod1.barcode;
    auto dialog = std::make_unique<FrmBarSet>(host, host.designerWindow());
    // Each box's change runs at once: the values flow back to the barcode as they are filled.
    dialog->TxtBarFieldNm->setText(name);
    // A copy, because barcode refers to the live slot. Filling the height can write back to it,
    // and the width, X and Y read afterwards must still be the original ones.
    const TwipsBox box = barcode.box;
    dialog->TxtBarHeight->setText(cmText(box.height));
    dialog->TxtBarWidth->setText(cmText(box.width));
    dialog->TxtBarX->setText(cmText(box.left));
    dialog->TxtBarY->setText(cmText(box.top));
    dialog->TxtBarDot->setText(QString::number(NumberForms::whole16Saturated(barcode.dot)));
    dialog->TxtBarSample->setText(barcode.sample);
    dialog->txtDirection->setText(
        QString::number(NumberForms::whole32Saturated(barcode.direction)));
    dialog->CmbBarPrt->setEditText(shared().layout.BarFormula);
    dialog->CmbBarUseField->setEditText(shared().layout.BarField);
    // Both are copied before either box is filled, for the same reason: setting the printed width
    // could otherwise alter the height before it is read.
    const QString printedWidth = barcode.printedWidth;
    const QString printedHeight = barcode.printedHeight;
    dialog->txtPrtWidth->setText(
        NumberForms::printSizeCmText(NumberForms::leadingNumber(printedWidth)));
    dialog->txtPrtHeight->setText(
        NumberForms::printSizeCmText(NumberForms::leadingNumber(printedHeight)));
    return dialog;
}

// The dialog lives only within its if statement and is destroyed once exec returns. A name that
// resolves to no object opens nothing.
void open(DesignerHost& host, const QString& name) {
    if (name == DesignerObject::BackgroundName) {
        if (auto dialog = pictureDialog(host, name))
            dialog->exec();
        return;
    }
    switch (DesignerObject::byName(name).kind) {
        case Kind::Text:
            if (auto dialog = textDialog(host, name))
                dialog->exec();
            break;
        case Kind::Picture:
        case Kind::Photo:
            if (auto dialog = pictureDialog(host, name))
                dialog->exec();
            break;
        case Kind::Barcode:
            if (auto dialog = barcodeDialog(host, name))
                dialog->exec();
            break;
        case Kind::None:
            break;
    }
}

// Must run before the designer asks for a property dialog, since the designer reaches this code
// through the function stored here.
void install() {
    designerSeams().openPropertyDialog = &PropertyDialogs::open;
}

}  // namespace PropertyDialogs

/*
 * Edits the designer's barcode in a modal-style property dialog where each change is written
 * through as it is made. The constructor first builds and connects the controls, then Form_Load
 * fills them, so text set while loading already runs through the change handlers. Box, colours and
 * symbology go to the barcode slot of the host, while data field, formula and fixed text go to the
 * shared layout header. The closing path, done, fills in blank printed sizes.
 */
#include "designer/FrmBarSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cardform/BarcodeFormulas.h"
#include "cardform/CardFormWriter.h"
#include "cardform/NumberForms.h"
#include "designer/DesignerHandling.h"
#include "designer/DesignerHost.h"
#include "designer/PropertyDialogParts.h"
#include "platform/BarcodeSymbology.h"
#include "platform/Codepage.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/TwipsForm.h"
#include "store/SharedState.h"

namespace {

// New entries for a combo box whose text is set on its own: adding to an empty list would
// make the first entry its text.
void addKeepingText(QComboBox* combo, const QStringList& entries) {
    // QComboBox makes the first item current when items are added to an empty list, which
    // overwrites the edit text; hence the text is saved before and put back after.
    const QString text = combo->currentText();
    combo->addItems(entries);
    combo->setEditText(text);
}

}  // namespace

FrmBarSet::FrmBarSet(DesignerHost& host, QWidget* parent)
    : QDialog(parent, PropertyDialogParts::FixedDialog), host_(host) {
    PropertyDialogParts::setUp(this, "FrmBarSet", QStringLiteral("바코드필드"), 6240, 7560);
    // The connections made here must exist before Form_Load runs: setting TxtBarString there is
    // what gives acceptedFixed_ its starting value.
    buildControls();
    Form_Load();
}

void FrmBarSet::buildControls() {
    const TwipsForm dialog(this);
    const TwipsForm top(dialog.add<QWidget>({0, 0, 6240, 720}));
    top.label(QStringLiteral("필드명 :"), {240, 240, 1440, 255});
    TxtBarFieldNm = TwipsForm::named(top.box({1800, 210, 2400, 300}), "TxtBarFieldNm");
    TxtBarFieldNm->setEnabled(false);

    const TwipsForm middle(dialog.add<QWidget>({0, 720, 6240, 6000}));
    // Returns the rectangle of the entry beside the caption. Rows are 420 twips apart, so row 3
    // has its entry at 240 + 3 × 420 = 1500 and its caption 30 twips lower.
    const auto row = [&middle](int index, const QString& caption) {
        middle.label(caption, {240, 270 + index * 420, 1560, 255});
        return TwipsRect{1800, 240 + index * 420, 4200, 300};
    };
    const auto rowCombo = [&middle, &row](int index, const QString& caption, const char* name) {
        return TwipsForm::named(middle.combo(row(index, caption), ComboTyping::NeverChooses), name);
    };
    const auto rowBox = [&middle, &row](int index, const QString& caption, const char* name) {
        return TwipsForm::named(middle.box(row(index, caption)), name);
    };
    CmbBarType = rowCombo(0, QStringLiteral("Barcode Type :"), "CmbBarType");
    TxtBarDot = rowBox(1, QStringLiteral("Barcode Dot  : "), "TxtBarDot");
    TxtBarDot->resize(Twips::toPixels(1215), TxtBarDot->height());
    TxtBarSample = rowBox(2, QStringLiteral("Sample Data  : "), "TxtBarSample");
    CmbBarUseField = rowCombo(3, QStringLiteral("사용Data 항목 :"), "CmbBarUseField");
    CmbBarPrt = rowCombo(4, QStringLiteral("사용공식      :"), "CmbBarPrt");
    TxtBarString = rowBox(5, QStringLiteral("사용문자열    : "), "TxtBarString");
    SSComBcolor = TwipsForm::named(
        middle.add<QPushButton>({1800, 2730, 1455, 360}, QStringLiteral("바탕색")), "SSComBcolor");
    TxtBcolor = TwipsForm::named(middle.box({3360, 2760, 1215, 300}), "TxtBcolor");
    TxtBcolor->setEnabled(false);
    TxtBcolor->hide();

    FrmPos = TwipsForm::named(
        middle.add<QGroupBox>({240, 3240, 5760, 2640}, QStringLiteral("위치")), "FrmPos");
    const TwipsForm position(FrmPos);
    const auto box = [&position](int column, int line, const QString& caption, const char* name) {
        position.label(caption, {240 + column * 2760, 450 + line * 480, 960, 255});
        return TwipsForm::named(position.box({1200 + column * 2760, 420 + line * 480, 1335, 300}),
                                name);
    };
    TxtBarWidth = box(0, 0, QStringLiteral("폭      :"), "TxtBarWidth");
    TxtBarHeight = box(1, 0, QStringLiteral("높이    :"), "TxtBarHeight");
    TxtBarX = box(0, 1, QStringLiteral("X좌표 :"), "TxtBarX");
    TxtBarY = box(1, 1, QStringLiteral("Y좌표 :"), "TxtBarY");
    txtPrtWidth = box(0, 2, QStringLiteral("출력폭  :"), "txtPrtWidth");
    txtPrtHeight = box(1, 2, QStringLiteral("출력높이:"), "txtPrtHeight");
    txtDirection = box(0, 3, QStringLiteral("방 향 : "), "txtDirection");

    const TwipsForm bottom(dialog.add<QWidget>({0, 6720, 6240, 840}));
    SSComOk = TwipsForm::named(
        bottom.add<QPushButton>({2400, 120, 1455, 495}, QStringLiteral("확  인")), "SSComOk");
    PropertyDialogParts::noDefaultButton(this);

    // QComboBox sends activated for the user's choice and not for setCurrentIndex or setEditText,
    // so filling the lists in Form_Load does not write anything back.
    connect(CmbBarType, &QComboBox::activated, this, &FrmBarSet::CmbBarType_Click);
    connect(CmbBarUseField, &QComboBox::activated, this, &FrmBarSet::CmbBarUseField_Click);
    connect(CmbBarPrt, &QComboBox::activated, this, &FrmBarSet::CmbBarPrt_Click);
    connect(TxtBarDot, &QLineEdit::textChanged, this, [this](const QString& text) {
        barcode().dot = NumberForms::whole32Saturated(NumberForms::leadingNumber(text));
        host_.objectsChanged();
    });
    // Only text that can be stored reaches the barcode. After a refusal the box has been set back,
    // and that change has already come through this handler on its own.
    connect(TxtBarSample, &QLineEdit::textChanged, this, [this] {
        if (!takeStorable(TxtBarSample, acceptedSample_))
            return;
        barcode().sample = acceptedSample_;
        host_.objectsChanged();
    });
    connect(TxtBarString, &QLineEdit::textChanged, this, [this] {
        if (takeStorable(TxtBarString, acceptedFixed_))
            shared().layout.BarString = acceptedFixed_;
    });
    connect(SSComBcolor, &QPushButton::clicked, this, &FrmBarSet::SSComBcolor_Click);
    // Each row ties a box to the member of the barcode's box it edits. The flag marks the two
    // sizes, which may not be negative, while a position may.
    const std::tuple<QLineEdit*, float TwipsBox::*, bool> lengths[] = {
        {TxtBarWidth, &TwipsBox::width, true},
        {TxtBarHeight, &TwipsBox::height, true},
        {TxtBarX, &TwipsBox::left, false},
        {TxtBarY, &TwipsBox::top, false}};
    for (const auto& [edit, property, isSize] : lengths) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit = edit, property = property, isSize = isSize] {
                    takeLength(property, edit, isSize);
                });
    }
    connect(txtPrtWidth, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The printed size is kept as text, apart from the box's size; barcodeTarget falls back to
        // the box's size when it is empty or 0.
        barcode().printedWidth = NumberForms::printSizeText(NumberForms::cmToTwips(text));
    });
    connect(txtPrtHeight, &QLineEdit::textChanged, this, [this](const QString& text) {
        barcode().printedHeight = NumberForms::printSizeText(NumberForms::cmToTwips(text));
    });
    connect(txtDirection, &QLineEdit::textChanged, this, [this](const QString& text) {
        barcode().direction = NumberForms::whole32Saturated(NumberForms::leadingNumber(text));
        host_.objectsChanged();
    });
    connect(SSComOk, &QPushButton::clicked, this, &FrmBarSet::SSComOk_Click);
}

void FrmBarSet::Form_Load() {
    PropertyDialogParts::placeBeside(this, host_.designerWindow());
    const CardBarcode& barcode = this->barcode();
    // The colour chooser starts from the barcode's own colour.
    colour_ = barcode.backColor;
    PropertyDialogParts::setSwatch(TxtBcolor, OleColor::toQColor(colour_));

    CmbBarUseField->setEditText(shared().layout.BarField);
    CmbBarPrt->setEditText(shared().layout.BarFormula);
    // Setting a non-empty text triggers the textChanged handler, which records it in
    // acceptedFixed_. That is the text a later refusal returns to.
    TxtBarString->setText(shared().layout.BarString);
    TxtBarFieldNm->setText(QStringLiteral("Barcode"));

    CmbBarType->addItems(BarcodeSymbologies::names());
    // Symbology numbers count from 1 in the order of the list, so number 3 is entry 2. The value 0
    // is shown as "3 of 9" but stays 0 in the barcode until an entry is chosen.
    if (barcode.symbology == 0) {
        CmbBarType->setEditText(QStringLiteral("3 of 9"));
    } else if (BarcodeSymbologies::find(barcode.symbology)) {
        CmbBarType->setCurrentIndex(barcode.symbology - 1);
    } else {
        // A number no entry stands for: nothing is chosen and the barcode keeps it.
        CmbBarType->setCurrentIndex(-1);
    }

    // With no data field set, the first data name is shown as the suggestion. DataName is read
    // from index 1 here, up to 10.
    if (CmbBarUseField->currentText().isEmpty())
        CmbBarUseField->setEditText(trimBlanks(shared().DataName[1]));
    QStringList names;
    for (int k = 1; k <= 10; ++k)
        names << trimBlanks(shared().DataName[k]);
    addKeepingText(CmbBarUseField, names);
    fillFormulas(CmbBarUseField->currentText());
}

CardBarcode& FrmBarSet::barcode() {
    return host_.designerSlots().Barcod1.barcode;
}

void FrmBarSet::fillFormulas(const QString& field) {
    // Clearing also drops the edit text, so the first formula is set anew before the list is added
    // around it. For a field named "A" the text becomes "A+차수".
    CmbBarPrt->clear();
    CmbBarPrt->setEditText(field + QStringLiteral("+차수"));
    addKeepingText(CmbBarPrt, BarcodeFormulas::forField(field));
}

void FrmBarSet::CmbBarType_Click(int index) {
    // The entry's index counts from 0 and the symbology from 1, the reverse of the step in
    // Form_Load.
    barcode().symbology = index + 1;
    host_.objectsChanged();
}

void FrmBarSet::CmbBarUseField_Click() {
    const QString field = CmbBarUseField->currentText();
    // The refill has to come before BarFormula is read, since it sets the text that is read.
    // Choosing a field therefore also replaces the formula with the field's first one.
    fillFormulas(field);
    shared().layout.BarFormula = CmbBarPrt->currentText();
    shared().layout.BarField = field;
}

void FrmBarSet::CmbBarPrt_Click() {
    shared().layout.BarFormula = CmbBarPrt->currentText();
}

void FrmBarSet::SSComBcolor_Click() {
    const auto chosen = Choosers::colour(this, OleColor::toQColor(colour_));
    // Cancelling the chooser gives no colour and leaves swatch, barcode and colour_ unchanged.
    if (!chosen)
        return;
    colour_ = OleColor::fromQColor(*chosen);
    PropertyDialogParts::setSwatch(TxtBcolor, *chosen);
    barcode().backColor = colour_;
    host_.objectsChanged();
}

void FrmBarSet::takeLength(float TwipsBox::*property, QLineEdit* box, bool isSize) {
    const double twips = NumberForms::cmToTwips(box->text());
    // A value that is not taken leaves the barcode at its last accepted length while the typed
    // text stays in the box. At about 567 twips to the centimetre, 60 cm gives about 34,000,
    // beyond the 16-bit limit of 32,767.
    if (!NumberForms::whole16(twips) || (isSize && twips < 0))
        return;
    barcode().box.*property = static_cast<float>(twips);
    host_.objectsChanged();
    host_.jum(DesignerObject::BarcodeName);
}

bool FrmBarSet::takeStorable(QLineEdit* box, QString& accepted) {
    const QString text = box->text();
    if (CardFormText::isStorable(text)) {
        accepted = text;
        return true;
    }
    PropertyDialogParts::showRefusal({box, CardFormText::refusalMessage()});
    // Putting the accepted text back changes the box, so the caller's textChanged handler runs
    // again inside this call. It is the reason `accepted` must hold only text that passed the
    // test.
    box->setText(accepted);
    return false;
}

void FrmBarSet::SSComOk_Click() {
    accept();
}

// QDialog leads both accept and reject here, so the button, Escape and the window's close box all
// complete the printed size. The flag is set first, so the completion runs once even if done is
// entered again. With a blank printed width and "3" in TxtBarWidth, the printed width becomes 3 cm
// in twips.
void FrmBarSet::done(int result) {
    if (!completed_) {
        completed_ = true;
        if (trimBlanks(txtPrtWidth->text()).isEmpty())
            barcode().printedWidth =
                NumberForms::printSizeText(NumberForms::cmToTwips(TxtBarWidth->text()));
        if (trimBlanks(txtPrtHeight->text()).isEmpty())
            barcode().printedHeight =
                NumberForms::printSizeText(NumberForms::cmToTwips(TxtBarHeight->text()));
        host_.jum(DesignerObject::BarcodeName);
    }
    QDialog::done(result);
}

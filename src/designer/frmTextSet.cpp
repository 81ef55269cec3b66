/*
 * Edits one text object of the designer while the canvas shows the result. The opener puts the
 * object's name in the hidden LblSelObj before showing the dialog; showing it copies font and
 * colours into working_ and fills the font controls. Handlers change working_ and then call
 * FieldName_Set, which writes the whole dialog to the text's slot and tells the host to redraw.
 * Caption, data field, position, alignment and colour swatches are not loaded on show, so the
 * opener has to fill them. Writes take effect at once and no earlier state is kept for undoing
 * them.
 */
#include "designer/frmTextSet.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "cardform/CardFormWriter.h"
#include "cardform/NumberForms.h"
#include "cardform/TextFieldKeys.h"
#include "designer/DesignerHandling.h"
#include "designer/DesignerHost.h"
#include "designer/PropertyDialogParts.h"
#include "platform/Codepage.h"
#include "platform/OleColor.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowEdge.h"
#include "platform/ui/WindowsFonts.h"
#include "store/SharedState.h"

namespace {

// The weight is tested against Regular alone, so any other text, even an empty one, counts as
// bold.
const QString Regular = QStringLiteral("보통");
const QString Bold = QStringLiteral("굵게");
const QString EmptyField = QStringLiteral("Empty");

QString fontSizeMessage() {
    return QStringLiteral("폰트 크기는 0보다 큰 숫자로 입력하십시오.");
}

}  // namespace

// The controls are built first because Form_Load fills one of them. Form_Load runs once here,
// Form_Activate on every show.
frmTextSet::frmTextSet(DesignerHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), host_(host) {
    PropertyDialogParts::setUp(this, "frmTextSet", QString(), 4635, 6090);
    buildControls();
    WindowEdge::outline(this);
    Form_Load();
}

bool frmTextSet::isTransparentBack(qint32 backColor) {
    // The raw colour values are compared, so another system colour that happens to look white
    // still gives a background.
    return backColor == OleColor::White || backColor == OleColor::WindowBackground;
}

void frmTextSet::buildControls() {
    XGroupBox1 = TwipsForm::named(
        TwipsForm(this).add<QGroupBox>({0, 0, 4635, 6090}, QStringLiteral("텍스트 설정")),
        "XGroupBox1");
    // The group box covers the whole frameless dialog, so it gets the mouse presses that would
    // otherwise reach the window; eventFilter uses them to drag it.
    XGroupBox1->installEventFilter(this);
    const TwipsForm form(XGroupBox1);

    form.label(QStringLiteral("필 드 명"), {120, 390, 1380, 255});
    TxtTxtFieldNm = TwipsForm::named(form.box({1500, 360, 2955, 300}), "TxtTxtFieldNm");
    form.label(QStringLiteral("D a t a    F i e l d "), {120, 790, 1380, 255});
    CmbDbField = TwipsForm::named(form.combo({1500, 760, 2955, 300}, ComboTyping::NeverChooses),
                                  "CmbDbField");
    // The user can pick but not type, while setEditText can still show a field that is missing
    // from the list. A pick has no handler of its own here: the next FieldName_Set reads it.
    CmbDbField->lineEdit()->setReadOnly(true);

    const TwipsForm properties(
        form.add<QGroupBox>({120, 1170, 4395, 2370}, QStringLiteral("속성")));
    properties.label(QStringLiteral("폰  트  명"), {120, 390, 1200, 255});
    CmbFont = TwipsForm::named(properties.combo({1320, 360, 2955, 300}, ComboTyping::NeverChooses),
                               "CmbFont");
    properties.label(QStringLiteral("폰  트  굵  기"), {120, 790, 1200, 255});
    cmbbold =
        TwipsForm::named(properties.combo({1320, 760, 1455, 300}, ComboTyping::None), "cmbbold");
    properties.label(QStringLiteral("폰  트  크  기"), {120, 1190, 1200, 255});
    cmbsize = TwipsForm::named(properties.combo({1320, 1160, 1455, 300}, ComboTyping::NeverChooses),
                               "cmbsize");
    SSComFcolor = TwipsForm::named(
        properties.add<QPushButton>({120, 1560, 2535, 330}, QStringLiteral("Forground Color(&R)")),
        "SSComFcolor");
    TxtFcolor = TwipsForm::named(properties.box({2760, 1575, 1515, 300}), "TxtFcolor");
    SSComBcolor = TwipsForm::named(
        properties.add<QPushButton>({120, 1950, 2535, 330}, QStringLiteral("Background Color(&B)")),
        "SSComBcolor");
    TxtBcolor = TwipsForm::named(properties.box({2760, 1965, 1515, 300}), "TxtBcolor");
    // The colour boxes are swatches for display. Their text is not read back; the colours are held
    // in working_.
    TxtFcolor->setEnabled(false);
    TxtBcolor->setEnabled(false);

    const auto boxes = PropertyDialogParts::positionFrame(
        form, {120, 3630, 4395, 1110}, {"TxtTWidth", "TxtTHeight", "TxtTX", "TxtTY"});
    TxtTWidth = boxes.width;
    TxtTHeight = boxes.height;
    TxtTX = boxes.left;
    TxtTY = boxes.top;

    const TwipsForm alignment(form.add<QGroupBox>({120, 4830, 4395, 570}, QStringLiteral("정렬")));
    Opt1 = TwipsForm::named(
        alignment.add<QRadioButton>({120, 240, 1395, 255}, QStringLiteral("왼쪽정렬")), "Opt1");
    Opt2 = TwipsForm::named(
        alignment.add<QRadioButton>({1500, 240, 1455, 255}, QStringLiteral("가운데정렬")), "Opt2");
    Opt3 = TwipsForm::named(
        alignment.add<QRadioButton>({2940, 240, 1395, 255}, QStringLiteral("오른쪽정렬")), "Opt3");

    SSComOk = TwipsForm::named(
        form.add<QPushButton>({720, 5490, 1455, 465}, QStringLiteral("  확 인")), "SSComOk");
    CmdClose = TwipsForm::named(
        form.add<QPushButton>({2460, 5490, 1455, 465}, QStringLiteral("  취 소")), "CmdClose");
    // Not for display: it stores the name of the text being edited, which slotOfName turns into a
    // slot.
    LblSelObj = TwipsForm::named(form.add<QLabel>({0, 0, 1200, 255}), "LblSelObj");
    LblSelObj->hide();
    // With a default button, Enter in a box would press it as well as write the value.
    PropertyDialogParts::noDefaultButton(this);

    // activated fires for the user's choices and not for changes made in code, so Form_Activate
    // can refill the combos without writing to the text.
    connect(CmbFont, &QComboBox::activated, this, &frmTextSet::CmbFont_Click);
    connect(cmbbold, &QComboBox::activated, this, &frmTextSet::cmbbold_Click);
    connect(cmbsize, &QComboBox::activated, this, &frmTextSet::cmbsize_Click);
    // A typed size need not be in the list, so Enter is connected separately.
    connect(cmbsize->lineEdit(), &QLineEdit::returnPressed, this, &frmTextSet::cmbsize_Click);
    connect(SSComFcolor, &QPushButton::clicked, this, &frmTextSet::SSComFcolor_Click);
    connect(SSComBcolor, &QPushButton::clicked, this, &frmTextSet::SSComBcolor_Click);
    // The codes do not follow the order of the buttons: left is 0, centre 2 and right 1. Numbering
    // them by position would swap centre and right.
    const std::pair<QRadioButton*, int> options[] = {{Opt1, 0}, {Opt2, 2}, {Opt3, 1}};
    for (const auto& [option, code] : options) {
        // toggled fires for the button going off as well as the one going on; just the latter may
        // set the code. Unlike activated it also fires when code checks a button.
        connect(option, &QRadioButton::toggled, this, [this, code = code](bool on) {
            if (on)
                Opt_Click(code);
        });
    }
    writeOnEnter(TxtTxtFieldNm, nullptr);
    writeOnEnter(TxtTWidth, TxtTHeight);
    writeOnEnter(TxtTHeight, TxtTX);
    writeOnEnter(TxtTX, TxtTY);
    writeOnEnter(TxtTY, nullptr);
    connect(SSComOk, &QPushButton::clicked, this, &frmTextSet::SSComOk_Click);
    connect(CmdClose, &QPushButton::clicked, this, &frmTextSet::CmdClose_Click);
}

// The write comes first, and focus moves on only when no value was refused. A null next leaves the
// focus where it is.
void frmTextSet::writeOnEnter(QLineEdit* box, QWidget* next) {
    connect(box, &QLineEdit::returnPressed, this, [this, next] {
        if (FieldName_Set() && next)
            next->setFocus();
    });
}

// The list depends on DataName at the time the dialog is constructed; a later change does not
// reach it.
void frmTextSet::Form_Load() {
    PropertyDialogParts::placeBeside(this, host_.designerWindow());
    CmbDbField->addItems(TextFieldKeys::listEntries(shared().DataName));
}

void frmTextSet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// Font_Get must run first, since the combos show what it put in working_.
void frmTextSet::Form_Activate() {
    Font_Get();
    CmbFont->clear();
    CmbFont->addItems(WindowsFonts::screenFonts());
    // Filling an empty combo selects its first entry, so the text's own font is set afterwards.
    // This also shows a font that is not installed.
    CmbFont->setEditText(working_.fontName);
    cmbbold->clear();
    cmbbold->addItems({Regular, Bold});
    cmbbold->setCurrentIndex(working_.bold ? 1 : 0);
    cmbsize->clear();
    for (const char* size : {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28",
                             "32", "40", "48", "60"})
        cmbsize->addItem(QString::fromLatin1(size));
    // Shows a size outside the list too, such as 13.
    cmbsize->setEditText(working_.sizeText);
}

// The name of another kind of object also gives -1, even though it has an index, so a picture's
// index cannot be used on Label.
int frmTextSet::slotOfName() const {
    const DesignerObject object = DesignerObject::byName(trimBlanks(LblSelObj->text()));
    return object.kind == DesignerObject::Kind::Text ? object.index : -1;
}

void frmTextSet::Font_Get() {
    const int slot = slotOfName();
    if (slot < 0)
        return;
    const CardText& text = host_.designerSlots().Label[slot].text;
    working_.slot = static_cast<qint16>(slot);
    working_.bold = text.bold;
    // No control edits italic. It is carried along because FieldName_Set writes it back; without
    // this copy each write would clear it.
    working_.italic = text.italic;
    working_.fontName = text.fontName;
    working_.sizeText = NumberForms::systemText(text.fontSize);
    working_.foreColor = text.foreColor;
    working_.backColor = text.backColor;
}

void frmTextSet::setDataFieldText(const QString& field) {
    const QString shown = TextFieldKeys::shownFor(field, shared().DataName);
    const int index = CmbDbField->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With no match the index stays on the earlier entry and just the edit text changes. Readers
    // must therefore use currentText(), not the index.
    if (index >= 0)
        CmbDbField->setCurrentIndex(index);
    CmbDbField->setEditText(shown);
}

// The reverse of setDataFieldText: it replaces a list entry by the form that is stored in the
// text.
void frmTextSet::Set_DBfield() {
    const QString text = CmbDbField->currentText();
    const QString field = TextFieldKeys::normalised(text, shared().DataName);
    if (field != text)
        CmbDbField->setEditText(field);
}

// Writes everything it can: a refused value does not hold back the others, and the first refusal
// is the one reported. When LblSelObj names no text nothing is written, yet the result is true.
bool frmTextSet::FieldName_Set() {
    std::optional<PropertyDialogParts::Refusal> refusal;
    const int slot = slotOfName();
    if (slot >= 0) {
        TextSlot& label = host_.designerSlots().Label[slot];
        CardText& text = label.text;
        working_.slot = static_cast<qint16>(slot);
        text.align = working_.alignment;
        const QString caption = trimBlanks(TxtTxtFieldNm->text());
        // A caption that cannot be stored leaves the old one in the text.
        if (CardFormText::isStorable(caption))
            text.caption = caption;
        else
            refusal = {TxtTxtFieldNm, CardFormText::refusalMessage()};
        // The box holds the stored form just long enough to be read; setDataFieldText then puts
        // the readable entry back.
        Set_DBfield();
        text.field = CmbDbField->currentText();
        setDataFieldText(text.field);
        text.bold = working_.bold;
        text.italic = working_.italic;
        text.fontName = working_.fontName;
        text.fontSize = NumberForms::toSingle(NumberForms::leadingNumber(working_.sizeText));
        text.foreColor = working_.foreColor;
        text.backColor = working_.backColor;
        // Derived again on each write, so the flag cannot drift from the background colour.
        label.transparent = isTransparentBack(working_.backColor);
        // The boxes go in the order width, height, left, top, as positionFrame made them.
        const auto geometry =
            PropertyDialogParts::writeCentimetres(text.box, {TxtTWidth, TxtTHeight, TxtTX, TxtTY});
        // The geometry has been handled by now; a caption refusal merely takes precedence in the
        // message.
        if (!refusal)
            refusal = geometry;
        host_.objectsChanged();
    }
    host_.jum(LblSelObj->text());
    // Reported last, so the canvas and the selection are already up to date when the message
    // appears.
    if (refusal) {
        PropertyDialogParts::showRefusal(*refusal);
        return false;
    }
    return true;
}

void frmTextSet::CmbFont_Click() {
    const QString name = trimBlanks(CmbFont->currentText());
    // Checked before working_ changes; otherwise a refused name would be written by the next
    // FieldName_Set from any control.
    if (!CardFormText::isStorable(name)) {
        PropertyDialogParts::showRefusal({CmbFont, CardFormText::refusalMessage()});
        return;
    }
    working_.fontName = name;
    FieldName_Set();
}

void frmTextSet::cmbbold_Click() {
    working_.bold = trimBlanks(cmbbold->currentText()) != Regular;
    FieldName_Set();
}

bool frmTextSet::takeSize() {
    const double size = NumberForms::leadingNumber(cmbsize->currentText());
    // Written as a negation so that a NaN is refused along with zero and negative sizes.
    if (!(size > 0)) {
        PropertyDialogParts::showRefusal({cmbsize, fontSizeMessage()});
        return false;
    }
    const float single = NumberForms::toSingle(size);
    const int slot = slotOfName();
    if (slot >= 0)
        host_.designerSlots().Label[slot].text.fontSize = single;
    // The text is made from the rounded single, not from what was typed, so FieldName_Set parses
    // back the size just stored. Typing 0 stops above and leaves the old size in both places.
    working_.sizeText = NumberForms::systemText(single);
    return true;
}

void frmTextSet::cmbsize_Click() {
    if (takeSize())
        FieldName_Set();
}

// colour refers to a field of working_, so a choice lands there directly. Cancelling keeps colour
// and swatch, but the other boxes are still written.
void frmTextSet::chooseColour(qint32& colour, QLineEdit* swatch) {
    if (const auto chosen = Choosers::colour(this, OleColor::toQColor(colour))) {
        colour = OleColor::fromQColor(*chosen);
        PropertyDialogParts::setSwatch(swatch, *chosen);
    }
    FieldName_Set();
}

void frmTextSet::SSComFcolor_Click() {
    chooseColour(working_.foreColor, TxtFcolor);
}

void frmTextSet::SSComBcolor_Click() {
    chooseColour(working_.backColor, TxtBcolor);
}

// Writes the alignment alone instead of calling FieldName_Set. Checking a button from code also
// gets here, and a full write at that moment would store boxes that may not be filled yet.
void frmTextSet::Opt_Click(int alignment) {
    // Set before the slot is looked up, so an option checked before the name is known still counts
    // in the next full write.
    working_.alignment = static_cast<qint16>(alignment);
    const int slot = slotOfName();
    if (slot < 0)
        return;
    host_.designerSlots().Label[slot].text.align = alignment;
    host_.objectsChanged();
}

void frmTextSet::SSComOk_Click() {
    // Tested before anything is written. A disabled field box skips the test.
    if (CmbDbField->isEnabled() && trimBlanks(CmbDbField->currentText()) == EmptyField) {
        Dialogs::message(QStringLiteral("데이타필드를 선택하시기 바랍니다."));
        CmbDbField->setFocus();
        return;
    }
    // Weight and font are read again because a font typed without choosing an entry has not passed
    // through CmbFont_Click.
    working_.bold = trimBlanks(cmbbold->currentText()) != Regular;
    const QString font = trimBlanks(CmbFont->currentText());
    if (!CardFormText::isStorable(font)) {
        PropertyDialogParts::showRefusal({CmbFont, CardFormText::refusalMessage()});
        return;
    }
    working_.fontName = font;
    // takeSize goes first because FieldName_Set takes the size from working_. A refusal in either
    // keeps the dialog open, though values already written stay in the text.
    if (!takeSize() || !FieldName_Set())
        return;
    accept();
}

void frmTextSet::CmdClose_Click() {
    reject();
}

bool frmTextSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched != XGroupBox1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The position is relative to the group box, which moves with the window, so the press
            // point stays valid for the whole drag. Pressed at (50, 10) and moved to (58, 13), the
            // window shifts by (8, 3) and the pointer is over (50, 10) of the box again.
            dragStart_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            dragging_ = true;
            break;
        case QEvent::MouseMove:
            if (dragging_) {
                const QPoint offset =
                    static_cast<QMouseEvent*>(event)->position().toPoint() - dragStart_;
                move(pos() + offset);
                // Lets the move take effect before the next mouse position is handled. Events
                // processed here can enter this filter again.
                QCoreApplication::processEvents();
            }
            break;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            break;
        default:
            break;
    }
    // The drag does not consume the events; the group box still receives them.
    return QDialog::eventFilter(watched, event);
}

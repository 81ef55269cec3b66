/*
 * Collects the name, sides, directions and encoding field of a new card design and starts the
 * designer with them. Creating the dialog clears these values in the shared state; the OK button
 * checks the entries, writes them back there and loads the designer, which reads them. The name is
 * checked when its box is left, on Enter and again on OK, each time through nameCheck.
 */
#include "designer/FrmFormSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cardform/CardFormWriter.h"
#include "cardform/LayoutNames.h"
#include "designer/frmNew.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/WindowPlacement.h"
#include "store/SharedState.h"

namespace {

// These words are both the captions of the options and the direction values stored in the layout.
// The test print compares the head line with the same words, so a changed caption would change the
// stored value too.
const QString kLandscape = QStringLiteral("가로");
const QString kPortrait = QStringLiteral("세로");

// Makes one frame with its two options and returns them through the reference parameters. Qt lets
// radio buttons with the same parent exclude each other, so a parent frame for each pair keeps the
// front's choice independent of the back's.
QGroupBox* directionFrame(const QString& title, QRadioButton*& landscape, QRadioButton*& portrait) {
    auto* frame = new QGroupBox(title);
    landscape = new QRadioButton(kLandscape, frame);
    portrait = new QRadioButton(kPortrait, frame);
    landscape->setChecked(true);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(landscape);
    layout->addWidget(portrait);
    return frame;
}

}  // namespace

FrmFormSet::FrmFormSet(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("새 카드디자인"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::toPixels(5160), Twips::toPixels(6015));
    FormLooks::whiteBackground(this);
    buildControls();
    Form_Load();
}

void FrmFormSet::buildControls() {
    Label1 = new QLabel(QStringLiteral("폼   명 "));
    TxtFormName = new QLineEdit;
    QFont nameFont(QStringLiteral("돋움"));
    nameFont.setPointSizeF(11.25);
    TxtFormName->setFont(nameFont);
    // QLineEdit has no signal that tells where the focus goes, so leaving the box is watched in
    // eventFilter.
    TxtFormName->installEventFilter(this);
    connect(TxtFormName, &QLineEdit::returnPressed, this, &FrmFormSet::TxtFormName_LostFocus);

    XGroupBox1 = new QGroupBox(QStringLiteral("구 분"));
    OptSingle = new QRadioButton(QStringLiteral(" 단 면"), XGroupBox1);
    OptDouble = new QRadioButton(QStringLiteral(" 양 면"), XGroupBox1);
    OptSingle->setChecked(true);
    auto* sides = new QHBoxLayout(XGroupBox1);
    sides->addWidget(OptSingle);
    sides->addWidget(OptDouble);
    // Clicking an option that is already chosen applies the rule again, as its release did.
    connect(OptSingle, &QRadioButton::clicked, this, &FrmFormSet::applySides);
    connect(OptDouble, &QRadioButton::clicked, this, &FrmFormSet::applySides);
    // The two options exclude each other, so a toggle of OptSingle reports a change in either
    // direction, also one made with the keyboard or from code.
    connect(OptSingle, &QRadioButton::toggled, this, &FrmFormSet::applySides);

    XGroupBox3 = new QGroupBox(QStringLiteral("카드 기본 인쇄 환경"));
    FramFront = directionFrame(QStringLiteral("앞면"), OptFLandscape, OptFportrait);
    FramBack = directionFrame(QStringLiteral("뒷면"), OptBlandscape, OptBportrait);
    FramBack->setEnabled(false);
    SSChkEncode = new QCheckBox(QStringLiteral("  MS Encoding 여부"));
    connect(SSChkEncode, &QCheckBox::toggled, this, &FrmFormSet::SSChkEncode_Click);
    LblMsUseField = new QLabel(QStringLiteral("사용항목 "));
    CmbMsUseField = new QComboBox;
    // A field outside the list can be typed, which is why the OK button tests the text before it
    // is stored.
    CmbMsUseField->setEditable(true);
    auto* print = new QGridLayout(XGroupBox3);
    print->addWidget(FramFront, 0, 0);
    print->addWidget(FramBack, 0, 1);
    print->addWidget(SSChkEncode, 1, 0, 1, 2);
    print->addWidget(LblMsUseField, 2, 0);
    print->addWidget(CmbMsUseField, 2, 1);

    SSComOk = new QPushButton(QStringLiteral("확  인"));
    SSComCancel = new QPushButton(QStringLiteral("취  소"));
    // Enter belongs to the name box, not to a default button.
    for (QPushButton* button : {SSComOk, SSComCancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the name
        // box would then press one of them.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(SSComOk, &QPushButton::clicked, this, &FrmFormSet::SSComOk_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &FrmFormSet::reject);

    auto* name = new QHBoxLayout;
    name->addWidget(Label1);
    name->addWidget(TxtFormName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SSComOk);
    buttons->addWidget(SSComCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(XGroupBox1);
    layout->addWidget(XGroupBox3);
    layout->addStretch();
    layout->addLayout(buttons);
}

void FrmFormSet::Form_Load() {
    SharedState& s = shared();
    // The previous design's values are dropped as soon as the dialog is created. Cancelling does
    // not bring them back; only a successful OK sets new ones.
    s.CardFileName.clear();
    s.layout.CardSides.clear();
    s.layout.CardDirection.clear();
    s.BackDirection.clear();
    s.layout.MsEncode.clear();
    s.layout.MsField.clear();
    WindowPlacement::centreHorizontally(this, 800);
    CmbMsUseField->clear();
    for (int k = 1; k <= 10; ++k)
        CmbMsUseField->addItem(s.DataName[k]);
    // The list is filled from DataName 1 to 10, and the first name is the suggested field.
    CmbMsUseField->setEditText(s.DataName[1]);
}

void FrmFormSet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The enabled states are set again at each showing, and the focus starts in the name box.
    Form_Activate();
}

void FrmFormSet::Form_Activate() {
    applySides();
    SSChkEncode_Click();
    TxtFormName->setFocus();
}

// Only a two-sided card has a back direction to choose. The back options keep their mark while
// disabled, but SSComOk_Click then stores an empty BackDirection.
void FrmFormSet::applySides() {
    const bool two = OptDouble->isChecked();
    FramBack->setEnabled(two);
    OptBlandscape->setEnabled(two);
    OptBportrait->setEnabled(two);
    if (two)
        FramFront->setEnabled(true);
}

void FrmFormSet::SSChkEncode_Click() {
    CmbMsUseField->setEnabled(SSChkEncode->isChecked());
}

bool FrmFormSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtFormName && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // During FocusOut Qt already reports the widget that gains the focus, so the target of the
        // move can be tested here.
        QWidget* next = QApplication::focusWidget();
        // The buttons check for themselves; a box or another window taking the focus does not
        // count as leaving the name.
        const bool leaves = reason != Qt::ActiveWindowFocusReason &&
                            reason != Qt::PopupFocusReason && next != SSComOk &&
                            next != SSComCancel;
        if (leaves)
            QTimer::singleShot(0, this, &FrmFormSet::TxtFormName_LostFocus);
    }
    // The event is passed on, so the box still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void FrmFormSet::TxtFormName_LostFocus() {
    nameCheck();
}

// Tells whether the name can be used, after showing the reason when it cannot. The folder is made
// sure of first, then the form of the name is tested, then whether a layout already has it.
bool FrmFormSet::nameCheck() {
    const QString folder = LayoutNames::cardsFolder();
    if (!Paths::ensureFolder(folder)) {
        Dialogs::message(QStringLiteral("카드폼 폴더를 만들 수 없습니다.\n") + folder,
                         MsgIcon::Critical);
        return false;
    }
    const QString name = trimBlanks(TxtFormName->text());
    if (const std::optional<QString> refusal = LayoutNames::refusal(name)) {
        Dialogs::message(*refusal, MsgIcon::Critical);
        // A refused name stays in the box, selected, so that it can be corrected or typed over. A
        // name already taken is cleared instead.
        TxtFormName->setFocus();
        TxtFormName->selectAll();
        return false;
    }
    // An empty name is not looked up among the existing layouts; SSComOk_Click asks for one
    // itself.
    if (!name.isEmpty() && LayoutNames::taken(name)) {
        Dialogs::message(
            QStringLiteral("이미 카드폼이 있습니다. 다른폼명을 선택하고 작업하십시요."),
            MsgIcon::Critical);
        TxtFormName->clear();
        TxtFormName->setFocus();
        return false;
    }
    return true;
}

void FrmFormSet::SSComOk_Click() {
    // The buttons are left out of the focus check, so the name is tested here before anything is
    // stored.
    if (!nameCheck())
        return;
    const QString name = trimBlanks(TxtFormName->text());
    if (name.isEmpty()) {
        Dialogs::message(QStringLiteral("카드폼명을 입력하세요"), MsgIcon::Critical);
        TxtFormName->setFocus();
        return;
    }
    const bool encode = SSChkEncode->isChecked();
    // The stripe field goes into the layout's head line, which the designer cannot change:
    // one that cannot be stored there would make the design unsaveable.
    if (encode && !CardFormText::isStorable(CmbMsUseField->currentText())) {
        Dialogs::message(CardFormText::refusalMessage(), MsgIcon::Critical);
        CmbMsUseField->setFocus();
        return;
    }
    SharedState& s = shared();
    const bool two = OptDouble->isChecked();
    // A two-sided design "A" with a portrait front and a landscape back is stored as file "A.cdf",
    // sides "2", direction "세로" and back direction "가로".
    s.CardFileName = name + QStringLiteral(".cdf");
    s.layout.CardSides = two ? QStringLiteral("2") : QStringLiteral("1");
    s.layout.CardDirection = OptFLandscape->isChecked() ? kLandscape : kPortrait;
    // An empty back direction stands for a one-sided card.
    s.BackDirection = !two ? QString() : OptBlandscape->isChecked() ? kLandscape : kPortrait;
    // The designer loads now, sized by CardDirection, its file path from CardFileName.
    frmNew* designer = frmNew::load(parentWidget());
    designer->setBackSideItemVisible(two);
    s.layout.MsEncode = encode ? QStringLiteral("Y") : QStringLiteral("N");
    // The field is kept only with encoding on, so an unused choice in the box does not reach the
    // layout.
    s.layout.MsField = encode ? CmbMsUseField->currentText() : QString();
    // The dialog is closed before the designer opens as the modal window in its place.
    accept();
    designer->showModal(QStringLiteral("새 카드 디자인"));
}

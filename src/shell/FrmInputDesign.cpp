/*
 * Lets the user define ten data fields, each with a name and a length, and stores them as the data
 * design. The controls are built first and filled with initial entries, which the stored design
 * then replaces unless DesignMode is 3. From there the boxes are read and set as one
 * DataDesignEntries value, which DataDesign checks and turns into a record for DataSetFile to
 * write. Names are also checked against the reserved ones when a box is left, so that error shows
 * before saving.
 */
#include "shell/FrmInputDesign.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/AppExit.h"
#include "platform/Twips.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "store/SharedState.h"

namespace {

// The Korean Windows fonts, by the font that stands for each here.
QFont koreanFont(double points, bool bold = false) {
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they were.
void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A name or length box: blue text, at most ten characters.
QLineEdit* entryBox(QWidget* parent, const QString& name, const QRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(koreanFont(9.75));
    box->setMaxLength(10);
    setTextColour(box, QPalette::Text, Qt::blue);
    return box;
}

// Distance in twips between data rows: row 3 lies 2 * 360 = 720 below row 1, which puts its boxes
// at 960 + 720 = 1680.
constexpr int kRowStep = 360;
constexpr int kWindowWidth = 4545;
constexpr int kWindowHeight = 5985;
constexpr int kTop = 300;

}  // namespace

FrmInputDesign::FrmInputDesign(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmInputDesign"));
    setWindowTitle(QStringLiteral("입력 화면 설정"));
    setFixedSize(Twips::toPixels(kWindowWidth), Twips::toPixels(kWindowHeight));
    buildControls();
    Form_Load();
}

void FrmInputDesign::buildControls() {
    XGroupBox2 = new QGroupBox(QStringLiteral("자료 입력 화면 디자인"), this);
    XGroupBox2->setObjectName(QStringLiteral("XGroupBox2"));
    XGroupBox2->setGeometry(Twips::toPixelRect(0, 0, 4575, 6015));
    XGroupBox2->setFont(koreanFont(11.25, true));
    setTextColour(XGroupBox2, QPalette::WindowText, Qt::blue);

    XGroupBox1 = new QGroupBox(QStringLiteral("입력 데이타 설정"), XGroupBox2);
    XGroupBox1->setObjectName(QStringLiteral("XGroupBox1"));
    XGroupBox1->setGeometry(Twips::toPixelRect(120, 360, 4335, 4695));
    XGroupBox1->setFont(koreanFont(9.75));
    // A child widget takes over colours set on its parent, so the inner group puts the
    // application's text colour back; otherwise its labels would turn blue as well.
    setTextColour(XGroupBox1, QPalette::WindowText,
                  QApplication::palette().color(QPalette::WindowText));

    ChkKey = new QCheckBox(QStringLiteral(" DATA 1 항목을 기본키로 설정"), XGroupBox1);
    ChkKey->setObjectName(QStringLiteral("ChkKey"));
    ChkKey->setGeometry(Twips::toPixelRect(120, 360, 3855, 255));
    ChkKey->setFont(koreanFont(9.75));

    Label3 = new QLabel(QStringLiteral("데이타   데이타명(최대10자)          길이"), XGroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(Twips::toPixelRect(120, 720, 4215, 255));
    Label3->setFont(koreanFont(9.75, true));

    // Object names by row, in an order that does not follow the row numbers: row 1 is Label12 and
    // row 4 is Label4. Label3 is missing here because the heading has it.
    static const char* const labelNames[10] = {"Label12", "Label1", "Label2", "Label4", "Label5",
                                               "Label6",  "Label7", "Label8", "Label9", "Label11"};
    for (int k = 1; k <= 10; ++k) {
        const int step = kRowStep * (k - 1);
        QLabel* label = new QLabel(QStringLiteral("DATA %1").arg(k), XGroupBox1);
        label->setObjectName(QString::fromLatin1(labelNames[k - 1]));
        label->setGeometry(Twips::toPixelRect(120, 1005 + step, 735, 255));
        label->setFont(koreanFont(9.75));
        // The stand-in font runs wider than the Windows one; "DATA 10" must not be clipped.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        // Row 1 stands out in red because it is the one ChkKey can make the key.
        if (k == 1)
            setTextColour(label, QPalette::WindowText, Qt::red);
        rowLabels[k - 1] = label;

        QLineEdit* name = entryBox(XGroupBox1, QStringLiteral("txtData%1").arg(k),
                                   Twips::toPixelRect(960, 960 + step, 2475, 285));
        // Rows count from 1 in the handler and from 0 in the arrays. k is captured by value, since
        // the loop variable is gone when the signal comes.
        connect(name, &QLineEdit::editingFinished, this, [this, k] { txtDATA_LostFocus(k); });
        txtData[k - 1] = name;

        QLineEdit* len = entryBox(XGroupBox1, QStringLiteral("Textlen%1").arg(k),
                                  Twips::toPixelRect(3600, 960 + step, 435, 285));
        len->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Textlen[k - 1] = len;
    }

    cmdOk = new QPushButton(QStringLiteral("저  장"), XGroupBox2);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(Twips::toPixelRect(720, 5280, 1455, 615));
    cmdOk->setToolTip(QStringLiteral("현재 설정한 내용을 저장합니다."));
    cmdCancel = new QPushButton(QStringLiteral("닫    기"), XGroupBox2);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Twips::toPixelRect(2400, 5280, 1455, 615));
    cmdCancel->setToolTip(QStringLiteral("현재 창을 닫습니다."));
    for (QPushButton* button : {cmdOk, cmdCancel}) {
        button->setFont(koreanFont(9.75));
        // Enter in a box finishes its editing; it does not press a button.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(cmdOk, &QPushButton::clicked, this, &FrmInputDesign::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmInputDesign::cmdCancel_Click);

    // Tab runs from the key box across each row, name then length, and on to the buttons. The
    // first name is linked before the loop, so the loop skips that link for k = 0.
    setTabOrder(ChkKey, txtData[0]);
    QWidget* previous = txtData[0];
    for (int k = 0; k < 10; ++k) {
        if (k > 0) {
            setTabOrder(previous, txtData[k]);
            previous = txtData[k];
        }
        setTabOrder(previous, Textlen[k]);
        previous = Textlen[k];
    }
    setTabOrder(previous, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    txtData[0]->setFocus();
}

// The initial entries go in first, so they remain when DesignMode is 3, and also when no design
// can be loaded.
void FrmInputDesign::Form_Load() {
    WindowPlacement::centreHorizontally(this, kTop);
    setEntries(DataDesignEntries::initial());
    if (shared().DesignMode != QLatin1String("3"))
        DATASET_Get();
}

// Takes the texts just as typed, without trimming or checking; judging them is left to
// DataDesign::check.
DataDesignEntries FrmInputDesign::entries() const {
    DataDesignEntries e;
    e.key = ChkKey->isChecked();
    for (int k = 0; k < 10; ++k) {
        e.names[k] = txtData[k]->text();
        e.lens[k] = Textlen[k]->text();
    }
    return e;
}

void FrmInputDesign::setEntries(const DataDesignEntries& entries) {
    ChkKey->setChecked(entries.key);
    for (int k = 0; k < 10; ++k) {
        txtData[k]->setText(entries.names[k]);
        Textlen[k]->setText(entries.lens[k]);
    }
}

// Three outcomes: a record replaces all entries, an error with a number is shown, and no record
// with error number 0 passes silently. The last two leave the boxes unchanged.
void FrmInputDesign::DATASET_Get() {
    AppError error;
    if (const auto record = DataSetFile::load(FieldReading::Dialog, &error))
        setEntries(DataDesignEntries::fromRecord(*record));
    else if (error.number != 0)
        Dialogs::message(errorBoxText(error));
}

bool FrmInputDesign::DATASET_Put() {
    AppError error;
    if (DataSetFile::write(DataDesign::build(entries()), &error))
        return true;
    Dialogs::message(errorBoxText(error));
    return false;
}

// Turns a refusal's row, counted from 1, into an array index and keeps it within the arrays: row 3
// gives index 2, row 0 gives 0 and row 12 gives 9.
QLineEdit* FrmInputDesign::boxOf(const DataDesignRefusal& refusal) const {
    const int index = qBound(1, refusal.row, 10) - 1;
    return refusal.box == DataDesignRefusal::Box::Name ? txtData[index] : Textlen[index];
}

// Checking, confirming and writing use the one snapshot's worth of boxes; a refusal selects the
// text at fault so that typing replaces it, and both a refusal and a No leave the dialog open.
void FrmInputDesign::cmdOk_Click() {
    const DataDesignEntries design = entries();
    if (const auto refusal = DataDesign::check(design)) {
        Dialogs::message(refusal->message);
        QLineEdit* box = boxOf(*refusal);
        box->setFocus();
        box->selectAll();
        return;
    }
    const QString question = QStringLiteral("입력한 내용으로 DB를 생성하시겠습니까?");
    // The question says whether DATA 1 will be the key, so that choice is confirmed before
    // anything is written.
    const MsgAnswer answer =
        design.key
            ? Dialogs::message(QStringLiteral("기본키는 DATA 1 항목입니다.\n") + question,
                               MsgIcon::None, MsgButtons::YesNo, QStringLiteral("기본키:DATA 1"))
            : Dialogs::message(QStringLiteral("기본키 없이 DB를 생성합니다.\n") + question,
                               MsgIcon::None, MsgButtons::YesNo,
                               QStringLiteral("기본키 없이 DB생성"));
    if (answer != MsgAnswer::Yes)
        return;
    // The dialog closes whatever the write gave; DATASET_Put has already shown an error, and
    // saved_ keeps the outcome.
    saved_ = DATASET_Put();
    accept();
}

// Yes ends the whole program, not just this dialog; No returns to the entries untouched.
void FrmInputDesign::cmdCancel_Click() {
    const MsgAnswer answer =
        Dialogs::message(QStringLiteral("DATA설정을 취소했습니다.\n프로그램을 종료하시겠습니까"),
                         MsgIcon::None, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes)
        return;
    AppExit::request();
    reject();
}

void FrmInputDesign::txtDATA_LostFocus(int row) {
    // Only a box left for another control of this dialog, or finished with Enter, is
    // checked: not one whose window lost the focus, which includes the message box below.
    if (checkingName_ || !isActiveWindow() || row < 1 || row > 10)
        return;
    QLineEdit* box = txtData[row - 1];
    if (!DataDesign::ReservedName_Chk(box->text()))
        return;
    // Opening the message box and moving the focus can both finish editing again, in this box or
    // another. The flag turns such nested calls away until the focus is back in the refused box.
    checkingName_ = true;
    Dialogs::message(DataDesign::reservedNameMessage());
    box->setFocus();
    checkingName_ = false;
}

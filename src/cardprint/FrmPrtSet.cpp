/*
 * Lets the operator edit the two print offsets as plain text. The constructor lays the window out
 * in twips and then fills the boxes from the file; the OK button writes them back and closes the
 * dialog only if that worked. The text is not checked for being a number here:
 * PrinterOffsetFile::offsets() takes the leading number when a job prints.
 */
#include "cardprint/FrmPrtSet.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cardprint/PrinterOffset.h"
#include "platform/Codepage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowsFonts.h"

namespace {

QFont boldFont(const QString& family, qreal pointSize) {
    QFont font(family);
    // Set as a real number because the entry boxes use 9.75 points, which an integer size could
    // not hold.
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

QLabel* centredLabel(const TwipsForm& form, const QString& text, const TwipsRect& place,
                     const QFont& font) {
    QLabel* label = form.label(text, place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    return label;
}

}  // namespace

FrmPrtSet::FrmPrtSet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    WindowsFonts::installSubstitutes();
    setWindowTitle(QStringLiteral("프린터 위치 조정"));
    TwipsForm::fixSize(this, 3735, 2415);

    // The frame starts at 0, 0 and fills the whole window, so positions on the panel match
    // positions in the window.
    SSpUnivName = TwipsForm(this).add<QFrame>({0, 0, 3735, 2415});
    SSpUnivName->setFrameShape(QFrame::Panel);
    SSpUnivName->setFrameShadow(QFrame::Raised);
    const TwipsForm panel(SSpUnivName);

    const QFont title = boldFont(QStringLiteral("바탕"), 12);
    const QFont caption = boldFont(QStringLiteral("굴림체"), 12);
    const QFont entry = boldFont(QStringLiteral("굴림체"), 9.75);
    lblUnivNm =
        centredLabel(panel, QStringLiteral("프린터 위치 조정"), {240, 360, 3255, 255}, title);
    Label1 = centredLabel(panel, QStringLiteral("X 좌표"), {240, 840, 1455, 255}, caption);
    txtXPos = panel.box({1800, 840, 1335, 285}, 50);
    Label2 = centredLabel(panel, QStringLiteral("Y 좌표"), {240, 1200, 1455, 255}, caption);
    txtYPos = panel.box({1800, 1200, 1335, 285}, 50);
    for (QLineEdit* box : {txtXPos, txtYPos})
        box->setFont(entry);

    SSComOk = FormLooks::button(panel, {480, 1680, 1335, 495}, QStringLiteral("확   인"));
    SSComCancel = FormLooks::button(panel, {1920, 1680, 1335, 495}, QStringLiteral("닫  기"));
    connect(SSComOk, &QPushButton::clicked, this, &FrmPrtSet::SSComOk_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &FrmPrtSet::SSComCancel_Click);

    WindowPlacement::centreHorizontally(this, 800);
    // Has to come after the boxes are created, since it writes into both.
    PRTSET_Get();
}

void FrmPrtSet::PRTSET_Get() {
    // A missing file is no error and leaves the boxes empty. A file that is there but cannot be
    // read shows a message and leaves them unchanged.
    if (!PrinterOffsetFile::present())
        return;
    AppError error;
    const auto record = PrinterOffsetFile::read(FieldReading::Dialog, &error);
    if (!record) {
        Dialogs::message(errorBoxText(error));
        return;
    }
    txtXPos->setText(record->XPos);
    txtYPos->setText(record->YPos);
}

bool FrmPrtSet::PRTSET_Put() {
    AppError error;
    // The texts go in as typed; trimming and fitting to the field width happen in
    // PrinterOffset::encode().
    if (!PrinterOffsetFile::write({txtXPos->text(), txtYPos->text()}, &error)) {
        Dialogs::message(errorBoxText(error));
        return false;
    }
    return true;
}

void FrmPrtSet::SSComOk_Click() {
    // Both boxes need a value, and a blank one leaves the dialog open without a message. For no
    // shift on one axis the operator types 0.
    if (trimBlanks(txtXPos->text()).isEmpty() || trimBlanks(txtYPos->text()).isEmpty())
        return;
    // A failed write keeps the dialog open with what was typed.
    if (PRTSET_Put())
        accept();
}

void FrmPrtSet::SSComCancel_Click() {
    reject();
}

/*
 * Asks for the current password and twice for a new one, then replaces the stored line. The stored
 * line is read once, while the dialog is being built, and both the Enter key in the first box and
 * the OK button compare against that copy. Enter walks from box to box and in the last one does
 * what the OK button does. A failed read marks the dialog as closed, so exec returns without
 * showing it.
 */
#include "shell/DlgPassChg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "store/PasswordFile.h"

namespace {

const QString kChangeErrorTitle = QStringLiteral("Password변경 오류");

}  // namespace

DlgPassChg::DlgPassChg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    // The size is fixed before Frame1 takes rect(), so the white frame covers the whole window;
    // the other controls are children of that frame.
    setWindowTitle(QStringLiteral("Password 변경"));
    TwipsForm::fixSize(this, 4830, 3015);

    Frame1 = new QFrame(this);
    Frame1->setGeometry(rect());
    FormLooks::whiteBackground(Frame1);
    const TwipsForm frame(Frame1);

    QFont labelFont(QStringLiteral("NanumGothic"));
    labelFont.setPointSizeF(11.25);
    auto makeLabel = [&](const QString& text, int left, int top) {
        QLabel* label = frame.label(text, left, top, labelFont);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
        label->setPalette(p);
        return label;
    };
    auto makeBox = [&](int left, int top) {
        QLineEdit* box = frame.box({left, top, 2655, 375});
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    Label1 = makeLabel(QStringLiteral("현재 Password"), 240, 270);
    TxtCurrentPass = makeBox(1800, 240);
    Label2 = makeLabel(QStringLiteral("변경 Password"), 240, 1035);
    TxtNewPass = makeBox(1800, 990);
    Label3 = makeLabel(QStringLiteral("한번 더  입력"), 240, 1665);
    TxtRetryPass = makeBox(1800, 1590);

    // Enter belongs to the boxes, not to a default button.
    SSComOk = FormLooks::button(frame, {720, 2280, 1455, 495}, QStringLiteral("확  인"));
    SSComCancel = FormLooks::button(frame, {2520, 2280, 1455, 495}, QStringLiteral("취  소"));

    connect(TxtCurrentPass, &QLineEdit::returnPressed, this, &DlgPassChg::TxtCurrentPass_KeyPress);
    connect(TxtNewPass, &QLineEdit::returnPressed, this, &DlgPassChg::TxtNewPass_KeyPress);
    connect(TxtRetryPass, &QLineEdit::returnPressed, this, &DlgPassChg::TxtRetryPass_KeyPress);
    connect(SSComOk, &QPushButton::clicked, this, &DlgPassChg::SSComOk_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &DlgPassChg::SSComCancel_Click);

    Form_Load();
}

// A constructor cannot end a modal loop that has not begun, so Form_Load leaves its failure in
// closedAtLoad_ and the loop is never entered.
int DlgPassChg::exec() {
    if (closedAtLoad_)
        return QDialog::Rejected;
    return QDialog::exec();
}

// Success returns early; what follows the if handles failure only. A missing file also asks the
// program to end, while other read errors are only shown.
void DlgPassChg::Form_Load() {
    WindowPlacement::centreHorizontally(this, 800);
    storedPassword_.clear();
    AppError error;
    const auto line = PasswordFile::readFirstLine(&error);
    TxtCurrentPass->clear();
    TxtNewPass->clear();
    TxtRetryPass->clear();
    if (line) {
        storedPassword_ = *line;
        return;
    }
    closedAtLoad_ = true;
    if (error.number == AppError::FileNotFound) {
        Dialogs::message(QStringLiteral("현재 설정된 Password가 없습니다!..."), MsgIcon::Critical);
        AppExit::request();
        return;
    }
    Dialogs::message(QString::number(error.number) + u'\n' + error.description);
}

// A digest line matches as at the login; a plain line left by an earlier installation only
// in its own letter case.
bool DlgPassChg::currentMatches() const {
    if (PasswordFile::isDigestLine(storedPassword_))
        return PasswordFile::matches(storedPassword_, TxtCurrentPass->text());
    return trimBlanks(storedPassword_) == trimBlanks(TxtCurrentPass->text());
}

void DlgPassChg::refuseCurrent() {
    Dialogs::message(QStringLiteral("기존 Password를 확인후 다시 작업 바랍니다."),
                     MsgIcon::Critical);
    TxtCurrentPass->setFocus();
}

// A wrong password keeps the focus in the first box. A right one empties the new password box, so
// typing starts afresh there.
void DlgPassChg::TxtCurrentPass_KeyPress() {
    if (!currentMatches()) {
        refuseCurrent();
        return;
    }
    TxtNewPass->clear();
    TxtNewPass->setFocus();
}

void DlgPassChg::TxtNewPass_KeyPress() {
    TxtRetryPass->setFocus();
}

void DlgPassChg::TxtRetryPass_KeyPress() {
    SSComOk_Click();
}

// The current password is checked again, because the button can be clicked without Enter having
// been pressed in the first box. Each refusal returns before anything is written.
void DlgPassChg::SSComOk_Click() {
    if (!currentMatches()) {
        refuseCurrent();
        return;
    }
    const QString newPassword = trimBlanks(TxtNewPass->text());
    auto refuseNew = [this](const QString& text) {
        Dialogs::message(text, MsgIcon::Critical, MsgButtons::Ok, kChangeErrorTitle);
        TxtNewPass->clear();
        TxtRetryPass->clear();
        TxtNewPass->setFocus();
    };
    // The length is counted without outer blanks: " abc " counts as 3 and is refused, "abcd"
    // passes.
    if (newPassword.size() < 4) {
        refuseNew(QStringLiteral(
            "Password는 최소 4자리 이상입니다.\n변경할 Password를 다시 입력바랍니다."));
        return;
    }
    // Both entries are compared trimmed, so a stray blank at the end of one is no mismatch, but
    // letter case counts.
    if (trimBlanks(TxtRetryPass->text()) != newPassword) {
        refuseNew(
            QStringLiteral("변경 Password가 서로 일치하지 않습니다.\n"
                           "변경할 Password를 확인 후 다시 작업바랍니다."));
        return;
    }
    // The file is replaced only when the new one is complete; the old password stays
    // valid after a failed write.
    AppError error;
    // The trimmed text is what gets stored. On failure the dialog stays open with its boxes
    // filled, so OK can be pressed again.
    if (!PasswordFile::write(newPassword, &error)) {
        Dialogs::message(errorBoxText(error), MsgIcon::Critical);
        return;
    }
    Dialogs::message(QStringLiteral("Password가 변경되었습니다.!"), MsgIcon::Question,
                     MsgButtons::Ok, QStringLiteral("Password 변경완료"));
    accept();
}

void DlgPassChg::SSComCancel_Click() {
    reject();
}

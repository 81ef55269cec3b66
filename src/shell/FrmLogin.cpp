/*
 * Asks for the program password and opens the main window on a match. Form_Load() has to return
 * true before the window is shown: it takes the single-instance lock and then reads the stored
 * line, letting the operator set a first password when there is no file yet. SSComOk_Click()
 * compares the typed text with that line, and passed_ tells closeEvent() whether the close was
 * already decided or means the end of the program. Early endings go through AppExit::request().
 */
#include "shell/FrmLogin.h"

#include <QCloseEvent>
#include <QFrame>
#include <QStyle>

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/Twips.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/MDIMainForm.h"
#include "store/PasswordFile.h"
#include "store/SharedState.h"

namespace {

// A function-local static is built on first use, so an opener can be set at any time. While it is
// empty, SSComOk_Click() falls back to MDIMainForm::openFromLogin().
FrmLogin::MainWindowOpener& opener() {
    static FrmLogin::MainWindowOpener instance;
    return instance;
}

// Held for the whole run, so that a second copy finds it taken.
SingleInstance& instanceLock() {
    static std::unique_ptr<SingleInstance> lock;
    static QString folder;
    // The lock belongs to one program folder. If Paths::programFolder() has changed since the last
    // call, a new lock replaces the old one and has to be acquired again.
    if (!lock || folder != Paths::programFolder()) {
        folder = Paths::programFolder();
        lock = std::make_unique<SingleInstance>(folder);
    }
    return *lock;
}

const QString kWrongTitle = QStringLiteral("Password 입력 오류");

}  // namespace

void FrmLogin::setMainWindowOpener(MainWindowOpener o) {
    opener() = std::move(o);
}

FrmLogin::FrmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("비밀번호 입력"));
    setFixedSize(Twips::toPixels(5520), Twips::toPixels(1050));
    setStyleSheet(QStringLiteral("QDialog, QFrame#Frame1 { background: white; }"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The frame has no layout and takes the dialog's size once, so this has to come after
    // setFixedSize().
    frame->setGeometry(rect());

    lblCol_No = new QLabel(QStringLiteral("PassWord :"), frame);
    lblCol_No->setObjectName(QStringLiteral("lblCol_No"));
    lblCol_No->setGeometry(Twips::toPixelRect(240, 360, 1815, 375));
    lblCol_No->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("NanumGothicCoding"));
    labelFont.setPointSizeF(14.25);
    labelFont.setBold(true);
    lblCol_No->setFont(labelFont);
    lblCol_No->setStyleSheet(QStringLiteral("color: #800000;"));

    txtPassword = new QLineEdit(frame);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(Twips::toPixelRect(2040, 300, 2205, 465));
    txtPassword->setEchoMode(QLineEdit::Password);
    // A QToolButton cannot be a dialog's default button, so Enter reaches the check only through
    // this connection.
    connect(txtPassword, &QLineEdit::returnPressed, this, &FrmLogin::SSComOk_Click);

    SSComOk = new QToolButton(frame);
    SSComOk->setObjectName(QStringLiteral("SSComOk"));
    SSComOk->setGeometry(Twips::toPixelRect(4440, 345, 855, 375));
    SSComOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    SSComOk->setAutoRaise(false);
    connect(SSComOk, &QToolButton::clicked, this, &FrmLogin::SSComOk_Click);

    Check1 = new QCheckBox(frame);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(0, 0, Twips::toPixels(255), Twips::toPixels(255));
    Check1->setToolTip(QStringLiteral("ODBC 데이터 원본을 다시 등록하지 않음"));
    connect(Check1, &QCheckBox::toggled, this, &FrmLogin::Check1_Click);
}

// The lock comes before everything else, so a second copy ends without reading or creating the
// password file.
bool FrmLogin::Form_Load() {
    if (!instanceLock().acquire()) {
        Dialogs::message(QStringLiteral("프로그램이 이미 실행중입니다. "), MsgIcon::Information);
        AppExit::request();
        return false;
    }
    shared().OdbcRegister = true;
    WindowPlacement::centreOnScreen(this);
    attempts_ = 0;
    txtPassword->clear();
    return readStoredPassword();
}

bool FrmLogin::readStoredPassword() {
    AppError error;
    auto line = PasswordFile::readFirstLine(&error);
    // Only a missing file leads to the first-password prompt; any other read error falls through
    // to the message below. After the prompt the line is read back, so storedPassword_ holds what
    // the file holds, not what was typed.
    if (!line && error.number == AppError::FileNotFound) {
        if (!setFirstPassword())
            return false;
        line = PasswordFile::readFirstLine(&error);
    }
    if (!line) {
        Dialogs::message(QString::number(error.number) + u'\n' + error.description);
        AppExit::request();
        return false;
    }
    storedPassword_ = *line;
    attempts_ = 0;
    txtPassword->clear();
    return true;
}

bool FrmLogin::setFirstPassword() {
    const auto answer = Dialogs::input(
        QStringLiteral("현재 설정된 Password가 없습니다!...\nPassword를 설정해 주십시요!..."), {},
        {}, true);
    // A cancelled prompt and a blank answer both end the program. Trimming serves only this test:
    // the answer is written with its blanks.
    if (!answer || trimBlanks(*answer).isEmpty()) {
        AppExit::request();
        return false;
    }
    AppError error;
    if (!PasswordFile::write(*answer, &error)) {
        Dialogs::message(errorBoxText(error), MsgIcon::Critical);
        AppExit::request();
        return false;
    }
    return true;
}

void FrmLogin::SSComOk_Click() {
    // Enter and the button both arrive here, so a repeat after the decision has to do nothing.
    if (passed_ || AppExit::requested())
        return;
    const QString typed = txtPassword->text();
    if (PasswordFile::matches(storedPassword_, typed)) {
        // Set before the opener runs, because the start-up sequence shows message boxes and
        // dialogs of its own, and because the close() below must not end the program.
        passed_ = true;
        upgradePlainLine(typed);
        if (opener())
            opener()(this);
        else
            MDIMainForm::openFromLogin(this);
        close();
        return;
    }
    ++attempts_;
    // Wrong entries 1 and 2 show the retry message further down; the third ends the program.
    if (attempts_ >= 3) {
        Dialogs::message(
            QStringLiteral("작업이 취소 되었습니다 ...\nPASSWORD를 확인후 다시 작업바랍니다...!!"),
            MsgIcon::Critical, MsgButtons::Ok, kWrongTitle);
        passed_ = true;  // closing now is the program's end, not a second one
        close();
        AppExit::request();
        return;
    }
    Dialogs::message(
        QStringLiteral("PASSWORD가 잘못 입력되었습니다..\n확인후 다시 입력하십시오!..."),
        MsgIcon::Critical, MsgButtons::Ok, kWrongTitle);
    txtPassword->clear();
    txtPassword->setFocus();
}

// A password left in the clear by an earlier installation is replaced by its digest as soon
// as it has been proven; a failed rewrite keeps the old line and the login goes on.
void FrmLogin::upgradePlainLine(const QString& typed) {
    if (PasswordFile::isDigestLine(storedPassword_))
        return;
    AppError error;
    if (PasswordFile::write(typed, &error)) {
        // Re-read so that storedPassword_ follows the file; if the read fails, the proven old line
        // stays in use.
        if (const auto line = PasswordFile::readFirstLine())
            storedPassword_ = *line;
    }
}

void FrmLogin::Check1_Click() {
    // The box is worded as a negative: ticked stores false, unticked restores the true that
    // Form_Load() set.
    shared().OdbcRegister = !Check1->isChecked();
}

void FrmLogin::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closed by its close box, the login window was the last window: the program ends.
    if (!passed_)
        AppExit::request();
}

void FrmLogin::keyPressEvent(QKeyEvent* event) {
    // Escape would close the dialog without a decision; Enter belongs to the password box.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

#include "shell/FrmUnivName.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/Twips.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/UnivNameRules.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

FrmUnivName::FrmUnivName(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("사용자명 등록하기"));
    setFixedSize(Twips::toPixels(3375), Twips::toPixels(1815));

    SSpUnivName = new QFrame(this);
    SSpUnivName->setFrameShape(QFrame::Panel);
    SSpUnivName->setFrameShadow(QFrame::Raised);
    SSpUnivName->setGeometry(Twips::toPixelRect(0, 0, 3375, 1815));

    lblUnivNm = new QLabel(QStringLiteral("사 용 자 명"), SSpUnivName);
    lblUnivNm->setAlignment(Qt::AlignCenter);
    QFont bold = lblUnivNm->font();
    bold.setBold(true);
    lblUnivNm->setFont(bold);
    lblUnivNm->setGeometry(Twips::toPixelRect(240, 240, 2655, 375));

    txtUnivName = new QLineEdit(SSpUnivName);
    txtUnivName->setMaxLength(50);
    txtUnivName->setGeometry(Twips::toPixelRect(240, 600, 2895, 285));

    SSComOk = new QPushButton(QStringLiteral("확   인"), SSpUnivName);
    SSComOk->setGeometry(Twips::toPixelRect(240, 1080, 1335, 495));
    SSComCancel = new QPushButton(QStringLiteral("닫  기"), SSpUnivName);
    SSComCancel->setGeometry(Twips::toPixelRect(1680, 1080, 1335, 495));
    for (QPushButton* button : {SSComOk, SSComCancel})
        button->setAutoDefault(false);

    connect(SSComOk, &QPushButton::clicked, this, &FrmUnivName::SSComOk_Click);
    // Enter in the name box confirms it as "확   인" does.
    connect(txtUnivName, &QLineEdit::returnPressed, SSComOk, &QPushButton::click);
    connect(SSComCancel, &QPushButton::clicked, this, &FrmUnivName::SSComCancel_Click);

    WindowPlacement::centreHorizontally(this, 800);
    UNIVINFO_Get();
}

// With no file, or one that cannot be read, LoadedUnivName stays empty and saveAndClose treats the
// name as a first registration.
void FrmUnivName::UNIVINFO_Get() {
    if (!SettingsFiles::present(UnivInfo::FileName))
        return;
    // NUL characters an older writer left after the name are dropped as well: the name is
    // saved back from the box, and a data-source name cannot hold them.
    AppError error;
    const auto record = SettingsFiles::readUnivInfo(FieldReading::Loader, &error);
    if (!record) {
        Dialogs::message(errorBoxText(error));
        return;
    }
    txtUnivName->setText(record->UnivName);
    LoadedUnivName = trimBlanks(txtUnivName->text());
}

bool FrmUnivName::UNIVINFO_Put() {
    const QString typed = txtUnivName->text();
    if (!UnivNameRules::isUsable(typed)) {
        Dialogs::message(UnivNameRules::refusalText(), MsgIcon::Critical);
        txtUnivName->setFocus();
        return false;
    }
    // The shared name is set only after the write succeeds, so a refused name or a failed write
    // leaves it as it was.
    const UnivInfo record{typed};
    AppError error;
    if (!SettingsFiles::writeUnivInfo(record, &error)) {
        Dialogs::message(errorBoxText(error));
        return false;
    }
    // The name as the file now holds it: a name longer than the field was cut there, and
    // the data sources of the next start carry the cut name.
    shared().UnivName = UnivInfo::decode(record.encode(), FieldReading::Loader).UnivName;
    return true;
}

void FrmUnivName::SSComOk_Click() {
    saveAndClose();
}

// Leaving without saving takes Esc or the title bar's close button, which end in QDialog::reject.
void FrmUnivName::SSComCancel_Click() {
    saveAndClose();
}

void FrmUnivName::saveAndClose() {
    if (!UNIVINFO_Put())
        return;
    // A stored "Alpha" saved as "Beta" ends the program; an empty LoadedUnivName followed by
    // "Beta" just closes the dialog.
    if (!LoadedUnivName.isEmpty() && shared().UnivName != LoadedUnivName) {
        Dialogs::message(QStringLiteral(
            "사용자명을 바꿔서 프로그램을 종료합니다.\n\n프로그램을 다시 시작하십시요."));
        AppExit::request();
    }
    // Still needed after an exit request: it ends the modal loop, so that the caller can go on to
    // test AppExit::requested().
    accept();
}

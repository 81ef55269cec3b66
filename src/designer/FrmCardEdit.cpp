#include "designer/FrmCardEdit.h"

#include <QListWidget>
#include <QPushButton>

#include "designer/CardLayoutFiles.h"
#include "designer/DesignerLoads.h"
#include "designer/LayoutLoader.h"
#include "designer/frmNew.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "store/SharedState.h"

FrmCardEdit::FrmCardEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("카드 디자인 수정"));
    setFixedSize(Twips::toPixels(4425), Twips::toPixels(4095));

    FileCardList = new QListWidget(this);
    FileCardList->setGeometry(Twips::toPixelRect(120, 120, 4185, 3135));
    SSComOk = new QPushButton(QStringLiteral("확   인"), this);
    SSComOk->setGeometry(Twips::toPixelRect(120, 3375, 2040, 555));
    SSComCancel = new QPushButton(QStringLiteral("닫  기"), this);
    SSComCancel->setGeometry(Twips::toPixelRect(2265, 3375, 2040, 555));
    for (QPushButton* button : {SSComOk, SSComCancel})
        button->setAutoDefault(false);

    connect(SSComOk, &QPushButton::clicked, this, &FrmCardEdit::SSComOk_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &FrmCardEdit::SSComCancel_Click);
    connect(FileCardList, &QListWidget::itemDoubleClicked, this,
            &FrmCardEdit::FileCardList_DblClick);
    Form_Load();
}

QString FrmCardEdit::designerOpenMessage() {
    return QStringLiteral(
        "카드 디자인 창이 열려 있습니다.\n"
        "열려 있는 디자인을 닫은 후 다시 작업하세요.");
}

void FrmCardEdit::Form_Load() {
    WindowPlacement::centreHorizontally(this, 800);
    FileCardList->addItems(CardLayoutFiles::names());
}

void FrmCardEdit::SSComOk_Click() {
    const QListWidgetItem* item = FileCardList->currentItem();
    if (!item || !item->isSelected()) {
        Dialogs::message(LayoutLoader::missingFileMessage(), MsgIcon::Critical);
        close();
        return;
    }
    // The designer open after a side switch keeps its own layout: the open waits for it.
    if (frmNew* open = frmNew::current()) {
        Dialogs::message(designerOpenMessage(), MsgIcon::Information);
        close();
        open->raise();
        open->activateWindow();
        return;
    }
    const QString name = item->text();
    SharedState& s = shared();
    s.CardFileName = name;
    s.CardFormPath = CardLayoutFiles::pathOf(name);
    frmNew* designer = frmNew::load(parentWidget());
    if (CardLayoutFiles::isBackSide(name))
        designer->setBackSideCaption(QStringLiteral("앞면 디자인"));
    DesignerLoads::EditFile_Load(*designer);
    accept();
    designer->showModal(QStringLiteral("카드 디자인 수정"));
}

void FrmCardEdit::FileCardList_DblClick() {
    SSComOk_Click();
}

void FrmCardEdit::SSComCancel_Click() {
    close();
}

#include "designer/frmCardDelete.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

#include "designer/CardLayoutFiles.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

frmCardDelete::frmCardDelete(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("카드 디자인 삭제"));
    setFixedSize(Twips::toPixels(4440), Twips::toPixels(4095));

    FileDelCardList = new QListWidget(this);
    FileDelCardList->setGeometry(Twips::toPixelRect(120, 120, 4200, 3135));
    SSComCapture = new QPushButton(QStringLiteral("삭  제"), this);
    SSComCapture->setGeometry(Twips::toPixelRect(120, 3375, 2040, 555));
    SSComCancel = new QPushButton(QStringLiteral("닫  기"), this);
    SSComCancel->setGeometry(Twips::toPixelRect(2280, 3375, 2040, 555));
    for (QPushButton* button : {SSComCapture, SSComCancel})
        button->setAutoDefault(false);

    connect(SSComCapture, &QPushButton::clicked, this, &frmCardDelete::CardForm_Delete);
    connect(SSComCancel, &QPushButton::clicked, this, &frmCardDelete::SSComCancel_Click);
    Form_Load();
}

QString frmCardDelete::nothingSelectedMessage() {
    return QStringLiteral("삭제할 카드 디자인 파일을 선택하세요.");
}

void frmCardDelete::Form_Load() {
    WindowPlacement::centreHorizontally(this, 800);
    refreshList();
}

void frmCardDelete::refreshList() {
    FileDelCardList->clear();
    FileDelCardList->addItems(CardLayoutFiles::names());
}

void frmCardDelete::CardForm_Delete() {
    const QListWidgetItem* item = FileDelCardList->currentItem();
    if (!item || !item->isSelected()) {
        Dialogs::message(nothingSelectedMessage(), MsgIcon::Information);
        return;
    }
    const QString name = item->text();
    if (Dialogs::message(QStringLiteral("삭제하면 파일이 복구되지 않습니다\n삭제 하시겠습니까 ?"),
                         MsgIcon::None, MsgButtons::YesNo,
                         QStringLiteral("카드폼 파일삭제")) != MsgAnswer::Yes)
        return;
    if (const auto error = CardLayoutFiles::remove(name))
        Dialogs::message(QStringLiteral("파일을 삭제하지 못했습니다.\n") + errorBoxText(*error),
                         MsgIcon::Critical);
    QCoreApplication::processEvents();
    refreshList();
}

void frmCardDelete::SSComCancel_Click() {
    close();
}

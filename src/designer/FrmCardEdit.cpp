/*
 * Opens the layout file chosen in the list in the designer window. The OK button and a
 * double-click take the same path: check the choice, refuse while a designer is open, publish the
 * file's name and path in the shared state, then load and show the designer.
 */
#include "designer/FrmCardEdit.h"

#include <QListWidget>
#include <QPushButton>

#include "cardform/LayoutNames.h"
#include "designer/DesignerLoads.h"
#include "designer/LayoutLoader.h"
#include "designer/frmNew.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"

namespace {

// Shown when a layout is opened while the designer shows another one.
QString designerOpenMessage() {
    return QStringLiteral(
        "카드 디자인 창이 열려 있습니다.\n"
        "열려 있는 디자인을 닫은 후 다시 작업하세요.");
}

}  // namespace

FrmCardEdit::FrmCardEdit(QWidget* parent)
    : LayoutFileDialog(parent, QStringLiteral("카드 디자인 수정"), 4425,
                       QStringLiteral("확   인")) {
    connect(SSComOk, &QPushButton::clicked, this, &FrmCardEdit::SSComOk_Click);
    connect(FileCardList, &QListWidget::itemDoubleClicked, this,
            &FrmCardEdit::FileCardList_DblClick);
}

void FrmCardEdit::SSComOk_Click() {
    const QString name = chosenName();
    if (name.isEmpty()) {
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
    SharedState& s = shared();
    // Name and path must be in the shared state before the designer loads, since EditFile_Load
    // takes its file from CardFormPath.
    s.CardFileName = name;
    s.CardFormPath = LayoutNames::pathOf(name);
    frmNew* designer = frmNew::load(parentWidget());
    if (LayoutNames::isBackSide(name))
        designer->setBackSideCaption(QStringLiteral("앞면 디자인"));
    DesignerLoads::EditFile_Load(*designer);
    // This dialog closes before the designer is shown. The designer was given this dialog's
    // parent, so it does not hang on a window that is going away.
    accept();
    designer->showModal(QStringLiteral("카드 디자인 수정"));
}

void FrmCardEdit::FileCardList_DblClick() {
    SSComOk_Click();
}

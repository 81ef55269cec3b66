/*
 * Connects the action button to CardForm_Delete(), which takes the selected name, asks for
 * confirmation, removes the layout through LayoutNames and lists the folder again.
 */
#include "designer/frmCardDelete.h"

#include <QCoreApplication>
#include <QPushButton>

#include "cardform/LayoutNames.h"
#include "platform/ui/Dialogs.h"

namespace {

// Shown when the delete button is pressed with no file chosen.
QString nothingSelectedMessage() {
    return QStringLiteral("삭제할 카드 디자인 파일을 선택하세요.");
}

}  // namespace

frmCardDelete::frmCardDelete(QWidget* parent)
    : LayoutFileDialog(parent, QStringLiteral("카드 디자인 삭제"), 4440, QStringLiteral("삭  제")) {
    connect(SSComCapture, &QPushButton::clicked, this, &frmCardDelete::CardForm_Delete);
}

void frmCardDelete::CardForm_Delete() {
    const QString name = chosenName();
    if (name.isEmpty()) {
        Dialogs::message(nothingSelectedMessage(), MsgIcon::Information);
        return;
    }
    // Any answer but Yes ends here with the file kept.
    if (Dialogs::message(QStringLiteral("삭제하면 파일이 복구되지 않습니다\n삭제 하시겠습니까 ?"),
                         MsgIcon::None, MsgButtons::YesNo,
                         QStringLiteral("카드폼 파일삭제")) != MsgAnswer::Yes)
        return;
    if (const auto error = LayoutNames::remove(name))
        Dialogs::message(QStringLiteral("파일을 삭제하지 못했습니다.\n") + errorBoxText(*error),
                         MsgIcon::Critical);
    QCoreApplication::processEvents();
    // Runs after a failed removal too, so the list follows what the folder holds. Refilling also
    // drops the selection, so another deletion needs a new choice.
    listFiles();
}

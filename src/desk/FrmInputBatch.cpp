// The desk's batch issue: one issue per ticked row of the list, from the top down.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "desk/FrmInput.h"
#include "desk/ListSpread.h"
#include "desk/PersonSearch.h"
#include "platform/Codepage.h"
#include "platform/NumberReading.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"

namespace {

void processEvents() {
    QCoreApplication::processEvents();
}

// Waits `ms` milliseconds, the window's events going on meanwhile.
void pause(int ms) {
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

}  // namespace

void FrmInput::SSContinue_Click() {
    if (batchRunning_)
        return;
    if (Dialogs::message(QStringLiteral("선택된 자료들을 발급하시겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // The desk may be closed while the batch waits; it stops then.
    const QPointer<FrmInput> alive(this);
    batchRunning_ = true;
    const QList<QPushButton*> locked{SSContinue, SSCommand2, SSCmdSelDel};
    for (QPushButton* button : locked)
        button->setEnabled(false);
    pause(batchPauses.shortMs);
    processEvents();

    const bool counterKey = shared().DataKey == QLatin1String("N");
    int notIssued = 0;
    bool firstIssue = true;
    for (int row = 1; alive && row <= vaSpread2->rowCount(); ++row) {
        if (vaSpread2->tick(row) != 1)
            continue;
        processEvents();
        if (!alive)
            return;
        const QString fieldOne = trimBlanks(vaSpread2->text(ListSpread::FieldOneColumn, row));
        const int autoId =
            NumberReading::leadingDigits(vaSpread2->text(ListSpread::AutoIdColumn, row));
        SearchSQL = PersonSearch::byKey(counterKey ? QVariant(autoId) : QVariant(fieldOne));
        Hakj_Search();
        processEvents();
        processEvents();
        pause(batchPauses.shortMs);
        BatchIssue = true;
        processEvents();
        processEvents();
        if (!alive)
            return;
        // The desk must show this row's person right before the issue: a record that did not
        // load leaves another person there. The row stays ticked.
        if (trimBlanks(txtDATA[0]->text()) != fieldOne || (counterKey && CurAutoID != autoId)) {
            ++notIssued;
            continue;
        }
        // A stopped re-issue must not hand its option to the next person.
        if (!firstIssue)
            SSoptNew->setChecked(true);
        firstIssue = false;
        const bool recorded = SSComIssue_Click();
        pause(batchPauses.longMs);
        if (!alive)
            return;
        if (recorded)
            vaSpread2->setTick(row, 0);
        else
            ++notIssued;
        processEvents();
    }
    if (!alive)
        return;
    for (QPushButton* button : locked)
        button->setEnabled(true);
    BatchIssue = false;
    batchRunning_ = false;
    QString text = QStringLiteral("발급이 완료되었습니다.");
    if (notIssued > 0)
        text += QStringLiteral("\n발급되지 않은 자료 : %1건").arg(notIssued);
    Dialogs::message(text);
}

// The issue desk's aids: hover help for its buttons, the work log stamp, the printer-check
// switch, and the photo path as the photo box's tooltip.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "desk/DeskWorkLog.h"
#include "desk/EventHook.h"
#include "desk/FrmInput.h"
#include "desk/PhotoView.h"
#include "platform/ui/Dialogs.h"
#include "store/Clock.h"
#include "store/SharedState.h"

namespace {

struct HoverHelp {
    QPushButton* FrmInput::*button;
    const char* name;
    const char16_t* text;
};

const HoverHelp kHoverHelp[] = {
    {&FrmInput::SSComSearch, "SSComSearch", u"조회 조건에 맞는 자료를 검색 시 사용합니다."},
    {&FrmInput::SSComNew, "SSComNew", u"신규데이타를 입력 시 사용합니다."},
    {&FrmInput::SSComSave, "SSComSave", u"현재 입력된 데이타를 저장 시 사용합니다."},
    {&FrmInput::SSComDelete, "SSComDelete", u"조회된 데이타를 삭제 시 사용합니다."},
    {&FrmInput::SSComIssue, "SSComIssue", u"현재 창의 데이타를 발급할 때 사용합니다."},
    {&FrmInput::SSComTest, "SSComTest", u"현재 데이타를 인쇄테스트 할 때 사용합니다."},
    {&FrmInput::SSComExit, "SSComExit", u"현재 창을 닫을 때 사용합니다."},
    {&FrmInput::SSComPreview, "SSComPreview", u"선택한 폼을 미리볼 때 사용합니다."},
    {&FrmInput::SSComIssueDel, "SSComIssueDel", u"선택한 발급 내역을 삭제 시 사용합니다."},
    {&FrmInput::SSComPic, "SSComPic", u"사진파일을 변경시 파일 선택할 때 사용합니다."},
    {&FrmInput::SSCmdImgDel, "SSCmdImgDel", u"현재 사진을 삭제 시 사용합니다."},
    {&FrmInput::SSComloss, "SSComloss", u"연속 출력위해 데이타 조회할 때 사용합니다."},
    {&FrmInput::SSContinue, "SSContinue", u"조회된 데이타를 연속 출력할 때 사용합니다."},
    {&FrmInput::SSCommand2, "SSCommand2", u"선택한 데이타를 리스트에서 제거 시 사용합니다."},
    {&FrmInput::SSCmdSelDel, "SSCmdSelDel", u"선택한 데이타를 삭제할 때 사용합니다."},
    {&FrmInput::SSComClose, "SSComClose", u"연속 출력 창을 닫을 때 사용합니다."},
};

bool isLeftClick(QEvent* event) {
    return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

void FrmInput::hookAids() {
    for (const HoverHelp& help : kHoverHelp) {
        QPushButton* button = this->*help.button;
        button->setObjectName(QLatin1String(help.name));
        const QString text = QString::fromUtf16(help.text);
        EventHook::on(button, QEvent::Enter, [this, text](QEvent*) {
            SSpInputMess->setText(text);
            return false;
        });
    }
    // Pointer moves over the bare background reach the desk itself.
    setMouseTracking(true);

    EventHook::on(Image9, QEvent::MouseButtonRelease, [this](QEvent* event) {
        if (isLeftClick(event))
            Image9_Click();
        return false;
    });
    EventHook::on(Image12, QEvent::MouseButtonRelease, [this](QEvent* event) {
        if (isLeftClick(event))
            Image12_Click();
        return false;
    });
    // Formed when the tooltip is asked for, quietly: a pointer move must never open a box.
    EventHook::on(Imgview, QEvent::ToolTip, [this](QEvent*) {
        const QString path = shownPhotoPath();
        Imgview->setToolTip(path.isEmpty() ? QString() : QStringLiteral("사진경로 : ") + path);
        return false;
    });
}

void FrmInput::mouseMoveEvent(QMouseEvent* event) {
    // Moves over a control without help of its own arrive here too; they leave the text.
    if (!childAt(event->position().toPoint()))
        SSpInputMess->clear();
    QWidget::mouseMoveEvent(event);
}

void FrmInput::Image9_Click() {
    if (const std::optional<AppError> error =
            DeskWorkLog::append(DeskWorkLog::path(), Clock::now()))
        Dialogs::message(numberedText(*error, 1));
}

void FrmInput::Image12_Click() {
    shared().PrinterCheckOff = true;
}

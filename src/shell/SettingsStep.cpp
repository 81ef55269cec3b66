#include "shell/SettingsStep.h"

#include "platform/ui/Dialogs.h"
#include "store/SettingsLoader.h"

void SettingsStep::loadSettings() {
    const SettingsLoad load = SettingsLoader::UnivName_Get();
    if (load.fileMissing)
        Dialogs::message(QStringLiteral("환경설정 화일을 찾을 수 없습니다."), MsgIcon::Critical);
    if (load.error)
        Dialogs::message(errorBoxText(*load.error));
}

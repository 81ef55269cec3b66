/*
 * Loads the environment settings into the shared state at start-up and creates the photo folder
 * they name. A missing or unreadable file brings up a message, and the copying goes on with a
 * default-built record, so earlier shared values are overwritten in that case too.
 */
#include "store/SettingsLoader.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

void SettingsLoader::UnivName_Get() {
    SharedState& s = shared();
    VirSet record;
    if (!SettingsFiles::present(VirSet::FileName)) {
        Dialogs::message(QStringLiteral("환경설정 화일을 찾을 수 없습니다."), MsgIcon::Critical);
    } else {
        AppError error;
        const auto read = SettingsFiles::readVirSet(FieldReading::Loader, &error);
        if (read)
            record = *read;
        else
            Dialogs::message(errorBoxText(error));
    }

    s.InputDevice = record.InputDevice;
    s.OutputDevice = record.OutputDevice;
    s.IssueCnt = record.IssueCnt;
    s.ImagePath = record.ImagePath;
    s.CRPaper = record.CRPaper;
    // Only an exact "Y" selects "PP"; a blank flag or a lower-case "y" gives "P".
    s.IssueKind = record.PPFlag == QLatin1String("Y") ? QStringLiteral("PP") : QStringLiteral("P");

    // A blank path means there is no folder to create; a failure is shown but the path stays set.
    if (!s.ImagePath.isEmpty()) {
        QString error;
        if (!Paths::createFolderOneLevel(s.ImagePath, &error))
            Dialogs::message(errorBoxText({AppError::PathNotFound, error + ": " + s.ImagePath}));
    }
}

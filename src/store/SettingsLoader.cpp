/*
 * Loads the environment settings into the shared state and creates the photo folder, collecting
 * problems in the returned SettingsLoad instead of stopping.
 */
#include "store/SettingsLoader.h"

#include "platform/Paths.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

SettingsLoad SettingsLoader::UnivName_Get() {
    SharedState& s = shared();
    SettingsLoad load;
    VirSet record;
    if (!SettingsFiles::present(VirSet::FileName)) {
        load.fileMissing = true;
    } else {
        AppError error;
        const auto read = SettingsFiles::readVirSet(FieldReading::Loader, &error);
        if (read)
            record = *read;
        else
            load.error = error;
    }

    // Runs even without a usable file: the default record then overwrites whatever the shared
    // copies held.
    s.InputDevice = record.InputDevice;
    s.OutputDevice = record.OutputDevice;
    s.IssueCnt = record.IssueCnt;
    s.ImagePath = record.ImagePath;
    s.CRPaper = record.CRPaper;
    // Only exactly "Y" selects "PP"; a blank or "y" gives "P".
    s.IssueKind = record.PPFlag == QLatin1String("Y") ? QStringLiteral("PP") : QStringLiteral("P");

    if (!s.ImagePath.isEmpty()) {
        QString error;
        if (!Paths::createFolderOneLevel(s.ImagePath, &error))
            load.error = AppError{AppError::PathNotFound, error + ": " + s.ImagePath};
    }
    return load;
}

/*
 * Reads the two settings files when the desk opens and spreads the environment record over the
 * desk's own copies and the shared settings. It then makes the photo folder if needed and works
 * out the photo area from the ratio. The steps run in that order and stop at the first error, so
 * whatever was copied earlier stays in force.
 */
#include "desk/DeskSettingsCopy.h"

#include <QFileInfo>

#include "platform/NumberReading.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

std::optional<float> DeskSettingsCopy::ratioOf(const QString& text, AppError* error) {
    // The whole text has to be a number here, unlike the counts and fees, which take the number a
    // text begins with. `error` is written without a null test, so callers must pass one.
    const std::optional<double> number = NumberReading::exactNumber(text);
    if (!number) {
        *error = {AppError::TypeMismatch, QStringLiteral("Type mismatch: %1").arg(text)};
        return std::nullopt;
    }
    const float ratio = NumberReading::toSingle(*number);
    // A box cannot be less than nothing high.
    if (ratio < 0) {
        *error = {AppError::InvalidPropertyValue,
                  QStringLiteral("Invalid property value: photo ratio %1").arg(text)};
        return std::nullopt;
    }
    return ratio;
}

// Fills `copies` and the shared settings; false with the error that ended the reading.
static bool readSettings(DeskCopies& copies, AppError& error) {
    SharedState& s = shared();
    if (!SettingsFiles::present(UnivInfo::FileName))
        Dialogs::message(QStringLiteral("사용자명 화일을 찾을 수 없습니다."), MsgIcon::Critical);
    else if (!SettingsFiles::readUnivInfo(FieldReading::Loader, &error))
        return false;

    // When the file is missing this record keeps its default values, and those are what gets
    // copied below.
    VirSet record;
    if (!SettingsFiles::present(VirSet::FileName)) {
        Dialogs::message(QStringLiteral("환경설정 화일을 찾을 수 없습니다."), MsgIcon::Critical);
    } else if (const auto read = SettingsFiles::readVirSet(FieldReading::Loader, &error)) {
        record = *read;
    } else {
        return false;
    }

    // Copying comes before the folder and ratio steps, so a failure there still leaves the desk
    // with its printer, fee and photo settings.
    copies.DeskPrinter = record.OutputDevice;
    copies.DeskIssueCnt = record.IssueCnt;
    copies.DeskPrice = record.Price;
    copies.DeskPicUse = record.PicUse;
    copies.PicRate = record.PicRate;
    copies.DeskPicName = record.PicName;
    copies.DeskPicType = record.PicType;
    s.OutputDevice = record.OutputDevice;
    s.PicRate = record.PicRate;
    s.ImagePath = record.ImagePath;
    s.CRPaper = record.CRPaper;
    s.InputDevice = record.InputDevice;

    // A file of that name counts as there: nothing is made in its place.
    if (!s.ImagePath.isEmpty() && !QFileInfo::exists(s.ImagePath) &&
        !Paths::createFolderOneLevel(s.ImagePath)) {
        error = AppError::pathNotFound(s.ImagePath);
        return false;
    }

    // An empty ratio is no error: the photo area keeps its default size.
    if (!copies.PicRate.isEmpty()) {
        const auto ratio = DeskSettingsCopy::ratioOf(copies.PicRate, &error);
        if (!ratio)
            return false;
        copies.photoArea = PhotoArea::forRatio(*ratio);
    }
    return true;
}

DeskCopies DeskSettingsCopy::UnivName_Get() {
    // Cleared before reading, so that a reading that ends early does not leave the folder and
    // paper of an earlier opening in force.
    shared().ImagePath.clear();
    shared().CRPaper.clear();
    DeskCopies copies;
    AppError error;
    if (!readSettings(copies, error))
        Dialogs::message(errorBoxText(error));
    return copies;
}

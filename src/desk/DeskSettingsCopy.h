#pragma once

#include <QString>

#include <optional>

#include "desk/PhotoArea.h"
#include "platform/AppError.h"

// What the issue desk keeps of the settings while it is open.
struct DeskCopies {
    QString DeskPrinter;
    QString DeskPrice;
    QString DeskPicUse;
    QString DeskPicName;
    QString DeskPicType;
    QString DeskIssueCnt;
    // The desk's working copy of the photo ratio.
    QString PicRate;
    PhotoArea photoArea;
};

// The desk's reading of the settings each time it opens: the organisation-name file only
// checked, the environment settings copied into the desk's copies and five shared settings,
// the photo folder made, the photo area sized by the photo ratio.
class DeskSettingsCopy {
  public:
    // FrmInput.UnivName_Get. Reports a missing file and goes on; any other error is shown and
    // ends the reading, keeping what was set before it.
    static DeskCopies UnivName_Get();

    // The photo ratio as a number: a plain decimal with "." (error 13 otherwise).
    static std::optional<float> ratioOf(const QString& text, AppError* error);
};

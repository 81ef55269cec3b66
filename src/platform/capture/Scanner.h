#pragma once

#include <QImage>

#include "platform/AppError.h"
#include "platform/capture/ScanSource.h"

class QWidget;
class ScanProgress;

// Scanner and camera acquisition over SANE: one picture per call.
class Scanner {
  public:
    // The text of DeviceNotReady: a device that is missing, busy, jammed, without a document
    // or with its cover open, or an acquisition the operator cancelled.
    static const QString& notReadyText();

    struct Result {
        QImage image;       // null unless the acquisition succeeded
        ScanChoice choice;  // what was chosen (`last` when nothing was)
        AppError error;     // number 0 on success
        bool ok() const { return error.number == 0; }
    };

    // One acquisition, SANE started and ended within it: the operator chooses the device
    // (`last` preselected), colour or grey and a resolution; the device then reads while
    // `progress` shows (a modal progress dialog over `parent` when it is null), whose Cancel
    // stops the device. Other failures give SANE's status number and description.
    static Result acquire(QWidget* parent, const ScanChoice& last,
                          ScanProgress* progress = nullptr);

    // The message box for a failed acquisition: the not-ready text (critical icon), or the
    // number, a blank and the description.
    static void showFailure(const AppError& error);
};

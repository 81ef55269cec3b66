#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "platform/AppError.h"

class FrmInput;

// The desk's roads into photo taking, which it does not link: the wiring fills them with the
// photo windows and the external capture program. A road left empty takes no photo. Each gets
// the photo path of the click that opened it; the windows write the photo file there.
struct DeskPhotoSeams {
    // "VIDEO": the video capture window, modal; it puts the photo into the desk's box itself.
    std::function<void(FrmInput& desk, const QString& photoPath)> videoCapture;
    // "SVP5300": the capture-device window, modeless; the click ends at once.
    std::function<void(FrmInput& desk, const QString& photoPath)> captureDevice;
    // "Scanner" and "Camera": acquisition through the scan window (a camera picture goes on
    // to the framing editor).
    std::function<void(FrmInput& desk, const QString& photoPath)> scan;
    std::function<void(FrmInput& desk, const QString& photoPath)> camera;
    // "FileCut": the crop dialog on a chosen picture file, modal, without its re-capture
    // button; it writes the cut photo to the photo path when the operator saves. The error of
    // a file that holds no picture, the dialog not shown.
    std::function<std::optional<AppError>(FrmInput& desk, const QString& pictureFile,
                                          const QString& photoPath)>
        cropFile;
    // "SMART": the external capture program at `program`; true when its picture was taken
    // over into the photo path.
    std::function<bool(const QString& program, const QString& photoPath)> captureProgram;
};

DeskPhotoSeams& deskPhotoSeams();

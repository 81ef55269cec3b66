#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"

class PhotoDesk;

// The photo desk's way into photo taking: one call per photo device. `target` is the photo
// path of the click (the photo folder, "/" and the photo file name); each window writes
// there, whatever the desk shows by then, and puts the photo into the desk's box only while
// the desk still shows that person. `desk` must outlive the windows that stay open.
class PhotoRoads {
  public:
    // "Scanner" and "Camera", and every device the desk hands to the scanner road: the
    // scanner's photo is written and shown, the camera's goes to the framing editor; for
    // any other device nothing happens.
    static void scanner(PhotoDesk& desk, const QString& target);
    // "VIDEO": the video capture window, modal; returns once it has closed.
    static void videoCapture(PhotoDesk& desk, const QString& target);
    // "SVP5300": the capture-device window, modeless, then the framing editor; returns at once.
    static void captureDevice(PhotoDesk& desk, const QString& target);
    // "FileCut": the crop dialog on the chosen `file`, modal, without its re-capture button.
    // The error of reading the file when it holds no picture; the dialog is not shown then.
    static std::optional<AppError> cropFile(PhotoDesk& desk, const QString& file,
                                            const QString& target);
};

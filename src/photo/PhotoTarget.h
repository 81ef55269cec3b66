#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/AppError.h"

class PhotoDesk;

// The person's photo file that a photo window writes: the photo path of the click that opened
// the window, with the photo folder of that moment, kept by the window so that a desk that
// has moved on since changes nothing.
struct PhotoTarget {
    QString path;  // trimmed
    QString folder;

    // `path` in the photo folder of the settings now.
    static PhotoTarget of(const QString& path);
};

// Writing a photo window's result and showing it on the desk.
class PhotoSave {
  public:
    // Writes the photo in the format its name's extension gives, then shows the file's picture
    // in the desk's photo box while the desk still shows that person. On any failure nothing
    // is written, the old photo stays, and the error's message is shown; false then.
    static bool write(PhotoDesk& desk, const PhotoTarget& target, const QImage& photo);
    // The same for a photo already encoded.
    static bool writeBytes(PhotoDesk& desk, const PhotoTarget& target, const QByteArray& bytes);

    // The error number, a blank and the description (OK button, no icon).
    static void showError(const AppError& error);
};

/*
 * Writes a photo window's result to the file fixed by its target and hands the desk the picture
 * read back from that file. Both write calls end in one helper, which reports a failed write or
 * passes the stored picture on.
 */
#include "photo/PhotoTarget.h"

#include <optional>

#include "photo/PhotoDesk.h"
#include "platform/Imaging.h"
#include "platform/PhotoWriter.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"

namespace {

bool show(PhotoDesk& desk, const PhotoTarget& target, const std::optional<QString>& written,
          const AppError& error, const QImage& fallback) {
    if (!written) {
        PhotoSave::showError(error);
        return false;
    }
    // The box shows what the file holds, as after a reload.
    const QImage stored = Imaging::read(*written);
    // A file that cannot be read back still counts as saved, with the picture in memory standing
    // in. Whether the desk took it is not looked at, so true means written, not shown.
    desk.showPhotoIfCurrent(target.path, stored.isNull() ? fallback : stored);
    return true;
}

}  // namespace

PhotoTarget PhotoTarget::of(const QString& path) {
    return {path.trimmed(), shared().ImagePath};
}

bool PhotoSave::write(PhotoDesk& desk, const PhotoTarget& target, const QImage& photo) {
    AppError error;
    const std::optional<QString> written =
        PhotoWriter::write(photo, target.folder, target.path, &error);
    return show(desk, target, written, error, photo);
}

bool PhotoSave::writeBytes(PhotoDesk& desk, const PhotoTarget& target, const QByteArray& bytes) {
    AppError error;
    const std::optional<QString> written =
        PhotoWriter::writeBytes(bytes, target.folder, target.path, &error);
    return show(desk, target, written, error, QImage::fromData(bytes));
}

void PhotoSave::showError(const AppError& error) {
    Dialogs::message(QString::number(error.number) + u' ' + error.description);
}

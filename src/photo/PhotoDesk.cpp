#include "photo/PhotoDesk.h"

bool PhotoDesk::showPhotoIfCurrent(const QString& target, const QImage& photo) {
    const QString current = currentPhotoPath().trimmed();
    // Names are found ignoring letter case, as the person's key is.
    if (current.isEmpty() || current.compare(target.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    setPhotoPicture(photo);
    return true;
}

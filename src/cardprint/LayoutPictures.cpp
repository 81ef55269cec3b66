/*
 * Caches decoded pictures by path, reusing one only while the file still exists with the same size
 * and modification time.
 */
#include "cardprint/LayoutPictures.h"

#include <QFileInfo>

#include "platform/Imaging.h"

QImage LayoutPictures::read(const QString& path, AppError* error) {
    const QFileInfo info(path);
    const auto found = kept_.constFind(path);
    if (found != kept_.constEnd() && info.isFile() && found->size == info.size() &&
        found->modified == info.lastModified())
        return found->picture;
    QImage picture = Imaging::read(path, error);
    if (picture.isNull()) {
        kept_.remove(path);
        return picture;
    }
    // Empties the whole cache at the limit: with 64 kept, the next insertion leaves one entry.
    if (kept_.size() >= MostKept)
        kept_.clear();
    kept_.insert(path, {info.size(), info.lastModified(), picture});
    return picture;
}

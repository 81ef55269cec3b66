/*
 * Replaces the current picture and also appends it to the history.
 */
#include "support/RecordingPhotoDesk.h"

void RecordingPhotoDesk::setPhotoPicture(const QImage& value) {
    picture = value;
    picturesSet.append(value);
}

#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

#include "desk/DeskPhotoSeams.h"

// Puts recording fakes into the desk's photo window roads while it lives and brings back the
// roads wired before (made after the wiring, which fills the roads with the real windows); the
// external capture program keeps its wired road. The crop road writes `cropResult` as a bitmap at
// the photo path, as the crop dialog does when the operator saves (nothing when it is null), unless
// it answers `cropError`.
class RecordingPhotoRoads {
  public:
    RecordingPhotoRoads();
    ~RecordingPhotoRoads();
    RecordingPhotoRoads(const RecordingPhotoRoads&) = delete;
    RecordingPhotoRoads& operator=(const RecordingPhotoRoads&) = delete;

    struct Call {
        QString road;  // "video", "device", "scan", "camera", "crop"
        QString photoPath;
        QString pictureFile;  // the crop road's chosen file
    };
    QList<Call> calls;
    QImage cropResult;
    // What the crop road answers, as for a chosen file that holds no picture.
    std::optional<AppError> cropError;

  private:
    DeskPhotoSeams previous_;
};

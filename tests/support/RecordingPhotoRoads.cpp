/*
 * Swaps the process-wide photo roads for lambdas that log to `calls`; the copy taken before the
 * first assignment is put back on destruction.
 */
#include "support/RecordingPhotoRoads.h"

RecordingPhotoRoads::RecordingPhotoRoads() : previous_(deskPhotoSeams()) {
    DeskPhotoSeams& roads = deskPhotoSeams();
    // The lambdas capture `this`, so they must not be called once this object is gone.
    auto record = [this](const char* road) {
        return [this, road](FrmInput&, const QString& photoPath) {
            calls.append({QString::fromLatin1(road), photoPath, {}});
        };
    };
    roads.videoCapture = record("video");
    roads.captureDevice = record("device");
    roads.scan = record("scan");
    roads.camera = record("camera");
    roads.cropFile = [this](FrmInput&, const QString& pictureFile,
                            const QString& photoPath) -> std::optional<AppError> {
        // The call is logged before the outcome is chosen; an error wins over `cropResult`, and
        // then no file is written.
        calls.append({QStringLiteral("crop"), photoPath, pictureFile});
        if (cropError)
            return cropError;
        if (!cropResult.isNull())
            cropResult.save(photoPath, "BMP");
        return std::nullopt;
    };
}

RecordingPhotoRoads::~RecordingPhotoRoads() {
    deskPhotoSeams() = previous_;
}

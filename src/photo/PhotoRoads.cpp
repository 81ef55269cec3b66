/*
 * Hands each call on to the window class of its device with the desk and path unchanged, and keeps
 * nothing between calls; only the crop road passes an error back to its caller.
 */
#include "photo/PhotoRoads.h"

#include "photo/frmCapSVP.h"
#include "photo/frmCapture.h"
#include "photo/frmCropImage.h"
#include "photo/frmImgScan.h"

void PhotoRoads::scanner(PhotoDesk& desk, const QString& target) {
    frmImgScan::open(desk, target);
}

void PhotoRoads::videoCapture(PhotoDesk& desk, const QString& target) {
    frmCapture::run(desk, target);
}

void PhotoRoads::captureDevice(PhotoDesk& desk, const QString& target) {
    frmCapSVP::open(desk, target);
}

std::optional<AppError> PhotoRoads::cropFile(PhotoDesk& desk, const QString& file,
                                             const QString& target) {
    return frmCropImage::run(desk, file, target, false);
}

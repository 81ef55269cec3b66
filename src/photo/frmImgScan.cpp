#include "photo/frmImgScan.h"

#include <optional>

#include "photo/PhotoDesk.h"
#include "photo/PhotoTarget.h"
#include "photo/frmEditphoto.h"
#include "platform/capture/Scanner.h"
#include "store/SharedState.h"

namespace {

std::optional<frmImgScan::Road> roadOf(const QString& inputDevice) {
    if (inputDevice == u"Scanner")
        return frmImgScan::Road::Scanner;
    if (inputDevice == u"Camera")
        return frmImgScan::Road::Camera;
    return std::nullopt;
}

// Hands out a reference to a static, so open() stores the new choice through the same call that
// read the preselection; the choices last until the program ends.
ScanChoice& remembered(frmImgScan::Road road) {
    static ScanChoice scanner;
    static ScanChoice camera;
    return road == frmImgScan::Road::Scanner ? scanner : camera;
}

}  // namespace

ScanChoice frmImgScan::lastChoice(Road road) {
    return remembered(road);
}

void frmImgScan::open(PhotoDesk& desk, const QString& target) {
    const std::optional<Road> road = roadOf(shared().InputDevice);
    if (!road)
        return;
    // The target is taken before the operator works with the device dialogs.
    const PhotoTarget photo = PhotoTarget::of(target);
    const Scanner::Result result = Scanner::acquire(desk.deskWindow(), remembered(*road));
    // Stored before the result is tested, so the choice that comes back with a failed acquisition
    // replaces the old one too.
    remembered(*road) = result.choice;
    if (!result.ok()) {
        Scanner::showFailure(result.error);
        return;
    }
    // Saved at the size it was scanned.
    Img_Save(desk, result.image, photo);
}

void frmImgScan::Img_Save(PhotoDesk& desk, const QImage& image, const PhotoTarget& target) {
    const std::optional<Road> road = roadOf(shared().InputDevice);
    if (road == Road::Scanner)
        PhotoSave::write(desk, target, image);
    else if (road == Road::Camera)
        frmEditphoto::open(desk, image, target);
}

#pragma once

#include <QImage>
#include <QString>

#include "platform/capture/ScanSource.h"

class PhotoDesk;
struct PhotoTarget;

// One picture from a scanner or camera (SANE) for the person the desk shows, for the photo
// devices "Scanner" and "Camera" only (compared exactly). The operator chooses the device
// each time, the road's last choice preselected. "Scanner" writes the photo file and shows it
// on the desk; "Camera" opens the framing editor on the picture.
class frmImgScan {
  public:
    enum class Road { Scanner, Camera };

    // The whole acquisition for the photo device of the settings, writing at `target`.
    static void open(PhotoDesk& desk, const QString& target);
    // What becomes of an acquired picture on the road of the photo device.
    static void Img_Save(PhotoDesk& desk, const QImage& image, const PhotoTarget& target);

    // The device, colour and resolution chosen last on a road.
    static ScanChoice lastChoice(Road road);
};

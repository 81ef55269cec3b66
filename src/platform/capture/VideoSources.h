#pragma once

#include <QList>
#include <QString>

#include <memory>

// One size and frame rate a video source offers.
struct VideoFormat {
    int width = 0;
    int height = 0;
    int framesNumerator = 0;  // frames per second as a fraction; 0: any rate
    int framesDenominator = 1;

    QString label() const;  // "640 x 480, 30 fps"
    bool operator==(const VideoFormat&) const = default;
};

// A video capture device.
struct VideoSource {
    QString description;  // the device's name
    QString devicePath;   // "/dev/video0"
    // The source part of the capture pipeline in GStreamer's pipeline syntax, ending in the
    // pad that delivers the picture: "v4l2src device=/dev/video0".
    QString element;
    QList<VideoFormat> formats;  // uncompressed sizes and rates the device offers
};

// The installed video sources in the system's order; the first is "driver 0". The windows ask
// through this seam, so that tests can list sources of their own.
class VideoSourceCatalog {
  public:
    virtual ~VideoSourceCatalog() = default;
    virtual QList<VideoSource> sources() const = 0;
};

// GStreamer's device monitor: the "Video/Source" devices that have a device path.
class SystemVideoSourceCatalog : public VideoSourceCatalog {
  public:
    QList<VideoSource> sources() const override;
};

class VideoSources {
  public:
    static QList<VideoSource> list();
    // Replaces the catalog (tests); nullptr goes back to the system's.
    static void setCatalog(std::shared_ptr<VideoSourceCatalog> catalog);
};

// The fixed uncompressed sizes with their rates that caps in GStreamer's text form name.
QList<VideoFormat> videoFormatsOfCaps(const QString& caps);

// Starts GStreamer once for the process; false when it cannot start.
bool ensureGStreamer();

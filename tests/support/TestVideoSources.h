#pragma once

#include <QList>

#include "platform/capture/VideoSources.h"

// While it lives, the program's video sources are these (GStreamer's test source, a device
// that does not exist, ...).
class TestVideoSources : public VideoSourceCatalog {
  public:
    explicit TestVideoSources(QList<VideoSource> sources);
    ~TestVideoSources() override;
    TestVideoSources(const TestVideoSources&) = delete;
    TestVideoSources& operator=(const TestVideoSources&) = delete;

    QList<VideoSource> sources() const override { return sources_; }

    // videotestsrc with that pattern at 640 x 480.
    static VideoSource testPattern(const QString& pattern);
    // v4l2src on a device path where no device is.
    static VideoSource missingDevice();

  private:
    QList<VideoSource> sources_;
};

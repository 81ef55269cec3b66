/*
 * Replaces the program's video source catalog with a fixed list while the object lives. The
 * constructor installs a small forwarding catalog that points back at the object, and the
 * destructor takes it out again before the list goes away.
 */
#include "support/TestVideoSources.h"

namespace {

// The catalog holds the instance without owning it.
struct Borrowed : VideoSourceCatalog {
    // Not owned: it stays valid because the TestVideoSources destructor removes this catalog
    // first.
    const VideoSourceCatalog* catalog;
    explicit Borrowed(const VideoSourceCatalog* c) : catalog(c) {}
    QList<VideoSource> sources() const override { return catalog->sources(); }
};

}  // namespace

TestVideoSources::TestVideoSources(QList<VideoSource> sources) : sources_(std::move(sources)) {
    VideoSources::setCatalog(std::make_shared<Borrowed>(this));
}

TestVideoSources::~TestVideoSources() {
    VideoSources::setCatalog(nullptr);
}

VideoSource TestVideoSources::testPattern(const QString& pattern) {
    // The pattern goes into both the name and the pipeline, so sources with different patterns can
    // be told apart in a list.
    return {QStringLiteral("Test pattern ") + pattern,
            QStringLiteral("/dev/video-test"),
            QStringLiteral(
                "videotestsrc pattern=%1 ! capsfilter caps=\"video/x-raw,width=640,height=480\"")
                .arg(pattern),
            {{640, 480, 30, 1}, {320, 240, 15, 1}}};
}

VideoSource TestVideoSources::missingDevice() {
    // The empty last list means that the source offers no video formats.
    return {QStringLiteral("Missing camera"),
            QStringLiteral("/dev/video-missing"),
            QStringLiteral("v4l2src device=/dev/video-missing"),
            {}};
}

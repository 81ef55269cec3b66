// GStreamer first: its GLib headers use names that Qt defines as macros.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/colorbalance.h>
#include <gst/video/video.h>

#include "platform/capture/VideoCapture.h"

#include <QEventLoop>

namespace {

// Also the longest time connectTo waits, blocking its thread, for the state change to finish.
constexpr GstClockTime kStartTimeout = 5 * GST_SECOND;

AppError fromGError(const GError* error) {
    return {error->code, QString::fromUtf8(error->message)};
}

// The first error the pipeline posted, if any.
std::optional<AppError> busError(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    // Returns at once when there is no error. Messages of other types ahead of the error are
    // discarded, which also keeps the bus from filling up.
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (!message)
        return std::nullopt;
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    const AppError result = fromGError(error);
    g_error_free(error);
    gst_message_unref(message);
    return result;
}

// Gives a null image when the sample is not BGRx or its buffer cannot be mapped; onSample then
// passes nothing on.
QImage imageOf(GstSample* sample) {
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGRx)
        return {};
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return {};
    const int width = GST_VIDEO_FRAME_WIDTH(&frame);
    const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
    // Rows may be padded, so each one is found by the stride and not by width times four.
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    const auto* data = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    // BGRx in memory is 0xxxRRGGBB on this little-endian machine; the x byte is made opaque.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const quint32*>(data + qsizetype(y) * stride);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // For example 0x00102030 becomes 0xFF102030.
        for (int x = 0; x < width; ++x)
            out[x] = in[x] | 0xFF000000u;
    }
    gst_video_frame_unmap(&frame);
    return image;
}

// The element comes back without an owner until gst_bin_add takes it. When several are missing,
// `error` names the last one asked for.
GstElement* make(const char* factory, AppError* error) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element && error)
        *error = {GST_CORE_ERROR_MISSING_PLUGIN,
                  QStringLiteral("No GStreamer element %1").arg(QString::fromLatin1(factory))};
    return element;
}

// The caller releases the caps. A format of 640 x 480 at 30/1 fixes all three fields, a numerator
// of 0 leaves the rate open, and no format at all lets everything through.
GstCaps* capsOf(const std::optional<VideoFormat>& format) {
    if (!format)
        return gst_caps_new_any();
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, format->width, "height",
                                        G_TYPE_INT, format->height, nullptr);
    if (format->framesNumerator > 0)
        gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, format->framesNumerator,
                            format->framesDenominator, nullptr);
    return caps;
}

}  // namespace

// Owns the pipeline of one connection and is also the user data of the appsink callback, so its
// address must not change while the pipeline runs; the unique_ptr sees to that.
struct VideoCapture::Pipeline {
    GstElement* pipeline = nullptr;
    GstElement* source = nullptr;  // owned by the pipeline
    // Fixed for the pipeline's life, so that a frame of a released source that was still on
    // its way can never pass for one of the next.
    VideoCapture* owner = nullptr;
    int generation = 0;

    ~Pipeline() {
        if (pipeline) {
            // An element must reach the NULL state before its last reference goes. This also ends
            // the streaming threads, so onSample no longer runs when the fields below vanish.
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
        }
    }
};

const QString& VideoCapture::connectionErrorTitle() {
    static const QString text = QStringLiteral("Capture 장치 연결 오류");
    return text;
}

const QString& VideoCapture::connectFailedText() {
    static const QString text = QStringLiteral("Capture 장치 연결도중 오류가 발생하였습니다.");
    return text;
}

const QString& VideoCapture::noDeviceText() {
    static const QString text = QStringLiteral("Capture 장치를 찾을 수 없습니다.");
    return text;
}

const QString& VideoCapture::notConnectedText() {
    static const QString text = QStringLiteral("연결된 입력장치가 없습니다.");
    return text;
}

QString VideoCapture::connectionErrorText(const AppError& error) {
    // The cast makes a negative number readable as 32 bits: -1 shows as FFFFFFFF, 11 as B.
    return QStringLiteral("Eror code: ") + QString::number(quint32(error.number), 16).toUpper() +
           u' ' + error.description;
}

VideoCapture::VideoCapture(QObject* parent) : QObject(parent) {
    busTimer_.setInterval(100);
    connect(&busTimer_, &QTimer::timeout, this, &VideoCapture::pollBus);
}

VideoCapture::~VideoCapture() {
    stop();
}

bool VideoCapture::connectTo(const VideoSource& source, const std::optional<VideoFormat>& format,
                             AppError* error) {
    // Releases the old source first, as a device often allows one user at a time, and raises
    // generation_ before the new pipeline copies it.
    stop();
    AppError failure;
    // Every failure leaves through here with `failure` already filled. The half-built pipeline is
    // dropped, so isConnected() is false afterwards.
    auto fail = [&] {
        pipeline_.reset();
        if (error)
            *error = failure;
        return false;
    };
    if (!ensureGStreamer()) {
        failure = {GST_CORE_ERROR_FAILED, QStringLiteral("GStreamer did not start")};
        return fail();
    }
    pipeline_ = std::make_unique<Pipeline>();
    pipeline_->owner = this;
    pipeline_->generation = generation_;
    pipeline_->pipeline = gst_pipeline_new(nullptr);
    GError* parseError = nullptr;
    // TRUE gives the bin ghost pads for its unlinked ends, so that the whole description links
    // like a single element.
    pipeline_->source =
        gst_parse_bin_from_description(source.element.toUtf8().constData(), TRUE, &parseError);
    if (!pipeline_->source) {
        failure = parseError ? fromGError(parseError)
                             : AppError{GST_CORE_ERROR_FAILED, QStringLiteral("No source")};
        if (parseError)
            g_error_free(parseError);
        return fail();
    }
    // The parser can report an error and still return a bin; the connection then goes on and only
    // the error is freed.
    if (parseError)
        g_error_free(parseError);
    gst_bin_add(GST_BIN(pipeline_->pipeline), pipeline_->source);

    GstElement* limit = make("capsfilter", &failure);
    GstElement* convert = make("videoconvert", &failure);
    GstElement* bgrx = make("capsfilter", &failure);
    GstElement* sink = make("appsink", &failure);
    // Those that were made are added even when another is missing, so that the pipeline owns them
    // and frees them in fail().
    for (GstElement* element : {limit, convert, bgrx, sink}) {
        if (element)
            gst_bin_add(GST_BIN(pipeline_->pipeline), element);
    }
    if (!limit || !convert || !bgrx || !sink)
        return fail();
    GstCaps* restriction = capsOf(format);
    g_object_set(limit, "caps", restriction, nullptr);
    // The element holds its own reference to the caps, so ours is given back.
    gst_caps_unref(restriction);
    GstCaps* bgrxCaps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(bgrx, "caps", bgrxCaps, nullptr);
    gst_caps_unref(bgrxCaps);
    // With dropping on, a full sink discards its old buffer; otherwise it would hold up the
    // streaming thread until someone pulled.
    g_object_set(sink, "max-buffers", 1u, "drop", TRUE, nullptr);
    GstAppSinkCallbacks callbacks{};
    // onSample is declared with void pointers and int, which keeps GStreamer's types out of the
    // header; this adapter restores them. It is installed before the pipeline plays, so the first
    // frame is not missed.
    callbacks.new_sample = [](GstAppSink* appSink, gpointer self) {
        return GstFlowReturn(onSample(appSink, self));
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, pipeline_.get(), nullptr);
    if (!gst_element_link_many(pipeline_->source, limit, convert, bgrx, sink, nullptr)) {
        failure = {GST_CORE_ERROR_NEGOTIATION,
                   QStringLiteral("The source cannot deliver that picture")};
        return fail();
    }

    GstStateChangeReturn state = gst_element_set_state(pipeline_->pipeline, GST_STATE_PLAYING);
    // Starting is usually asynchronous, so the result is awaited. ASYNC after the wait means that
    // the time ran out; a live source answers NO_PREROLL, which counts as started.
    if (state != GST_STATE_CHANGE_FAILURE)
        state = gst_element_get_state(pipeline_->pipeline, nullptr, nullptr, kStartTimeout);
    if (state == GST_STATE_CHANGE_FAILURE || state == GST_STATE_CHANGE_ASYNC) {
        // The source's own message on the bus says more than the failed state change, so it comes
        // first.
        failure = busError(pipeline_->pipeline)
                      .value_or(AppError{GST_CORE_ERROR_STATE_CHANGE,
                                         QStringLiteral("The source did not start")});
        return fail();
    }
    // Stored only after success and kept by stop(), so these describe the last connection that
    // worked, even when none is open.
    source_ = source;
    format_ = format;
    busTimer_.start();
    return true;
}

// Raising the generation marks frames still queued for this thread as outdated; takeFrame then
// refuses them.
void VideoCapture::stop() {
    busTimer_.stop();
    ++generation_;
    pipeline_.reset();
    latest_ = QImage();
}

// Runs on a GStreamer streaming thread, and `self` is the Pipeline, not the VideoCapture. It reads
// only the fields fixed at connection and leaves latest_ and the signal to takeFrame.
int VideoCapture::onSample(void* sink, void* self) {
    const auto* pipeline = static_cast<const Pipeline*>(self);
    VideoCapture* capture = pipeline->owner;
    GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink));
    if (!sample)
        return GST_FLOW_EOS;
    const QImage frame = imageOf(sample);
    gst_sample_unref(sample);
    if (!frame.isNull()) {
        const int generation = pipeline->generation;
        // With `capture` as context the call runs in that object's thread, and Qt discards it if
        // the object is destroyed first.
        QMetaObject::invokeMethod(
            capture, [capture, frame, generation] { capture->takeFrame(frame, generation); },
            Qt::QueuedConnection);
    }
    return GST_FLOW_OK;
}

void VideoCapture::takeFrame(const QImage& frame, int generation) {
    // A frame that was on its way when the source was released is not shown.
    if (generation != generation_ || !pipeline_)
        return;
    latest_ = frame;
    emit frameReady(frame);
}

// A frame already held answers at once, without processing events. Otherwise the first of frame,
// failure or time-out ends the loop; after a failure latest_ has been cleared, so the answer is
// false.
bool VideoCapture::waitForFrame(int milliseconds) {
    if (!latest_.isNull())
        return true;
    if (!pipeline_)
        return false;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    connect(this, &VideoCapture::frameReady, &loop, &QEventLoop::quit);
    connect(this, &VideoCapture::failed, &loop, &QEventLoop::quit);
    loop.exec();
    return !latest_.isNull();
}

void VideoCapture::pollBus() {
    if (!pipeline_)
        return;
    if (const std::optional<AppError> error = busError(pipeline_->pipeline)) {
        // Released before the signal, so that a slot finds the object disconnected and may connect
        // again at once. The error is a copy and outlives the pipeline.
        stop();
        emit failed(*error);
    }
}

QList<VideoCapture::ColourControl> VideoCapture::colourControls() const {
    QList<ColourControl> controls;
    if (!pipeline_)
        return controls;
    // Searches the source's bin only. The element comes with a reference, released below; the
    // channel list stays the element's property and is not freed.
    GstElement* element =
        gst_bin_get_by_interface(GST_BIN(pipeline_->source), GST_TYPE_COLOR_BALANCE);
    if (!element)
        return controls;
    GstColorBalance* balance = GST_COLOR_BALANCE(element);
    for (const GList* item = gst_color_balance_list_channels(balance); item; item = item->next) {
        auto* channel = GST_COLOR_BALANCE_CHANNEL(item->data);
        controls.append({QString::fromUtf8(channel->label), channel->min_value, channel->max_value,
                         gst_color_balance_get_value(balance, channel)});
    }
    gst_object_unref(element);
    return controls;
}

bool VideoCapture::setColourControl(const QString& label, int value) {
    if (!pipeline_)
        return false;
    GstElement* element =
        gst_bin_get_by_interface(GST_BIN(pipeline_->source), GST_TYPE_COLOR_BALANCE);
    if (!element)
        return false;
    GstColorBalance* balance = GST_COLOR_BALANCE(element);
    bool found = false;
    for (const GList* item = gst_color_balance_list_channels(balance); item; item = item->next) {
        auto* channel = GST_COLOR_BALANCE_CHANNEL(item->data);
        if (QString::fromUtf8(channel->label) == label) {
            // Out-of-range values are clamped: with a range of 0 to 255, 300 sets 255. The result
            // tells whether a channel with that label exists.
            gst_color_balance_set_value(balance, channel,
                                        qBound(channel->min_value, value, channel->max_value));
            found = true;
        }
    }
    gst_object_unref(element);
    return found;
}

bool VideoCapture::setFormat(const VideoFormat& format, AppError* error) {
    // A copy, because connectTo assigns source_ while it still holds its argument by reference.
    // The old picture is released before the new format is tried, so a failure leaves no
    // connection and not the former format.
    const VideoSource source = source_;
    return connectTo(source, format, error);
}

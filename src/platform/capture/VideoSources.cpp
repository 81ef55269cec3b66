// GStreamer first: its GLib headers use names that Qt defines as macros.
#include <gst/gst.h>

#include "platform/capture/VideoSources.h"

#include <QSet>

namespace {

std::shared_ptr<VideoSourceCatalog>& catalog() {
    // Created on first use, so it does not depend on the initialisation order of other files.
    // Returned by reference, so that setCatalog can assign through it.
    static std::shared_ptr<VideoSourceCatalog> instance;
    return instance;
}

QString deviceProperty(GstDevice* device, const char* name) {
    GstStructure* properties = gst_device_get_properties(device);
    if (!properties)
        return {};
    // The string belongs to the structure and is copied before that is freed. A missing property,
    // or one that is not a string, gives an empty result.
    const gchar* value = gst_structure_get_string(properties, name);
    const QString text = value ? QString::fromUtf8(value) : QString();
    gst_structure_free(properties);
    return text;
}

// Quoted for the pipeline syntax, so that a path is one value whatever it holds.
QString quoted(QString value) {
    // Backslashes go first; the other way round, those added before the quotation marks would be
    // doubled as well.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'"', QStringLiteral("\\\""));
    return u'"' + value + u'"';
}

// A single fraction gives one format and a list one per fraction. A range gives its upper end
// only: 1/1 to 60/1 becomes 60/1. Without a usable rate the size is kept with 0/1, meaning any
// rate.
void appendRates(const GValue* rate, int width, int height, QList<VideoFormat>& formats) {
    auto append = [&](const GValue* fraction) {
        formats.append({width, height, gst_value_get_fraction_numerator(fraction),
                        gst_value_get_fraction_denominator(fraction)});
    };
    if (rate && GST_VALUE_HOLDS_FRACTION(rate)) {
        append(rate);
    } else if (rate && GST_VALUE_HOLDS_LIST(rate)) {
        for (guint i = 0; i < gst_value_list_get_size(rate); ++i) {
            const GValue* entry = gst_value_list_get_value(rate, i);
            if (GST_VALUE_HOLDS_FRACTION(entry))
                append(entry);
        }
    } else if (rate && GST_VALUE_HOLDS_FRACTION_RANGE(rate)) {
        append(gst_value_get_fraction_range_max(rate));
    } else {
        formats.append({width, height, 0, 1});
    }
}

// The fixed uncompressed sizes of the caps, each with its rates, without repeats.
QList<VideoFormat> formatsOf(GstCaps* caps) {
    QList<VideoFormat> formats;
    if (!caps)
        return formats;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* s = gst_caps_get_structure(caps, i);
        int width = 0;
        int height = 0;
        // gst_structure_get_int fails on a range or list, so sizes that are not fixed are skipped,
        // as are compressed types such as image/jpeg.
        if (!gst_structure_has_name(s, "video/x-raw") ||
            !gst_structure_get_int(s, "width", &width) ||
            !gst_structure_get_int(s, "height", &height))
            continue;
        appendRates(gst_structure_get_value(s, "framerate"), width, height, formats);
    }
    QList<VideoFormat> unique;
    // The same size and rate may occur once per pixel format. The first occurrence stays, in the
    // order of the caps.
    for (const VideoFormat& f : formats) {
        if (!unique.contains(f))
            unique.append(f);
    }
    return unique;
}

}  // namespace

QString VideoFormat::label() const {
    QString text = QStringLiteral("%1 x %2").arg(width).arg(height);
    if (framesNumerator > 0) {
        // Four significant digits turn 30000/1001 into "29.97" and 30/1 into "30". qMax keeps a
        // denominator of 0 from dividing.
        const double rate = double(framesNumerator) / qMax(1, framesDenominator);
        text += QStringLiteral(", %1 fps").arg(rate, 0, 'g', 4);
    }
    return text;
}

QList<VideoFormat> videoFormatsOfCaps(const QString& text) {
    if (!ensureGStreamer())
        return {};
    // Text that does not parse gives null caps, which formatsOf answers with an empty list.
    GstCaps* caps = gst_caps_from_string(text.toUtf8().constData());
    const QList<VideoFormat> formats = formatsOf(caps);
    if (caps)
        gst_caps_unref(caps);
    return formats;
}

bool ensureGStreamer() {
    // The static is initialised once, even with several threads calling; a failed start is
    // remembered and not tried again.
    static const bool started = gst_init_check(nullptr, nullptr, nullptr);
    return started;
}

QList<VideoSource> SystemVideoSourceCatalog::sources() const {
    QList<VideoSource> sources;
    if (!ensureGStreamer())
        return sources;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    if (!gst_device_monitor_start(monitor)) {
        gst_object_unref(monitor);
        return sources;
    }
    GList* devices = gst_device_monitor_get_devices(monitor);
    for (GList* item = devices; item; item = item->next) {
        GstDevice* device = GST_DEVICE(item->data);
        // The path is looked up under two property names, the second only when the first is empty.
        // Without either the device is left out, since the v4l2src element below is built from the
        // path.
        QString path = deviceProperty(device, "device.path");
        if (path.isEmpty())
            path = deviceProperty(device, "api.v4l2.path");
        if (path.isEmpty())
            continue;
        gchar* name = gst_device_get_display_name(device);
        GstCaps* caps = gst_device_get_caps(device);
        sources.append({QString::fromUtf8(name), path,
                        QStringLiteral("v4l2src device=") + quoted(path), formatsOf(caps)});
        if (caps)
            gst_caps_unref(caps);
        g_free(name);
    }
    // The list and the reference held on each device are both the caller's to release.
    g_list_free_full(devices, gst_object_unref);
    gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    return sources;
}

QList<VideoSource> VideoSources::list() {
    // The catalog is asked anew at each call, so a device plugged in meanwhile can appear in the
    // next list.
    if (catalog())
        return catalog()->sources();
    return SystemVideoSourceCatalog().sources();
}

void VideoSources::setCatalog(std::shared_ptr<VideoSourceCatalog> value) {
    catalog() = std::move(value);
}

#include "platform/capture/ScanImage.h"

#include <cstring>

namespace {

// Sample `index` of a line, scaled to 0..255.
int sample(const uchar* line, int index, int depth) {
    switch (depth) {
        case 1:
            return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
        case 8:
            return line[index];
        default: {
            quint16 value;
            std::memcpy(&value, line + 2 * index, sizeof value);
            return value >> 8;
        }
    }
}

bool fail(AppError* error, const QString& reason) {
    if (error)
        *error = {AppError::DeviceIo, QStringLiteral("Unreadable scan (%1)").arg(reason)};
    return false;
}

int linesOf(const ScanFrame& frame) {
    const SANE_Parameters& p = frame.parameters;
    const int read = int(frame.data.size() / p.bytes_per_line);
    return p.lines < 0 ? read : qMin(p.lines, read);
}

bool checkFrame(const ScanFrame& frame, AppError* error) {
    const SANE_Parameters& p = frame.parameters;
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return fail(error, QStringLiteral("depth %1").arg(p.depth));
    const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 ||
        qint64(p.pixels_per_line) * channels * p.depth > qint64(p.bytes_per_line) * 8)
        return fail(error, QStringLiteral("line of %1 pixels in %2 bytes")
                               .arg(p.pixels_per_line)
                               .arg(p.bytes_per_line));
    return true;
}

}  // namespace

QImage assembleScan(const QList<ScanFrame>& frames, AppError* error) {
    if (frames.isEmpty()) {
        fail(error, QStringLiteral("no frame"));
        return {};
    }
    for (const ScanFrame& frame : frames) {
        if (!checkFrame(frame, error))
            return {};
    }
    const SANE_Parameters& first = frames.first().parameters;
    int width = first.pixels_per_line;
    int height = linesOf(frames.first());
    for (const ScanFrame& frame : frames) {
        width = qMin(width, frame.parameters.pixels_per_line);
        height = qMin(height, linesOf(frame));
    }
    if (height <= 0) {
        fail(error, QStringLiteral("no line"));
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (const ScanFrame& frame : frames) {
        const SANE_Parameters& p = frame.parameters;
        // The channels this frame fills, as shifts within a QRgb.
        QList<int> shifts;
        switch (p.format) {
            case SANE_FRAME_GRAY:
            case SANE_FRAME_RGB:
                shifts = {16, 8, 0};
                break;
            case SANE_FRAME_RED:
                shifts = {16};
                break;
            case SANE_FRAME_GREEN:
                shifts = {8};
                break;
            case SANE_FRAME_BLUE:
                shifts = {0};
                break;
            default:
                fail(error, QStringLiteral("frame format %1").arg(int(p.format)));
                return {};
        }
        const bool grey = p.format == SANE_FRAME_GRAY;
        const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const uchar*>(frame.data.constData()) +
                               qsizetype(y) * p.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                QRgb pixel = out[x];
                for (int c = 0; c < shifts.size(); ++c) {
                    int value = sample(line, x * channels + (grey ? 0 : c), p.depth);
                    if (grey && p.depth == 1)
                        value = 255 - value;
                    pixel = (pixel & ~(0xFFu << shifts[c])) | (QRgb(value) << shifts[c]);
                }
                out[x] = pixel;
            }
        }
    }
    return image;
}

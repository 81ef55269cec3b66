#include "platform/Imaging.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

QImage Imaging::read(const QString& path, AppError* error) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        if (error)
            *error = AppError::pathNotFound(path);
        return {};
    }
    if (!info.isFile()) {
        if (error)
            *error = AppError::fileNotFound(path);
        return {};
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull() && error)
        *error = {AppError::InvalidPicture,
                  QStringLiteral("Invalid picture: %1 (%2)").arg(path, reader.errorString())};
    return picture;
}

QImage Imaging::oneBitCopy(const QImage& picture) {
    if (picture.isNull())
        return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage copy(source.size(), QImage::Format_Mono);
    // Index 0 is white and 1 black; setPixel below takes these indexes, not colours.
    copy.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    copy.setDotsPerMeterX(source.dotsPerMeterX());
    copy.setDotsPerMeterY(source.dotsPerMeterY());
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Composed over white, so that transparent parts are light.
            const int alpha = qAlpha(line[x]);
            // Opaque grey 100 stays 100 and turns black; at alpha 128 it becomes (12800 + 32385) /
            // 255 = 177 and turns white.
            const int grey = (qGray(line[x]) * alpha + 255 * (255 - alpha)) / 255;
            copy.setPixel(x, y, grey < 128 ? 1 : 0);
        }
    }
    return copy;
}

void Imaging::drawStretched(QPainter& painter, const QRectF& target, const QImage& picture) {
    if (picture.isNull() || target.isEmpty())
        return;
    // Saved so that the changed smoothing hint does not leak into the caller's later drawing.
    painter.save();
    painter.setRenderHint(
        QPainter::SmoothPixmapTransform,
        picture.format() != QImage::Format_Mono && picture.format() != QImage::Format_MonoLSB);
    painter.drawImage(target, picture);
    painter.restore();
}

QImage Imaging::missingPicture() {
    constexpr int side = 64;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(QColor(0xD8, 0xD8, 0xD8));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    // The pen is 2 wide, so an inset of 1 keeps the whole outline inside the picture.
    painter.drawRect(1, 1, side - 2, side - 2);
    painter.drawLine(0, 0, side - 1, side - 1);
    painter.drawLine(0, side - 1, side - 1, 0);
    return picture;
}

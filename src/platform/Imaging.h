#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include "platform/AppError.h"

class QPainter;

// Picture operations: reading a picture file, the one-bit copy and
// drawing a picture stretched into a rectangle. The transfer bitmaps of barcode printing
// stay in memory as QImage values.
namespace Imaging {
// Reads a picture file, its format decided from its content (not its name). On failure a
// null image and `error`: path not found (missing folder), file not found, or invalid
// picture.
QImage read(const QString& path, AppError* error = nullptr);

// A black-and-white copy of the same size: each pixel whose grey level is below half
// becomes black, every other one white; transparent parts count as white.
QImage oneBitCopy(const QImage& picture);

// Draws the whole picture stretched into `target`, the aspect ratio not kept. One-bit
// pictures are scaled without smoothing, so that bars stay black and white.
void drawStretched(QPainter& painter, const QRectF& target, const QImage& picture);

// What an object shows in place of a picture file that cannot be read, so that the object
// stays visible and keeps its place: a light grey field crossed from corner to corner.
QImage missingPicture();
}  // namespace Imaging

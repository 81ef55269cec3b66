#pragma once

#include <QString>

#include "platform/AppError.h"

// The messages card composition shows while it composes a side.
namespace CompositionMessages {
// A PHOTO line and no photo on the desk.
void noPhoto();
// A background picture file that cannot be found.
void pictureNotFound(const QString& path);
// Any other error of one object: "number description".
void objectError(const AppError& error);
// The person's barcode value could not be read: "number", a line break, "description".
void barcodeError(const AppError& error);
// The barcode's data field names no column of the person row.
void barcodeFieldMissing(const QString& field);
// The barcode's symbology cannot hold the value it is to carry: `source` says whose value
// (a data field's name, or the layout's sample text).
void barcodeUnencodable(const QString& symbology, const QString& source, const QString& value);
// A printed text that could not be drawn on the device context.
void drawError(const AppError& error);
// The stripe font is not installed, so the stripe would not be encoded.
void stripeFontMissing(const QString& family);
}  // namespace CompositionMessages

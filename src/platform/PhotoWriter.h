#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

#include "platform/AppError.h"

// The one writer of a person's photo file. The format comes from the name, the photo is
// encoded in memory first, and only a name directly inside the photo folder is written, so
// that a failure never leaves a cut or misplaced file and the old photo stays.
class PhotoWriter {
  public:
    enum class Format { Bmp, Jpeg, Gif };

    // By the last three characters of the name, upper-cased: "BMP", "JPG", "GIF".
    static std::optional<Format> formatOf(const QString& target);
    // The error of a target whose extension names none of them.
    static AppError unknownFormat(const QString& target);
    // A photo file name in the photo folder: the folder (trimmed), "/" and the name.
    static QString photoPath(const QString& photoFolder, const QString& name);

    // The file's bytes in that format: BMP and JPEG (quality 90) by Qt, GIF by giflib.
    static std::optional<QByteArray> encode(const QImage& photo, Format format,
                                            AppError* error = nullptr);

    // Writes `photo` to `target` (trimmed), which must be `photoFolder` (trimmed), "/" and a
    // plain name with a BMP, JPG or GIF extension; anything else writes nothing. A missing
    // folder is created. When the name exists there only under another letter case, that
    // file is replaced and keeps its name; no other file is touched. Returns the path written.
    static std::optional<QString> write(const QImage& photo, const QString& photoFolder,
                                        const QString& target, AppError* error = nullptr);
    // The same for a picture file copied unchanged: the bytes as they are, whatever the name's
    // extension.
    static std::optional<QString> writeBytes(const QByteArray& bytes, const QString& photoFolder,
                                             const QString& target, AppError* error = nullptr);
};

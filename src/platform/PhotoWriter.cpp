/*
 * Encodes a photo as BMP, JPEG or GIF and puts the file directly into the photo folder. Writing a
 * picture goes through the name check, the choice of format by the name's ending and the encoding
 * in memory before the folder is touched, so a failure in these steps leaves the disk as it was.
 * BMP and JPEG are encoded by Qt, GIF by giflib. Failures come back as an empty optional, with the
 * reason in the error object if the caller passed one.
 */
#include "platform/PhotoWriter.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>

#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace {

bool fail(AppError* error, AppError value) {
    if (error)
        *error = std::move(value);
    return false;
}

// A lone "/" is kept, so the root folder does not turn into an empty text.
QString withoutTrailingSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// Refusing slashes, "." and ".." keeps the file in the folder itself, neither above nor below it.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

std::optional<QByteArray> encodeByQt(const QImage& photo, const char* format, int quality,
                                     AppError* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer's own default in force.
    if (quality >= 0)
        writer.setQuality(quality);
    // RGB32 has no alpha channel, so no transparency reaches the encoder.
    if (!writer.write(photo.convertToFormat(QImage::Format_RGB32))) {
        fail(error, {AppError::DeviceIo,
                     QStringLiteral("Cannot encode the photo (%1)").arg(writer.errorString())});
        return std::nullopt;
    }
    return bytes;
}

// giflib's output callback: UserData is the byte array given to EGifOpen. It must return the full
// length, as giflib takes a different count for a write error.
int appendToBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Palette indexes of an image with at most 256 colours, its colours kept exactly.
bool exactPalette(const QImage& rgb, std::vector<GifByteType>& indexes,
                  std::vector<GifColorType>& colours) {
    // Maps a colour to its position in `colours`; both grow together, in the order the colours
    // first appear.
    QHash<QRgb, int> paletteIndex;
    indexes.resize(size_t(rgb.width()) * size_t(rgb.height()));
    size_t at = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte of an RGB32 pixel carries no meaning. Setting it keeps equal colours
            // from counting as different ones.
            const QRgb colour = line[x] | 0xFF000000u;
            auto found = paletteIndex.constFind(colour);
            if (found == paletteIndex.constEnd()) {
                // The 257th colour ends the attempt with both vectors partly filled, so their
                // contents are of no use after false.
                if (paletteIndex.size() == 256)
                    return false;
                found = paletteIndex.insert(colour, int(paletteIndex.size()));
                colours.push_back({GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                                   GifByteType(qBlue(colour))});
            }
            indexes[at++] = GifByteType(found.value());
        }
    }
    return true;
}

// More colours: giflib's median cut.
bool quantizedPalette(const QImage& rgb, std::vector<GifByteType>& indexes,
                      std::vector<GifColorType>& colours) {
    const size_t count = size_t(rgb.width()) * size_t(rgb.height());
    std::vector<GifByteType> red(count), green(count), blue(count);
    size_t at = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++at) {
            red[at] = GifByteType(qRed(line[x]));
            green[at] = GifByteType(qGreen(line[x]));
            blue[at] = GifByteType(qBlue(line[x]));
        }
    }
    // Goes in as the number of entries allowed and comes out as the number in use, to which the
    // colour list is cut below.
    int size = 256;
    colours.assign(256, GifColorType{0, 0, 0});
    indexes.resize(count);
    if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &size, red.data(),
                          green.data(), blue.data(), indexes.data(), colours.data()) != GIF_OK)
        return false;
    colours.resize(size_t(size));
    return true;
}

std::optional<QByteArray> encodeGif(const QImage& photo, AppError* error) {
    // Reports the reason and yields the empty optional, so that a failing step can return in one
    // statement.
    auto gifError = [&](const QString& reason) {
        fail(error,
             {AppError::DeviceIo, QStringLiteral("Cannot encode the GIF photo (%1)").arg(reason)});
        return std::nullopt;
    };
    // A GIF stores its width and height in 16 bits each.
    if (photo.isNull() || photo.width() > 65535 || photo.height() > 65535)
        return gifError(QStringLiteral("no picture of a GIF's size"));
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB32);
    std::vector<GifByteType> indexes;
    std::vector<GifColorType> colours;
    if (!exactPalette(rgb, indexes, colours)) {
        // Drops the colours collected by the failed exact attempt.
        colours.clear();
        if (!quantizedPalette(rgb, indexes, colours))
            return gifError(QStringLiteral("colour reduction failed"));
    }
    // A colour map holds a power of two entries.
    int mapSize = 2;
    // Five colours give 2, 4, 8, so three black entries that no pixel refers to are added; a
    // single colour still gets a map of 2.
    while (mapSize < int(colours.size()))
        mapSize *= 2;
    colours.resize(size_t(mapSize), GifColorType{0, 0, 0});
    // The map is a copy owned here, so each way out from now on has to free it.
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    if (!map)
        return gifError(QStringLiteral("no colour map"));

    // Must outlive the encoder, which appends to it up to and including the close.
    QByteArray bytes;
    int code = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToBytes, &code);
    if (!gif) {
        GifFreeMapObject(map);
        return gifError(QString::fromLatin1(GifErrorString(code)));
    }
    // The image brings no colour map of its own (nullptr) and so uses the screen's; the false
    // means not interlaced.
    bool ok = EGifPutScreenDesc(gif, rgb.width(), rgb.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
    // Rows lie one after another without padding, so row y starts at y times the width. The first
    // failing row ends the loop.
    for (int y = 0; ok && y < rgb.height(); ++y)
        ok = EGifPutLine(gif, indexes.data() + size_t(y) * size_t(rgb.width()), rgb.width()) ==
             GIF_OK;
    // Read before closing, because EGifCloseFile frees the structure.
    const int writeError = gif->Error;
    // The call stands before `&& ok` so that it also runs after an earlier failure; otherwise the
    // encoder would leak.
    ok = EGifCloseFile(gif, &code) == GIF_OK && ok;
    GifFreeMapObject(map);
    // An error from writing comes before one from closing, as it is the earlier cause.
    if (!ok)
        return gifError(QString::fromLatin1(GifErrorString(writeError ? writeError : code)));
    return bytes;
}

}  // namespace

std::optional<PhotoWriter::Format> PhotoWriter::formatOf(const QString& target) {
    // Takes the last three characters without asking for a dot: "a.jpg" gives JPG, but "a.jpeg"
    // gives PEG and so no format.
    const QString extension = target.trimmed().right(3).toUpper();
    if (extension == u"BMP")
        return Format::Bmp;
    if (extension == u"JPG")
        return Format::Jpeg;
    if (extension == u"GIF")
        return Format::Gif;
    return std::nullopt;
}

AppError PhotoWriter::unknownFormat(const QString& target) {
    return {AppError::InvalidFileFormat,
            QStringLiteral("Invalid file format: %1 (photos are written as BMP, JPG or GIF)")
                .arg(target.trimmed())};
}

QString PhotoWriter::photoPath(const QString& photoFolder, const QString& name) {
    // Trims the folder exactly as the writing functions do, so a path built here with a plain name
    // passes their check against the same folder.
    return withoutTrailingSlash(photoFolder.trimmed()) + u'/' + name;
}

std::optional<QByteArray> PhotoWriter::encode(const QImage& photo, Format format, AppError* error) {
    if (photo.isNull()) {
        fail(error, {AppError::DeviceIo, QStringLiteral("Cannot encode the photo (no picture)")});
        return std::nullopt;
    }
    switch (format) {
        case Format::Bmp:
            return encodeByQt(photo, "bmp", -1, error);
        case Format::Jpeg:
            return encodeByQt(photo, "jpeg", 90, error);
        case Format::Gif:
            return encodeGif(photo, error);
    }
    return std::nullopt;
}

namespace {

// The plain name of a target directly in the folder, or nullopt with the error.
std::optional<QString> nameInFolder(const QString& folder, const QString& path, AppError* error) {
    // With folder "/p", "/p/a.jpg" leaves "a.jpg", while "/p/x/a.jpg" leaves "x/a.jpg" and is
    // refused for its slash. For a path outside the folder the cut is meaningless, but the test
    // below rejects it before it is used.
    const QString name = path.mid(folder.size() + 1);
    if (folder.isEmpty() || !path.startsWith(folder + u'/') || !isPlainName(name)) {
        fail(error, {AppError::BadFileName, QStringLiteral("Bad file name: %1 (a photo is "
                                                           "written directly into the photo "
                                                           "folder %2)")
                                                .arg(path, folder)});
        return std::nullopt;
    }
    return name;
}

// Writes the bytes under the name in the folder, created when missing; an existing case
// variant of the name is the file replaced.
std::optional<QString> place(const QString& folder, const QString& name, const QByteArray& bytes,
                             AppError* error) {
    if (!Paths::ensureFolder(folder)) {
        fail(error, AppError::pathNotFound(folder));
        return std::nullopt;
    }
    // Comes after the folder's creation, since the canonical path of a missing folder is empty.
    // Symbolic links are resolved here, so the returned path can differ from the target the caller
    // gave, as it can in letter case.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty()) {
        fail(error, AppError::pathNotFound(folder));
        return std::nullopt;
    }
    const QString written = Paths::lookUp(canonicalFolder, name);
    if (!RecordFile::writeAtomically(written, bytes, error))
        return std::nullopt;
    return written;
}

}  // namespace

std::optional<QString> PhotoWriter::write(const QImage& photo, const QString& photoFolder,
                                          const QString& target, AppError* error) {
    // Folder and target are both trimmed first, as they are compared character by character.
    const QString folder = withoutTrailingSlash(photoFolder.trimmed());
    const QString path = target.trimmed();
    const std::optional<QString> name = nameInFolder(folder, path, error);
    if (!name)
        return std::nullopt;
    const std::optional<Format> format = formatOf(*name);
    if (!format) {
        fail(error, unknownFormat(path));
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = encode(photo, *format, error);
    if (!bytes)
        return std::nullopt;
    return place(folder, *name, *bytes, error);
}

std::optional<QString> PhotoWriter::writeBytes(const QByteArray& bytes, const QString& photoFolder,
                                               const QString& target, AppError* error) {
    const QString folder = withoutTrailingSlash(photoFolder.trimmed());
    const std::optional<QString> name = nameInFolder(folder, target.trimmed(), error);
    if (!name)
        return std::nullopt;
    // The bytes are stored as they come: neither they nor the name's ending is checked for a photo
    // format.
    return place(folder, *name, bytes, error);
}

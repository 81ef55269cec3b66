/*
 * Reads barcodes through ZXing and measures bar patterns directly from pixels. The decoding calls
 * make an 8-bit grey copy, wrap it in a view and convert ZXing's results to Qt types. The
 * measuring calls sample a row or column through isDark and count runs, which modules then scales
 * to the narrowest one. Rows and columns are not range-checked, so callers must pass ones that lie
 * inside the picture.
 */
#include "support/BarcodeDecode.h"

// Must come before the ZXing header: it makes text() return a UTF-8 std::string, which is what
// fromStdString expects.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>

namespace {

ZXing::DecodeHints hints(const BarcodeDecode::Options& options) {
    ZXing::DecodeHints hints;
    hints.setFormats(options.format.isEmpty()
                         ? ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes)
                         : ZXing::BarcodeFormatFromString(options.format.toStdString()));
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryCode39ExtendedMode(options.extendedCode39);
    return hints;
}

BarcodeDecode::Decoded toDecoded(const ZXing::Result& result) {
    BarcodeDecode::Decoded decoded;
    decoded.found = result.isValid();
    // Without a valid result the format and text stay empty and the orientation 0.
    if (decoded.found) {
        decoded.format = QString::fromStdString(ZXing::ToString(result.format()));
        decoded.text = QString::fromStdString(result.text());
        decoded.orientation = result.orientation();
    }
    return decoded;
}

// The view points into the image's own pixels, so the grey copy must outlive it; both callers keep
// it in a local variable. The row stride is passed because QImage pads rows to four bytes: a grey
// row 30 pixels wide takes 32.
ZXing::ImageView view(const QImage& grey) {
    return ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                            int(grey.bytesPerLine()));
}

// Drops the light margins and counts what lies between: light, light, dark, dark, dark, light,
// dark, light gives 3, 1, 1. Even positions in the result are therefore bars and odd ones gaps.
QList<int> runsOf(const QList<bool>& dark) {
    QList<int> out;
    const auto first = std::find(dark.begin(), dark.end(), true);
    const auto last = std::find(dark.rbegin(), dark.rend(), true);
    // An all-light line has no run, and the reverse search would have found nothing either.
    if (first == dark.end())
        return out;
    const qsizetype begin = first - dark.begin();
    // The reverse distance is the number of light entries at the end, so this is one past the last
    // dark entry: 7 for the example of 8 entries.
    const qsizetype end = dark.size() - (last - dark.rbegin());
    bool current = true;
    int width = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (dark[i] == current) {
            ++width;
        } else {
            out << width;
            current = dark[i];
            width = 1;
        }
    }
    // The last bar ends with the range and not with a change of colour, so the loop has not stored
    // it yet.
    out << width;
    return out;
}

}  // namespace

BarcodeDecode::Decoded BarcodeDecode::decode(const QImage& picture, const Options& options) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    return toDecoded(ZXing::ReadBarcode(view(grey), hints(options)));
}

QList<BarcodeDecode::Decoded> BarcodeDecode::decodeAll(const QImage& picture,
                                                       const Options& options) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QList<Decoded> out;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view(grey), hints(options)))
        out << toDecoded(result);
    return out;
}

bool BarcodeDecode::isDark(QRgb pixel) {
    // qGray weights the channels, so saturated colours can count as dark: pure red comes to 87,
    // while yellow comes to 215 and is light.
    return qGray(pixel) < 128;
}

QList<int> BarcodeDecode::runs(const QImage& picture, int y) {
    QList<bool> dark;
    for (int x = 0; x < picture.width(); ++x)
        dark << isDark(picture.pixel(x, y));
    return runsOf(dark);
}

QList<int> BarcodeDecode::columnRuns(const QImage& picture, int x) {
    QList<bool> dark;
    for (int y = 0; y < picture.height(); ++y)
        dark << isDark(picture.pixel(x, y));
    return runsOf(dark);
}

QList<BarcodeDecode::Bar> BarcodeDecode::bars(const QImage& picture, int y) {
    QList<Bar> out;
    int x = 0;
    while (x < picture.width()) {
        if (!isDark(picture.pixel(x, y))) {
            ++x;
            continue;
        }
        Bar bar;
        bar.left = x;
        // Leaves x on the first light pixel or at the picture's edge, where the outer loop
        // continues.
        while (x < picture.width() && isDark(picture.pixel(x, y)))
            ++x;
        bar.right = x - 1;
        // Height is followed in this one column, up and down from row y until a light pixel or the
        // edge; a bar over columns 4 to 7 is measured in column 5.
        const int middle = (bar.left + bar.right) / 2;
        bar.top = bar.bottom = y;
        while (bar.top > 0 && isDark(picture.pixel(middle, bar.top - 1)))
            --bar.top;
        while (bar.bottom + 1 < picture.height() && isDark(picture.pixel(middle, bar.bottom + 1)))
            ++bar.bottom;
        out << bar;
    }
    return out;
}

QList<int> BarcodeDecode::modules(const QList<int>& runs) {
    QList<int> out;
    if (runs.isEmpty())
        return out;
    // The narrowest run is the unit: 3, 6, 3, 8 becomes 1, 2, 1, 3, as 8 / 3 = 2.67 rounds up.
    // Runs counted above are at least 1, so the division is defined for them.
    const int narrow = *std::min_element(runs.begin(), runs.end());
    for (int run : runs)
        out << int(std::lround(double(run) / narrow));
    return out;
}

bool BarcodeDecode::onlyColour(const QImage& picture, const QColor& colour, const QRect& area) {
    // The area is clipped to the picture; one lying wholly outside leaves no pixel to check and
    // the answer is true.
    const QRect box = area.isEmpty() ? picture.rect() : area & picture.rect();
    const QRgb wanted = colour.rgb();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // Alpha is forced to opaque on both sides, so that red, green and blue alone are
            // compared.
            if ((picture.pixel(x, y) | 0xFF000000u) != (wanted | 0xFF000000u))
                return false;
        }
    }
    return true;
}

int BarcodeDecode::differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u))
                ++count;
        }
    }
    return count;
}

#include "platform/Barcode.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/OleColor.h"

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The data as the encoder takes it, with the encoder symbology that the preparation chose.
struct Prepared {
    QByteArray bytes;
    int zint = 0;
};

AppError barcodeError(const BarcodeSymbology* entry, const QString& reason) {
    const QString name = entry ? QString::fromLatin1(entry->name) : QStringLiteral("Barcode");
    return {Barcode::ErrorNumber, name + QStringLiteral(": ") + reason};
}

bool allDigits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// EAN and UPC: `length` digits without the check digit; shorter data is padded with zeros,
// full-length data carries its own check digit, which the encoder verifies.
std::optional<AppError> prepareGtin(const BarcodeSymbology& entry, const QString& data, int length,
                                    int withCheck, Prepared& out) {
    if (!allDigits(data))
        return barcodeError(&entry, QStringLiteral("digits only"));
    if (data.size() > length + 1)
        return barcodeError(&entry, QStringLiteral("at most %1 digits").arg(length + 1));
    if (data.size() == length + 1) {
        out.zint = withCheck;
        out.bytes = data.toLatin1();
    } else {
        out.bytes = data.rightJustified(length, u'0').toLatin1();
    }
    return std::nullopt;
}

std::optional<AppError> prepare(const BarcodeSymbology& entry, const QString& data, Prepared& out) {
    out.zint = entry.zint;
    if (data.isEmpty())
        return barcodeError(&entry, QStringLiteral("no data"));
    switch (entry.data) {
        case BarcodeData::AsGiven:
            out.bytes = data.toUtf8();
            return std::nullopt;
        case BarcodeData::Codabar: {
            QString text = data.toUpper();
            const QString startStop = QStringLiteral("ABCD");
            if (!startStop.contains(text.front()))
                text.prepend(u'A');
            if (!startStop.contains(text.back()) || text.size() == 1)
                text.append(u'A');
            out.bytes = text.toUtf8();
            return std::nullopt;
        }
        case BarcodeData::Code128A:
            for (QChar c : data) {
                if (c.unicode() > 0x5F)
                    return barcodeError(&entry,
                                        QStringLiteral("capitals, digits, punctuation and control "
                                                       "characters only"));
            }
            out.bytes = data.toLatin1();
            return std::nullopt;
        case BarcodeData::Code128C:
            if (!allDigits(data))
                return barcodeError(&entry, QStringLiteral("digits only"));
            out.bytes = data.toLatin1();
            return std::nullopt;
        case BarcodeData::Code93: {
            const QString text = data.toUpper();
            static const QString basic =
                QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
            for (QChar c : text) {
                if (!basic.contains(c))
                    return barcodeError(
                        &entry, QStringLiteral("invalid character '%1' (digits, capitals and "
                                               "- . space $ / + % only)")
                                    .arg(c));
            }
            out.bytes = text.toLatin1();
            return std::nullopt;
        }
        case BarcodeData::Ean13:
            return prepareGtin(entry, data, 12, BARCODE_EANX_CHK, out);
        case BarcodeData::Ean8:
            return prepareGtin(entry, data, 7, BARCODE_EANX_CHK, out);
        case BarcodeData::UpcA:
            return prepareGtin(entry, data, 11, BARCODE_UPCA, out);
    }
    return std::nullopt;
}

// Encodes the symbol with bars `height` modules tall; vector units are modules.
Symbol encode(const BarcodeSymbology& entry, const Prepared& prepared, float height,
              AppError* error) {
    Symbol symbol(ZBarcode_Create());
    if (!symbol) {
        *error = barcodeError(&entry, QStringLiteral("out of memory"));
        return nullptr;
    }
    symbol->symbology = prepared.zint;
    symbol->input_mode = UNICODE_MODE;
    symbol->option_2 = entry.checkOption;
    symbol->output_options = BARCODE_QUIET_ZONES;
    symbol->show_hrt = entry.humanReadable ? 1 : 0;
    symbol->scale = 0.5f;
    symbol->height = height;
    int rc = ZBarcode_Encode(symbol.get(),
                             reinterpret_cast<const unsigned char*>(prepared.bytes.constData()),
                             int(prepared.bytes.size()));
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 ||
        symbol->vector->height <= 0) {
        *error = barcodeError(&entry, QString::fromUtf8(symbol->errtxt));
        return nullptr;
    }
    return symbol;
}

Symbol encodeFor(const Barcode& barcode, const BarcodeSymbology*& entry, Prepared& prepared,
                 AppError* error) {
    entry = BarcodeSymbologies::find(barcode.symbology());
    if (!entry) {
        *error = barcodeError(nullptr, QStringLiteral("symbology %1 is not one of 1 to %2")
                                           .arg(barcode.symbology())
                                           .arg(BarcodeSymbologies::Count));
        return nullptr;
    }
    if (auto failed = prepare(*entry, barcode.data(), prepared)) {
        *error = *failed;
        return nullptr;
    }
    return encode(*entry, prepared, 50.0f, error);
}

// Maps the symbol's own box (length along the bars' run, thickness across it) onto the
// target turned by `turns` clockwise quarter turns.
QTransform turned(const QRectF& target, int turns) {
    QTransform transform;
    switch (turns) {
        case 1:
            transform.translate(target.right(), target.top());
            break;
        case 2:
            transform.translate(target.right(), target.bottom());
            break;
        case 3:
            transform.translate(target.left(), target.bottom());
            break;
        default:
            transform.translate(target.left(), target.top());
            break;
    }
    transform.rotate(90.0 * turns);
    return transform;
}

void drawText(QPainter& painter, const zint_vector_string& string, double offset, double sx,
              double sy) {
    // A large font scaled down keeps the text's size exact at any scale.
    constexpr double kPixelSize = 100.0;
    constexpr double kMostStretch = 8.0;
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(int(kPixelSize));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(string.text));
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    double xScale = string.fsize * sx / kPixelSize;
    double yScale = string.fsize * sy / kPixelSize;
    if (string.width > 0 && advance * xScale > string.width * sx)
        xScale = string.width * sx / advance;
    // The font engine fails on glyphs pulled far out of shape (a long, very thin box): the
    // text keeps a shape it can draw and gets narrower or lower instead.
    xScale = std::min(xScale, yScale * kMostStretch);
    yScale = std::min(yScale, xScale * kMostStretch);
    double left = offset + string.x * sx;
    if (string.halign == 0)
        left -= advance * xScale / 2;
    else if (string.halign == 2)
        left -= advance * xScale;
    painter.save();
    painter.setFont(font);
    painter.translate(left, string.y * sy);
    painter.scale(xScale, yScale);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

// A real number as a whole number of type T: half to even, limited to T's range.
template <typename T>
T roundedTo(double value) {
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded))
        return 0;
    return T(std::clamp(rounded, double(std::numeric_limits<T>::min()),
                        double(std::numeric_limits<T>::max())));
}

}  // namespace

void Barcode::setDot(double dot) {
    dot_ = roundedTo<qint16>(dot);
}

void Barcode::setDirection(double direction) {
    direction_ = roundedTo<qint32>(direction);
}

std::optional<AppError> Barcode::check() const {
    const BarcodeSymbology* entry = nullptr;
    Prepared prepared;
    AppError error;
    if (!encodeFor(*this, entry, prepared, &error))
        return error;
    return std::nullopt;
}

std::optional<AppError> Barcode::draw(QPainter& painter, const QRectF& target, double pixelScale,
                                      Edges edges) const {
    painter.save();
    // A value that is no colour (a layout edited by hand) would fill the box black and hide
    // the bars: it counts as white, a barcode's own back colour.
    const QColor back = OleColor::toQColor(backColor_);
    painter.fillRect(target, back.isValid() ? back : QColor(Qt::white));
    const BarcodeSymbology* entry = nullptr;
    Prepared prepared;
    AppError error;
    Symbol probe = encodeFor(*this, entry, prepared, &error);
    if (!probe) {
        painter.restore();
        return error;
    }
    const int turns = BarcodeSymbologies::quarterTurns(direction_);
    const bool across = turns % 2 == 1;
    const double length = across ? target.height() : target.width();
    const double thickness = across ? target.width() : target.height();
    if (length <= 0 || thickness <= 0) {
        painter.restore();
        return std::nullopt;
    }
    // The bars are as tall as the box allows once the text below them has its room.
    const double modules = probe->vector->width;
    const double module = BarcodeSymbologies::moduleWidth(dot_, modules, length, pixelScale);
    const double below = probe->vector->height - probe->height;
    // The encoder takes 1 to 2000 modules; the scale across the bars makes up the rest.
    const double barHeight = std::clamp(thickness / module - below, 1.0, 2000.0);
    Symbol symbol = encode(*entry, prepared, float(barHeight), &error);
    if (!symbol) {
        painter.restore();
        return error;
    }
    const double sx = module;
    const double sy = thickness / symbol->vector->height;
    // Turned by half or three quarters, the symbol's start lies at the far end: moved so
    // that the symbol still begins at the box's top-left corner.
    const double offset = turns >= 2 ? length - modules * sx : 0.0;

    painter.setClipRect(target, Qt::IntersectClip);
    painter.setTransform(turned(target, turns), true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QTransform onDevice = painter.deviceTransform();
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        const QRectF bar(offset + r->x * sx, r->y * sy, r->width * sx, r->height * sy);
        if (edges == Edges::AsGiven) {
            painter.fillRect(bar, Qt::black);
            continue;
        }
        const QRectF device = onDevice.mapRect(bar);
        const QRect dots(
            QPoint(int(std::lround(device.left())), int(std::lround(device.top()))),
            QPoint(int(std::lround(device.right())) - 1, int(std::lround(device.bottom())) - 1));
        painter.save();
        painter.resetTransform();
        painter.fillRect(dots, Qt::black);
        painter.restore();
    }
    painter.setPen(Qt::black);
    for (const zint_vector_string* s = symbol->vector->strings; s; s = s->next)
        drawText(painter, *s, offset, sx, sy);
    painter.restore();
    return std::nullopt;
}

QImage Barcode::image(const QSize& size, std::optional<AppError>* error) const {
    QImage picture(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&picture);
        const auto failed = draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        if (error)
            *error = failed;
    } else if (error) {
        *error = check();
    }
    return picture;
}

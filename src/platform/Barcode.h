#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "platform/BarcodeSymbology.h"

class QPainter;

// A barcode's settings and its drawing, over libzint. What symbology, dot
// and direction values mean is fixed in BarcodeSymbology.cpp.
class Barcode {
  public:
    // The error number a barcode that cannot be made is reported with.
    static constexpr int ErrorNumber = 5;

    int symbology() const { return symbology_; }
    void setSymbology(int number) { symbology_ = number; }
    // Kept as a 16-bit whole number; a real number is rounded half to even.
    qint16 dot() const { return dot_; }
    void setDot(double dot);
    // Kept as a 32-bit whole number; a real number is rounded half to even.
    qint32 direction() const { return direction_; }
    void setDirection(double direction);
    // The text encoded and shown.
    const QString& data() const { return data_; }
    void setData(const QString& data) { data_ = data; }
    // A signed 32-bit colour value (see OleColor).
    qint32 backColor() const { return backColor_; }
    void setBackColor(qint32 colour) { backColor_ = colour; }

    // Whether the barcode can be made from its settings; the error that says why not.
    std::optional<AppError> check() const;

    // Where the bars' edges fall: as the geometry gives them, or on the painter's whole device
    // pixels (a printer's dots), so that no bar prints with a grey edge.
    enum class Edges { AsGiven, DevicePixels };

    // Fills `target` with the back colour and draws the symbol into it from its top-left
    // corner: the bars as filled rectangles, the digits as text. `pixelScale` is how many
    // target units make one screen pixel (1 for screen and image pixels); the dot width is
    // counted in those. A barcode that cannot be made leaves only the back colour and returns
    // the error.
    std::optional<AppError> draw(QPainter& painter, const QRectF& target, double pixelScale = 1.0,
                                 Edges edges = Edges::AsGiven) const;
    // The barcode drawn into a new picture of `size` pixels.
    QImage image(const QSize& size, std::optional<AppError>* error = nullptr) const;

  private:
    int symbology_ = BarcodeSymbologies::Default;
    qint16 dot_ = 0;
    qint32 direction_ = 0;
    QString data_;
    qint32 backColor_ = 0x00FFFFFF;
};

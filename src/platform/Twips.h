#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

// Screen, card and page geometry is kept in twips (1440 to the inch, 567 to the centimetre)
// and turned into device units by the device's resolution. The screen has 15 twips to the
// pixel: 96 dots per inch.
namespace Twips {
constexpr int PerPixel = 15;
constexpr int PerCm = 567;
constexpr int PerInch = 1440;
constexpr double ScreenDpi = double(PerInch) / PerPixel;

// Twips to device units at a resolution in dots per inch, and back.
constexpr double toDevice(double twips, double dpi) {
    return twips * dpi / PerInch;
}
constexpr double fromDevice(double units, double dpi) {
    return units * PerInch / dpi;
}
inline QRectF toDevice(const QRectF& twips, double dpi) {
    return {toDevice(twips.left(), dpi), toDevice(twips.top(), dpi), toDevice(twips.width(), dpi),
            toDevice(twips.height(), dpi)};
}
inline QPointF fromDevice(const QPointF& units, double dpi) {
    return {fromDevice(units.x(), dpi), fromDevice(units.y(), dpi)};
}

// A window control's place in whole screen pixels, parts of a pixel dropped.
constexpr int toPixels(double twips) {
    return static_cast<int>(toDevice(twips, ScreenDpi));
}
constexpr int fromPixels(int pixels) {
    return static_cast<int>(fromDevice(pixels, ScreenDpi));
}
inline QRect toPixelRect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
}  // namespace Twips

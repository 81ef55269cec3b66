#pragma once

#include <QRect>

#include <cmath>

// Screen and card geometry is kept in twips.
namespace Twips {
constexpr int PerPixel = 15;
constexpr int PerCm = 567;
constexpr int PerInch = 1440;

constexpr int toPixels(double twips) {
    return static_cast<int>(twips / PerPixel);
}
constexpr int fromPixels(int pixels) {
    return pixels * PerPixel;
}
// A window control's place and size in twips, as a rectangle in pixels.
inline QRect toPixelRect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
// Twips to device units at a device's resolution (dots per inch).
inline double toDevice(double twips, double dpi) {
    return twips * dpi / PerInch;
}
}  // namespace Twips

#pragma once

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
// Twips to device units at a device's resolution (dots per inch).
inline double toDevice(double twips, double dpi) {
    return twips * dpi / PerInch;
}
}  // namespace Twips

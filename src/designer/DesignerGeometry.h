#pragma once

#include <QString>

#include <optional>

// The designer window's sizes in twips: the card canvas and the window around it.
namespace DesignerGeometry {

struct Size {
    float canvasWidth;
    float canvasHeight;
    float windowWidth;
    float windowHeight;

    bool operator==(const Size&) const = default;
};

// Where the window stands on the screen each time it loads.
constexpr int WindowLeft = 1000;
constexpr int WindowTop = 1000;
// The window's own size, kept for a direction the designer does not know.
constexpr Size Stored{4815, 3060, 4875, 3105};

// "가로" landscape, "세로" portrait; nothing for any other value.
std::optional<Size> forDirection(const QString& direction);

}  // namespace DesignerGeometry

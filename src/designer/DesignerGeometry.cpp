/*
 * Maps a card direction to canvas and window sizes; portrait swaps the canvas edges, but its
 * window has figures of its own.
 */
#include "designer/DesignerGeometry.h"

#include "cardform/CardSide.h"

namespace DesignerGeometry {

std::optional<Size> forDirection(const QString& direction) {
    if (direction == QStringLiteral("가로"))
        return Size{CardSide::LongEdge, CardSide::ShortEdge, 4998, 3873};
    if (direction == QStringLiteral("세로"))
        return Size{CardSide::ShortEdge, CardSide::LongEdge, 3183, 5688};
    return std::nullopt;
}

}  // namespace DesignerGeometry

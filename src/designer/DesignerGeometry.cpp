#include "designer/DesignerGeometry.h"

namespace DesignerGeometry {

std::optional<Size> forDirection(const QString& direction) {
    if (direction == QStringLiteral("가로"))
        return Size{4880, 3065, 4998, 3873};
    if (direction == QStringLiteral("세로"))
        return Size{3065, 4880, 3183, 5688};
    return std::nullopt;
}

}  // namespace DesignerGeometry

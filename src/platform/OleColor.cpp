#include "platform/OleColor.h"

#include <array>
#include <limits>
#include <optional>

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indices in their order, each mapped to the palette entry that plays the
// same part on this desktop. Index 25 is unused.
constexpr QPalette::ColorGroup Active = QPalette::Active;
constexpr QPalette::ColorGroup Disabled = QPalette::Disabled;
const std::array<std::optional<SystemColour>, 31> systemColours = {{
    SystemColour{Active, QPalette::Button},           // 0 scroll bar
    SystemColour{Active, QPalette::Dark},             // 1 desktop
    SystemColour{Active, QPalette::Highlight},        // 2 active caption
    SystemColour{Active, QPalette::Mid},              // 3 inactive caption
    SystemColour{Active, QPalette::Window},           // 4 menu
    SystemColour{Active, QPalette::Base},             // 5 window background
    SystemColour{Active, QPalette::WindowText},       // 6 window frame
    SystemColour{Active, QPalette::WindowText},       // 7 menu text
    SystemColour{Active, QPalette::Text},             // 8 window text
    SystemColour{Active, QPalette::HighlightedText},  // 9 caption text
    SystemColour{Active, QPalette::Window},           // 10 active border
    SystemColour{Active, QPalette::Window},           // 11 inactive border
    SystemColour{Active, QPalette::Dark},             // 12 application workspace
    SystemColour{Active, QPalette::Highlight},        // 13 highlight
    SystemColour{Active, QPalette::HighlightedText},  // 14 highlighted text
    SystemColour{Active, QPalette::Button},           // 15 button face
    SystemColour{Active, QPalette::Dark},             // 16 button shadow
    SystemColour{Disabled, QPalette::Text},           // 17 grey text
    SystemColour{Active, QPalette::ButtonText},       // 18 button text
    SystemColour{Disabled, QPalette::WindowText},     // 19 inactive caption text
    SystemColour{Active, QPalette::Light},            // 20 button highlight
    SystemColour{Active, QPalette::Shadow},           // 21 dark 3D shadow
    SystemColour{Active, QPalette::Midlight},         // 22 3D light
    SystemColour{Active, QPalette::ToolTipText},      // 23 tool tip text
    SystemColour{Active, QPalette::ToolTipBase},      // 24 tool tip background
    std::nullopt,                                     // 25
    SystemColour{Active, QPalette::Link},             // 26 hot-tracked item
    SystemColour{Active, QPalette::Highlight},        // 27 active caption gradient
    SystemColour{Active, QPalette::Mid},              // 28 inactive caption gradient
    SystemColour{Active, QPalette::Highlight},        // 29 menu highlight
    SystemColour{Active, QPalette::Window},           // 30 menu bar
}};

}  // namespace

QColor OleColor::toQColor(qint32 value, const QPalette& palette) {
    if (value >= 0) {
        if (value > White)
            return {};
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
    const qint64 index = static_cast<qint64>(value) - std::numeric_limits<qint32>::min();
    if (index >= static_cast<qint64>(systemColours.size()) || !systemColours[index])
        return {};
    const SystemColour& entry = *systemColours[index];
    return palette.color(entry.group, entry.role);
}

QColor OleColor::toQColor(qint32 value) {
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return toQColor(value, gui ? QGuiApplication::palette() : QPalette());
}

qint32 OleColor::fromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

#include "platform/OleColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor systemColour(int index) {
    const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::palette()
                                 : QPalette();
    switch (index) {
        case 0x00:  // scroll bars
        case 0x0F:  // button face
            return palette.color(QPalette::Button);
        case 0x01:  // desktop
        case 0x0C:  // application workspace
        case 0x10:  // button shadow
            return palette.color(QPalette::Dark);
        case 0x02:  // active caption
        case 0x0D:  // highlight
            return palette.color(QPalette::Highlight);
        case 0x03:  // inactive caption
            return palette.color(QPalette::Inactive, QPalette::Highlight);
        case 0x04:  // menu bar
            return palette.color(QPalette::Window);
        case 0x05:  // window background
            return palette.color(QPalette::Base);
        case 0x06:  // window frame
        case 0x15:  // 3D dark shadow
            return palette.color(QPalette::Shadow);
        case 0x07:  // menu text
            return palette.color(QPalette::WindowText);
        case 0x08:  // window text
            return palette.color(QPalette::Text);
        case 0x09:  // caption text
        case 0x0E:  // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 0x0A:  // active border
        case 0x0B:  // inactive border
        case 0x16:  // 3D light
            return palette.color(QPalette::Midlight);
        case 0x11:  // grey text
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x12:  // button text
            return palette.color(QPalette::ButtonText);
        case 0x13:  // inactive caption text
            return palette.color(QPalette::Inactive, QPalette::HighlightedText);
        case 0x14:  // button highlight
            return palette.color(QPalette::Light);
        case 0x17:  // tool tip text
            return palette.color(QPalette::ToolTipText);
        case 0x18:  // tool tip background
            return palette.color(QPalette::ToolTipBase);
        default:
            return palette.color(QPalette::Base);
    }
}

}  // namespace

QColor OleColor::toQColor(qint32 value) {
    const quint32 bits = quint32(value);
    if (value < 0)
        return systemColour(int(bits & 0xFFu));
    return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

qint32 OleColor::fromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return qint32(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

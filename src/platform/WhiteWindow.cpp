#include "platform/WhiteWindow.h"

#include <QPalette>
#include <QWidget>

namespace WhiteWindow {

void apply(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setStyleSheet(QStringLiteral(
        "QGroupBox { background: transparent; border: 1px solid #b4b4b4; border-radius: 2px;"
        " margin-top: 0.6em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; }"));
}

}  // namespace WhiteWindow

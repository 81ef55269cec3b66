#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Twips.h"

namespace {

QRect screenArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

}  // namespace

void WindowPlacement::centreHorizontally(QWidget* window, int topTwips) {
    const QRect area = screenArea(window);
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + Twips::toPixels(topTwips));
}

void WindowPlacement::centreOnScreen(QWidget* window) {
    const QRect area = screenArea(window);
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

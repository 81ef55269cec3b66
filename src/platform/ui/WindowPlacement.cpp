/*
 * Moves a window to a place worked out from the area open to it and from its own size, both in
 * pixels.
 */
#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Twips.h"

static QRect availableArea(QWidget* window) {
    // A child widget moves in its parent's coordinates, so its area is the parent's rect, starting
    // at 0,0.
    if (QWidget* parent = window->parentWidget(); parent && !window->isWindow())
        return parent->rect();
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

void WindowPlacement::centreOnScreen(QWidget* window) {
    const QRect area = availableArea(window);
    const QSize size = window->frameSize().isValid() ? window->frameSize() : window->size();
    // The area's left and top count because a screen need not start at 0: left 1920, width 1280
    // and a window 800 wide give 1920 + 240 = 2160.
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}

void WindowPlacement::centreHorizontally(QWidget* window, int topTwips) {
    const QRect area = availableArea(window);
    const QSize size = window->frameSize().isValid() ? window->frameSize() : window->size();
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + Twips::toPixels(topTwips));
}

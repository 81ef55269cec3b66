/*
 * Compares a window with the room its screen leaves and, if it is too large, puts its controls
 * behind scroll bars. The controls move to a content widget that keeps the designed size, a scroll
 * area shows that widget, and a layout makes the scroll area fill the window. The window itself is
 * then shrunk.
 */
#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace ScreenFit {

namespace {

// The desktop's frame around the window: known once it was shown, guessed before.
QSize frameExtent(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull())
            return {m.left() + m.right(), m.top() + m.bottom()};
    }
    // The guess counts a border on both sides, and for the height the title bar as well.
    const int border = 2 * window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border};
}

}  // namespace

void fitToScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize designed = window->size();
    const QSize room = screen->availableGeometry().size() - frameExtent(window);
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("screenFitContent"));
    // The content widget now covers the window, so it has to carry the window's colours itself.
    content->setPalette(window->palette());
    content->setAutoFillBackground(true);
    content->setFixedSize(designed);
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Dialogs and other windows owned by this one are children too, but must stay separate
        // windows.
        if (!child->isWindow())
            child->setParent(content);  // keeps its place and whether it was hidden
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("screenFitScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The scroll bar of one direction takes room from the other.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a design of 1000 x 900, room for 1200 x 800 and a bar of 16, the height is cut to 800
    // and the width grows to 1016, so the vertical bar covers no control. The width is then not
    // below the design, and the height stays.
    QSize fitted = designed.boundedTo(room);
    if (fitted.height() < designed.height())
        fitted.setWidth(qMin(designed.width() + bar, room.width()));
    if (fitted.width() < designed.width())
        fitted.setHeight(qMin(designed.height() + bar, room.height()));
    // Equal minimum and maximum sizes mark a fixed window, which stays fixed at the new size.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(fitted);
    else {
        // The minimum is lowered first, as resize would otherwise stop at the old one.
        window->setMinimumSize(window->minimumSize().boundedTo(fitted));
        window->resize(fitted);
    }
}

}  // namespace ScreenFit

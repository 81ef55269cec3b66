#include "platform/ui/ChildWindows.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "platform/Twips.h"

namespace ChildWindows {

namespace {

// The area would otherwise maximise each child activated after a maximised one, and restore
// the maximised one to whatever normal size it never had.
void prepare(QMdiArea* area) {
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
}

QMdiSubWindow* frameFor(QMdiArea* area, QWidget* window, Qt::WindowFlags flags) {
    if (QMdiSubWindow* sub = frameOf(window))
        return sub;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area->addSubWindow(window, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

void activate(QMdiArea* area, QMdiSubWindow* sub) {
    sub->raise();
    area->setActiveSubWindow(sub);
}

}  // namespace

QMdiSubWindow* showMaximised(QMdiArea* area, QWidget* window) {
    prepare(area);
    const bool fresh = !frameOf(window);
    QMdiSubWindow* sub = frameFor(area, window, Qt::SubWindow);
    // Restored later, the child fills the area rather than shrinking to a title strip.
    if (fresh)
        sub->resize(area->viewport()->size());
    sub->showMaximized();
    activate(area, sub);
    return sub;
}

QMdiSubWindow* showFixed(QMdiArea* area, QWidget* window, int topTwips) {
    prepare(area);
    const bool fresh = !frameOf(window);
    QMdiSubWindow* sub = frameFor(area, window,
                                  Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (fresh) {
        sub->resize(sub->sizeHint());
        sub->setFixedSize(sub->size());
        // Half the screen's width less half its own, as the windows place themselves.
        const QScreen* screen = area->screen() ? area->screen() : QGuiApplication::primaryScreen();
        const int width = screen ? screen->geometry().width() : area->width();
        sub->move(qMax(0, width / 2 - sub->width() / 2), Twips::toPixels(topTwips));
    }
    sub->show();
    activate(area, sub);
    return sub;
}

QMdiSubWindow* frameOf(const QWidget* window) {
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

void close(QWidget* window) {
    if (QMdiSubWindow* sub = frameOf(window))
        sub->close();
    else
        window->close();
}

}  // namespace ChildWindows

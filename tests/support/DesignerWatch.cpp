/*
 * Polls from inside the action's own event loop: a zero-interval timer fires while the modal
 * window blocks action(), passes the window to look and closes it so that action() can return.
 */
#include "support/DesignerWatch.h"

#include <QCoreApplication>
#include <QTimer>

#include "designer/frmNew.h"

bool whileDesignerShown(const std::function<void()>& action,
                        const std::function<void(frmNew&)>& look) {
    bool shown = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        frmNew* designer = frmNew::current();
        if (!designer || !designer->isVisible())
            return;
        shown = true;
        look(*designer);
        designer->close();
    });
    watcher.start();
    action();
    watcher.stop();
    // Carries out pending deleteLater() calls before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown;
}

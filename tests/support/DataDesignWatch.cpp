/*
 * Queues a zero-delay timer, so it must be called before the exec() that blocks: the dialog's
 * event loop then fires it and looks for the visible dialog among the top-level widgets.
 */
#include "support/DataDesignWatch.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "shell/FrmInputDesign.h"

void whenDataDesignShown(std::function<void(FrmInputDesign*)> act) {
    QTimer::singleShot(0, qApp, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<FrmInputDesign*>(w); d && d->isVisible()) {
                act(d);
                return;
            }
        }
        QFAIL("the data design dialog is not shown");
    });
}

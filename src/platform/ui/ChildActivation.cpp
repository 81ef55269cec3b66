#include "platform/ui/ChildActivation.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

ChildActivation::ChildActivation(QWidget* window, std::function<void()> step)
    : QObject(window), window_(window), step_(std::move(step)) {
    window_->installEventFilter(this);
}

bool ChildActivation::eventFilter(QObject* watched, QEvent* event) {
    // The window is put into its sub-window after it is made: the area is known once it shows.
    if (watched == window_ && event->type() == QEvent::Show && !attached_)
        attach();
    return QObject::eventFilter(watched, event);
}

void ChildActivation::attach() {
    auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
    if (!sub || !sub->mdiArea())
        return;
    attached_ = true;
    area_ = sub->mdiArea();
    connect(area_, &QMdiArea::subWindowActivated, this, &ChildActivation::activated);
    if (area_->activeSubWindow() == sub)
        activated(sub);
}

void ChildActivation::activated(QMdiSubWindow* sub) {
    // No active child (the main window lost its activity) changes nothing.
    if (!sub)
        return;
    const bool mine = sub->widget() == window_;
    const bool comingBack = mine && lastActive_ != sub;
    lastActive_ = sub;
    if (comingBack && !held_ && step_)
        step_();
}

void ChildActivation::hold() {
    held_ = true;
}

void ChildActivation::release() {
    held_ = false;
    // Whatever was active meanwhile, the window counts as the active child again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget()))
        lastActive_ = sub;
}

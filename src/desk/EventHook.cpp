/*
 * Watches one object for one event type and lets a stored function decide whether the event goes
 * further; the object owns its hook.
 */
#include "desk/EventHook.h"

EventHook::EventHook(QObject* target, QEvent::Type type, Handler handler)
    : QObject(target), type_(type), handler_(std::move(handler)) {
    target->installEventFilter(this);
}

void EventHook::on(QObject* target, QEvent::Type type, Handler handler) {
    new EventHook(target, type, std::move(handler));
}

bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == type_)
        return handler_(event);
    return false;
}

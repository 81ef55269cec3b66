/*
 * Runs pending events between the steps of a long job, once the interval since the last run has
 * passed.
 */
#include "platform/ui/EventPacer.h"

#include <QCoreApplication>

EventPacer::EventPacer(QEventLoop::ProcessEventsFlags flags, std::function<void()> beforeEvents)
    : flags_(flags), beforeEvents_(std::move(beforeEvents)) {
    clock_.start();
}

void EventPacer::step() {
    if (clock_.elapsed() >= IntervalMs)
        flush();
}

void EventPacer::flush() {
    if (beforeEvents_)
        beforeEvents_();
    QCoreApplication::processEvents(flags_);
    // Restarted last, so that time spent on events does not count towards the next interval.
    clock_.restart();
}

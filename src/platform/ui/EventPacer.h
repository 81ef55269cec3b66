#pragma once

#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

// Keeps a window alive during a long job on the one thread: pending events are processed at
// most every 50 ms, each time after `beforeEvents` has brought the window's display up to date.
class EventPacer {
  public:
    static constexpr int IntervalMs = 50;

    explicit EventPacer(QEventLoop::ProcessEventsFlags flags,
                        std::function<void()> beforeEvents = {});

    // After each step of the job.
    void step();
    // At once, whatever the time.
    void flush();

  private:
    QEventLoop::ProcessEventsFlags flags_;
    std::function<void()> beforeEvents_;
    QElapsedTimer clock_;
};

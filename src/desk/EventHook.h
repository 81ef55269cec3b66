#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

// Runs a handler when a widget gets an event of one type, for the desk's controls whose own
// classes have no signal for it (pointer entering a button, a click on a picture, a tooltip
// request). The event goes on to the widget unless the handler returns true.
class EventHook : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<bool(QEvent* event)>;
    // The hook lives as long as `target`.
    static void on(QObject* target, QEvent::Type type, Handler handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EventHook(QObject* target, QEvent::Type type, Handler handler);
    QEvent::Type type_;
    Handler handler_;
};

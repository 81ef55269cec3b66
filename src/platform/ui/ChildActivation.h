#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Runs a child window's activation step when its sub-window becomes the active child of the
// main window's area: the first time, and each time after another child window was active.
// A message box, a dialog or a top-level window that closes, or the main window restored after
// it was minimised, gives the same child back its activity and runs nothing, so a step that
// shows a message does not run again after it.
class ChildActivation : public QObject {
    Q_OBJECT
  public:
    ChildActivation(QWidget* window, std::function<void()> step);

    // While held, the window may lose and regain its activity (minimised for a preview, set
    // back afterwards) without running the step.
    void hold();
    void release();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attach();
    void activated(QMdiSubWindow* sub);

    QWidget* window_;
    std::function<void()> step_;
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> lastActive_;
    bool attached_ = false;
    bool held_ = false;
};

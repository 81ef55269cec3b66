/*
 * Draws a one pixel line around a window with a child frame laid over the window's controls. The
 * frame filters the window's events to follow its size and stay on top.
 */
#include "platform/ui/WindowEdge.h"

#include <QEvent>
#include <QFrame>
#include <QPalette>

namespace WindowEdge {

namespace {

class Edge : public QFrame {
  public:
    explicit Edge(QWidget* window) : QFrame(window) {
        setObjectName(QStringLiteral("windowEdge"));
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        QPalette line = palette();
        line.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        setPalette(line);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        // Set last, so the filter first runs on a finished frame.
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Over controls made later, and as large as the window.
        if (watched == parentWidget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
             event->type() == QEvent::ChildAdded)) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        // False passes the event on, so the window still handles its own resize or show.
        return false;
    }
};

}  // namespace

void outline(QWidget* window) {
    // Not leaked: the window is the frame's parent and deletes it.
    new Edge(window);
}

}  // namespace WindowEdge

#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Opens windows as children of the main window's area. A maximised child fills the area; a
// fixed child keeps its own size, with a title bar and a close box only, centred
// horizontally at its own top. Opening or activating one never changes another child's
// state: a maximised desk stays maximised under a fixed child opened above it.
namespace ChildWindows {

// Shows `window` maximised in its own frame (made when it has none) and activates it.
QMdiSubWindow* showMaximised(QMdiArea* area, QWidget* window);

// Shows `window` at its fixed size, its left at half the screen's width less half its own,
// `topTwips` below the area's top, and activates it. A window shown before keeps the place it has.
QMdiSubWindow* showFixed(QMdiArea* area, QWidget* window, int topTwips);

// The child's frame, or null for a window that is no child of an area.
QMdiSubWindow* frameOf(const QWidget* window);

// Closes the child's frame, or the window itself when it has none.
void close(QWidget* window);

}  // namespace ChildWindows

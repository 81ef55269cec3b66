#pragma once

class QWidget;

// A window larger than the screen's available area (its frame counted) is fitted to that
// area: its controls move, as placed, into a scroll area of the window's designed size, and
// the window shrinks to the area. A window that fits is left as it is. Called once, after the
// window has its size and its controls.
namespace ScreenFit {

void fitToScreen(QWidget* window);

}  // namespace ScreenFit

#pragma once

class QWidget;

// A window without a frame of the desktop's still shows where it ends: a thin dark line along
// its edge, drawn over its controls and letting the mouse through to them.
namespace WindowEdge {

void outline(QWidget* window);

}  // namespace WindowEdge

#pragma once

class QWidget;

// Where windows place themselves on the screen.
namespace WindowPlacement {
// Centred horizontally, its top at a fixed distance (twips) from the top of the screen.
void centreHorizontally(QWidget* window, int topTwips);
// Centred on both axes.
void centreOnScreen(QWidget* window);
}  // namespace WindowPlacement

#pragma once

class QWidget;

// Where windows place themselves when they load.
class WindowPlacement {
  public:
    // Centred on the screen on both axes.
    static void centreOnScreen(QWidget* window);
    // Centred horizontally on the screen (or the parent's area) at a fixed top, in twips.
    static void centreHorizontally(QWidget* window, int topTwips);
};

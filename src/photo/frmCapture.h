#pragma once

#include <QRect>

#include "photo/CaptureWindow.h"

// The video capture window for the photo device "VIDEO", modal: the still is cut to the
// part the operator saw, written as the person's photo and shown on the desk.
class frmCapture : public CaptureWindow {
    Q_OBJECT
  public:
    // The cut of the still, in its pixels; it reaches 10 pixels beyond the left edge and is
    // clipped to the still.
    static constexpr QRect Cut{-10, 5, 400, 470};

    frmCapture(PhotoDesk& desk, const QString& target, QWidget* parent = nullptr);

    // Shows the window modal over the desk and returns when it has closed.
    static void run(PhotoDesk& desk, const QString& target);

  protected:
    void takeStill(const QImage& still) override;
};

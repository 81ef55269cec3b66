#pragma once

#include <QPointer>

#include "photo/CaptureWindow.h"

// The capture-device window for the photo device "SVP5300": the still goes to the framing
// editor, which writes the photo. Modeless from the desk and the editor, modal from the crop
// dialog; one at a time.
class frmCapSVP : public CaptureWindow {
    Q_OBJECT
  public:
    // Modeless; an open window comes to the front and takes the new target. `desk` must
    // outlive it.
    static frmCapSVP* open(PhotoDesk& desk, const QString& target);
    // Modal; returns when it has closed.
    static void runModal(PhotoDesk& desk, const QString& target);
    static frmCapSVP* instance();

  protected:
    void takeStill(const QImage& still) override;
    void done(int result) override;

  private:
    frmCapSVP(PhotoDesk& desk, const QString& target, QWidget* parent);
    static void closeOpen();

    static QPointer<frmCapSVP> instance_;
};

/*
 * Runs the modal capture window and writes the cut still straight to the target file, with no
 * editor in between.
 */
#include "photo/frmCapture.h"

#include "photo/PhotoDesk.h"

namespace {

const CaptureWindow::Layout kLayout{5865,
                                    8520,
                                    {0, 0, 5805, 300},
                                    {0, 360, 5835, 7185},
                                    {0, 7560, 5895, 975},
                                    {120, 120, 1815, 735},
                                    {2040, 120, 1815, 735},
                                    {3960, 120, 1695, 375},
                                    {3960, 480, 1695, 375}};

}  // namespace

frmCapture::frmCapture(PhotoDesk& desk, const QString& target, QWidget* parent)
    : CaptureWindow(desk, PhotoTarget::of(target), kLayout, parent) {
    setObjectName(QStringLiteral("frmCapture"));
    Form_Load();
}

void frmCapture::run(PhotoDesk& desk, const QString& target) {
    frmCapture window(desk, target, desk.deskWindow());
    window.exec();
}

// A 640 by 480 still gives columns 0 to 389 and rows 5 to 474, so 390 by 470 pixels. Without the
// intersection, copy() would add ten blank columns on the left.
void frmCapture::takeStill(const QImage& still) {
    // All in memory: a failure leaves the old photo as it was, and the window open.
    if (!PhotoSave::write(desk_, target(), still.copy(Cut & still.rect())))
        return;
    accept();
}

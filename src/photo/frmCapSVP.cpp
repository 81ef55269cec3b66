/*
 * Runs the capture window and passes its still on to the framing editor. A static guarded pointer
 * holds the open window: the constructor sets it, and done clears it. A modeless call reuses that
 * window for the same desk unless it is modal; otherwise the old one closes before a new one is
 * built.
 */
#include "photo/frmCapSVP.h"

#include "photo/PhotoDesk.h"
#include "photo/frmEditphoto.h"
#include "platform/ui/WindowPlacement.h"

QPointer<frmCapSVP> frmCapSVP::instance_;

namespace {

const CaptureWindow::Layout kLayout{9660,
                                    8385,
                                    {0, 0, 9675, 300},
                                    {0, 240, 9675, 7185},
                                    {0, 7410, 9675, 975},
                                    {2640, 120, 1815, 615},
                                    {4560, 120, 1815, 615},
                                    {8040, 240, 1455, 255},
                                    {8040, 480, 1455, 255}};

}  // namespace

frmCapSVP::frmCapSVP(PhotoDesk& desk, const QString& target, QWidget* parent)
    : CaptureWindow(desk, PhotoTarget::of(target), kLayout, parent) {
    setObjectName(QStringLiteral("frmCapSVP"));
    WindowPlacement::centreHorizontally(this, 800);
    instance_ = this;
    Form_Load();
}

frmCapSVP* frmCapSVP::instance() {
    return instance_.data();
}

void frmCapSVP::closeOpen() {
    if (instance_)
        instance_->close();
}

frmCapSVP* frmCapSVP::open(PhotoDesk& desk, const QString& target) {
    if (instance_ && &instance_->desk_ == &desk && !instance_->isModal()) {
        instance_->setTarget(PhotoTarget::of(target));
        instance_->raise();
        instance_->activateWindow();
        return instance_;
    }
    closeOpen();
    auto* window = new frmCapSVP(desk, target, desk.deskWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void frmCapSVP::runModal(PhotoDesk& desk, const QString& target) {
    // One source connection at a time.
    closeOpen();
    // Lives on the stack, so it must not get the delete-on-close attribute that open sets.
    frmCapSVP window(desk, target, desk.deskWindow());
    window.exec();
}

void frmCapSVP::takeStill(const QImage& still) {
    // Closing may schedule this window's deletion, so the desk and target are taken into locals
    // first.
    PhotoDesk& desk = desk_;
    const PhotoTarget photo = target();
    disconnectSource();
    close();
    frmEditphoto::open(desk, still, photo);
}

void frmCapSVP::done(int result) {
    // Deletion comes later than closing, so the pointer is cleared here. The test leaves a newer
    // window's entry alone.
    if (instance_ == this)
        instance_ = nullptr;
    CaptureWindow::done(result);
}

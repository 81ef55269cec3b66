/*
 * Runs a live video window from connecting the source to releasing it. The constructor only builds
 * the controls and the signal connections; Form_Load has to be called separately to list the
 * sources and connect the first. From then on frames go from the capture to the video area by
 * signal, and a capture click hands the newest one to takeStill, which the derived window
 * supplies. connected_ decides which buttons work and is cleared whenever the source fails.
 * Closing passes through done, which stops the source.
 */
#include "photo/CaptureWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include "photo/CaptureDriverDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"

namespace {

// How long a still waits for the source's first frame.
constexpr int FirstFrameWait = 2000;

}  // namespace

VideoArea::VideoArea(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // area itself; its black fill does that around a small frame or with none.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoArea::setFrame(const QImage& frame) {
    frame_ = frame;
    // update() only asks for a repaint, so frames that arrive faster than the window paints are
    // passed over and the newest is drawn. A null image blanks the area to black.
    update();
}

void VideoArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!frame_.isNull())
        painter.drawImage(QPoint(0, 0), frame_);
}

DragBar::DragBar(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
}

void DragBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* top = window();
    // The window system moves the window; where it cannot, the bar follows the pointer itself.
    if (top->windowHandle() && top->windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    // With the window at (420, 280) and a press at (500, 300) the grip is (80, 20); a pointer at
    // (510, 305) then puts the window at (430, 285). This fallback is reached only when
    // startSystemMove did not take over.
    grip_ = event->globalPosition().toPoint() - top->pos();
}

void DragBar::mouseMoveEvent(QMouseEvent* event) {
    // The button state is tested besides the flag, so that a release the bar never received does
    // not leave the window following the pointer.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - grip_);
}

void DragBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

CaptureWindow::CaptureWindow(PhotoDesk& desk, const PhotoTarget& target, const Layout& layout,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), desk_(desk), target_(target) {
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    TwipsForm::fixSize(this, layout.width, layout.height);
    // Has to come before the connections below, as CapturePro is null until the controls are
    // built.
    buildControls(layout);
    connect(&capture_, &VideoCapture::frameReady, CapturePro, &VideoArea::setFrame);
    connect(&capture_, &VideoCapture::failed, this, &CaptureWindow::connectionLost);
}

void CaptureWindow::buildControls(const Layout& layout) {
    const TwipsForm form(this);
    SSPanel3 = TwipsForm::named(form.add<DragBar>(layout.bar), "SSPanel3");
    CapturePro = TwipsForm::named(form.add<VideoArea>(layout.video), "CapturePro");
    buttonPanel = TwipsForm::named(form.add<QFrame>(layout.panel), "buttonPanel");
    buttonPanel->setFrameShape(QFrame::Panel);
    buttonPanel->setFrameShadow(QFrame::Raised);
    buttonPanel->setAutoFillBackground(true);
    // Child widgets inherit the window's black palette; the panel takes the application's back for
    // itself and its buttons.
    buttonPanel->setPalette(QApplication::palette());
    const TwipsForm panel(buttonPanel);
    const auto button = [&panel](const QString& text, const char* name, const TwipsRect& place) {
        return TwipsForm::named(FormLooks::button(panel, place, text), name);
    };
    SSComCapture = button(QStringLiteral("사진 입력"), "SSComCapture", layout.capture);
    SSComCancel = button(QStringLiteral("닫  기"), "SSComCancel", layout.cancel);
    SSComSource = button(QStringLiteral("Source"), "SSComSource", layout.source);
    SSComFormat = button(QStringLiteral("Format"), "SSComFormat", layout.format);
    Combo1 = TwipsForm::named(new QComboBox(this), "Combo1");
    Combo1->hide();
    connect(SSComCapture, &QPushButton::clicked, this, &CaptureWindow::SSComCapture_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &CaptureWindow::SSComCancel_Click);
    connect(SSComSource, &QPushButton::clicked, this, &CaptureWindow::SSComSource_Click);
    connect(SSComFormat, &QPushButton::clicked, this, &CaptureWindow::SSComFormat_Click);
}

// Either ends with a connected source or with the capture button disabled. A failed connection
// shows two messages: the cause, from ConnectCaptureDevice, and then the general one here.
void CaptureWindow::Form_Load() {
    connected_ = false;
    sources_ = VideoSources::list();
    Combo1->clear();
    if (sources_.isEmpty()) {
        Combo1->addItem(QStringLiteral("No Capture Devices"));
        Dialogs::message(VideoCapture::noDeviceText(), MsgIcon::Critical);
        SSComCapture->setEnabled(false);
        updateButtons();
        return;
    }
    for (const VideoSource& source : sources_)
        Combo1->addItem(source.description);
    Combo1->setCurrentIndex(0);
    if (ConnectCaptureDevice()) {
        connected_ = true;
    } else {
        Dialogs::message(VideoCapture::connectFailedText(), MsgIcon::Critical);
        SSComCapture->setEnabled(false);
    }
    updateButtons();
}

// True also when the source is already connected, which is then left running.
bool CaptureWindow::ConnectCaptureDevice() {
    if (sources_.isEmpty()) {
        Dialogs::message(QStringLiteral("No MCI capture devices are installed on this system"));
        return false;
    }
    if (capture_.isConnected())
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AppError error;
    const bool ok = capture_.connectTo(sources_.value(qMax(0, Combo1->currentIndex())), {}, &error);
    // Each override cursor has to be taken off again; doing it before the test covers both
    // outcomes and keeps the wait cursor off the error message.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Dialogs::message(VideoCapture::connectionErrorText(error), MsgIcon::Critical,
                         MsgButtons::Ok, VideoCapture::connectionErrorTitle());
        return false;
    }
    return true;
}

// The source failed while playing (unplugged): it is released and no still can be taken.
void CaptureWindow::connectionLost(const AppError& error) {
    // The flag and the buttons change before the message, so that they already match the lost
    // source while it is shown.
    connected_ = false;
    SSComCapture->setEnabled(false);
    updateButtons();
    Dialogs::message(VideoCapture::connectionErrorText(error), MsgIcon::Critical, MsgButtons::Ok,
                     VideoCapture::connectionErrorTitle());
}

// The source's dialogs need a connected source.
void CaptureWindow::updateButtons() {
    SSComSource->setEnabled(connected_);
    SSComFormat->setEnabled(connected_);
}

void CaptureWindow::focusCapture() {
    // A disabled button cannot take the focus, so after a failure the focus stays where it is.
    if (SSComCapture->isEnabled())
        SSComCapture->setFocus();
}

void CaptureWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focusCapture();
}

void CaptureWindow::SSComCapture_Click() {
    if (!connected_) {
        Dialogs::message(VideoCapture::notConnectedText(), MsgIcon::Information);
        // Reached when the slot is called without a source; the button is then disabled, as it is
        // after a failed load.
        SSComCapture->setEnabled(false);
        return;
    }
    // A source just connected may not have delivered its first frame: wait for it once.
    if (!capture_.waitForFrame(FirstFrameWait)) {
        // connected_ and the button stay as they are, so the operator can simply press again once
        // frames arrive.
        PhotoSave::showError(
            {NoFrameYet, QStringLiteral("The capture device has delivered no picture yet")});
        return;
    }
    takeStill(capture_.latestFrame());
}

void CaptureWindow::SSComCancel_Click() {
    // Closing a visible dialog goes through reject() to done(), where the source is released.
    close();
}

void CaptureWindow::SSComSource_Click() {
    CaptureDriverDialogs::showSource(capture_, this);
    focusCapture();
}

void CaptureWindow::SSComFormat_Click() {
    if (const std::optional<AppError> error = CaptureDriverDialogs::showFormat(capture_, this)) {
        // An error means the source did not start again with the new format, so the window goes to
        // the same state as after a lost connection. A cancelled or unchanged choice gives no
        // error and leaves connected_ alone.
        connected_ = false;
        SSComCapture->setEnabled(false);
        updateButtons();
        Dialogs::message(VideoCapture::connectionErrorText(*error), MsgIcon::Critical,
                         MsgButtons::Ok, VideoCapture::connectionErrorTitle());
        Dialogs::message(VideoCapture::connectFailedText(), MsgIcon::Critical);
        return;
    }
    focusCapture();
}

void CaptureWindow::disconnectSource() {
    // Both are asked because a lost source or a failed format change clears connected_ without
    // stopping capture_. With neither set nothing happens, so a repeated call does no harm.
    if (connected_ || capture_.isConnected()) {
        capture_.stop();
        connected_ = false;
        CapturePro->setFrame({});
    }
}

void CaptureWindow::done(int result) {
    // Accepting, rejecting and closing meet here. The source is stopped before QDialog::done ends
    // the dialog, so whoever waits in exec() gets control back after the release.
    disconnectSource();
    QDialog::done(result);
}

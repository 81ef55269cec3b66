#pragma once

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPoint>

#include "photo/PhotoTarget.h"
#include "platform/AppError.h"
#include "platform/capture/VideoCapture.h"
#include "platform/capture/VideoSources.h"
#include "platform/ui/TwipsForm.h"

class PhotoDesk;
class QComboBox;
class QPushButton;

// The live picture of the first video source: the newest frame unscaled from the top-left
// corner, so that a cut of the frame is what the operator saw.
class VideoArea : public QWidget {
    Q_OBJECT
  public:
    explicit VideoArea(QWidget* parent = nullptr);
    void setFrame(const QImage& frame);
    const QImage& frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage frame_;
};

// The top bar of a window without a title bar: the left button drags the window.
class DragBar : public QFrame {
    Q_OBJECT
  public:
    explicit DragBar(QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool dragging_ = false;
    QPoint grip_;  // the press point's offset from the window's top-left corner
};

// What the two video capture windows share: a black window without a title bar, the first
// video source connected while it loads, the source's picture controls ("Source") and sizes
// ("Format"), and one still taken by the capture button. Every way of closing releases the
// source.
class CaptureWindow : public QDialog {
    Q_OBJECT
  public:
    struct Layout {
        int width = 0;
        int height = 0;
        TwipsRect bar, video, panel, capture, cancel, source, format;
    };

    // The still's error when no frame has arrived yet.
    static constexpr int NoFrameYet = int(0x800403ED);

    bool isConnected() const { return connected_; }
    const PhotoTarget& target() const { return target_; }
    VideoCapture& capture() { return capture_; }

    QFrame* SSPanel3 = nullptr;
    VideoArea* CapturePro = nullptr;
    QFrame* buttonPanel = nullptr;
    QPushButton* SSComCapture = nullptr;
    QPushButton* SSComCancel = nullptr;
    QPushButton* SSComSource = nullptr;
    QPushButton* SSComFormat = nullptr;
    QComboBox* Combo1 = nullptr;  // the sources; never shown, item 0 always used

  public slots:
    void SSComCapture_Click();
    void SSComCancel_Click();
    void SSComSource_Click();
    void SSComFormat_Click();

  protected:
    CaptureWindow(PhotoDesk& desk, const PhotoTarget& target, const Layout& layout,
                  QWidget* parent);
    // On opening: the sources listed and the first connected, or the messages and no capture.
    void Form_Load();
    // What becomes of the still.
    virtual void takeStill(const QImage& still) = 0;
    void setTarget(const PhotoTarget& target) { target_ = target; }
    // Releases the source.
    void disconnectSource();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    PhotoDesk& desk_;

  private:
    void buildControls(const Layout& layout);
    bool ConnectCaptureDevice();
    void connectionLost(const AppError& error);
    void updateButtons();
    void focusCapture();

    PhotoTarget target_;
    QList<VideoSource> sources_;
    VideoCapture capture_;
    bool connected_ = false;
};

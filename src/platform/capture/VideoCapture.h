#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

#include "platform/AppError.h"
#include "platform/capture/VideoSources.h"

// The live picture of one video source: the pipeline
// source ! videoconvert ! video/x-raw,format=BGRx ! appsink (one buffer kept, older dropped),
// its frames handed to the GUI thread as images.
class VideoCapture : public QObject {
    Q_OBJECT
  public:
    // Texts of the capture windows' connection messages.
    static const QString& connectionErrorTitle();  // "Capture 장치 연결 오류"
    static const QString& connectFailedText();  // "Capture 장치 연결도중 오류가 발생하였습니다."
    static const QString& noDeviceText();      // "Capture 장치를 찾을 수 없습니다."
    static const QString& notConnectedText();  // "연결된 입력장치가 없습니다."
    // "Eror code: ", the number in upper-case hexadecimal (32 bits), a blank, the description.
    static QString connectionErrorText(const AppError& error);

    struct ColourControl {
        QString label;  // the device's name: "BRIGHTNESS", "CONTRAST", ...
        int minimum = 0;
        int maximum = 0;
        int value = 0;
    };

    explicit VideoCapture(QObject* parent = nullptr);
    ~VideoCapture() override;

    // Connects to the source, restricted to `format` when one is given: true once the picture
    // plays; false with `error` when the source reports an error or does not start in time.
    bool connectTo(const VideoSource& source, const std::optional<VideoFormat>& format = {},
                   AppError* error = nullptr);
    bool isConnected() const { return pipeline_ != nullptr; }
    // Releases the source; the picture stops. Nothing happens when not connected.
    void stop();

    // The newest frame, null before the first one.
    QImage latestFrame() const { return latest_; }
    // Processes events until a frame has arrived or `milliseconds` passed.
    bool waitForFrame(int milliseconds);

    // The source's picture controls (colour balance); empty when it has none.
    QList<ColourControl> colourControls() const;
    bool setColourControl(const QString& label, int value);
    // The sizes and rates the connected source offers, and the one in use (none: its own).
    QList<VideoFormat> formats() const { return source_.formats; }
    std::optional<VideoFormat> currentFormat() const { return format_; }
    // Connects again with that size and rate.
    bool setFormat(const VideoFormat& format, AppError* error = nullptr);

  signals:
    void frameReady(const QImage& frame);
    // The source failed while playing (unplugged, for example); it is released.
    void failed(const AppError& error);

  private:
    struct Pipeline;
    static int onSample(void* sink, void* self);
    void takeFrame(const QImage& frame, int generation);
    void pollBus();

    std::unique_ptr<Pipeline> pipeline_;
    VideoSource source_;
    std::optional<VideoFormat> format_;
    QImage latest_;
    QTimer busTimer_;
    std::atomic<int> generation_{0};
};

/*
 * Drives VideoCapture through connecting, waiting for frames, changing format or colour, and
 * stopping, with GStreamer test sources in place of a camera. The capture tests each make their
 * own VideoCapture, so no state passes between them. Frames are taken in two ways: waitForFrame
 * followed by latestFrame gives the current picture, while nextFrame gives one signalled after the
 * call. Refused connections are judged by the AppError they fill in and by the capture staying
 * unconnected. The remaining tests check message texts, the source list and the reading of caps
 * strings, without a picture.
 */
#include <QtTest>

#include "platform/capture/VideoCapture.h"
#include "support/TestVideoSources.h"

namespace {

// Samples a grid seven pixels apart instead of the whole picture: a 640 x 480 frame costs 92 x 69
// = 6348 look-ups. The match is exact, so it suits plain test patterns. An image without pixels
// passes, so check the size or isNull() separately.
bool allPixels(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

// The next frame that arrives, or a null image after five seconds.
QImage nextFrame(VideoCapture& capture) {
    // The spy exists only from here on, so frames signalled earlier do not count. Its wait runs
    // the event loop, and last() takes the newest frame if several came in before it returned.
    QSignalSpy spy(&capture, &VideoCapture::frameReady);
    if (!spy.wait(5000))
        return {};
    return spy.last().at(0).value<QImage>();
}

}  // namespace

class TestVideoCapture : public QObject {
    Q_OBJECT
  private slots:
    void redTestPattern() {
        VideoCapture capture;
        AppError error;
        QVERIFY2(capture.connectTo(TestVideoSources::testPattern("red"), {}, &error),
                 qPrintable(error.description));
        QVERIFY(capture.isConnected());
        QVERIFY(capture.waitForFrame(5000));
        const QImage frame = capture.latestFrame();
        QCOMPARE(frame.size(), QSize(640, 480));
        QCOMPARE(frame.format(), QImage::Format_RGB32);
        QVERIFY(allPixels(frame, qRgb(255, 0, 0)));
        // The picture goes on.
        QVERIFY(!nextFrame(capture).isNull());
    }

    void missingDevice() {
        VideoCapture capture;
        AppError error;
        QVERIFY(!capture.connectTo(TestVideoSources::missingDevice(), {}, &error));
        QVERIFY(!capture.isConnected());
        QCOMPARE(error.number, 3);  // GStreamer's resource error "not found"
        QCOMPARE(error.description, u"Cannot identify device '/dev/video-missing'."_qs);
        QCOMPARE(VideoCapture::connectionErrorText(error),
                 u"Eror code: 3 Cannot identify device '/dev/video-missing'."_qs);
        // No frame can come from a refused connection, so this wait runs its full time; 100 ms
        // keeps the test short.
        QVERIFY(!capture.waitForFrame(100));
        QVERIFY(capture.latestFrame().isNull());
    }

    void connectionTexts() {
        // A negative number is shown as its 32-bit two's complement in hexadecimal: 4294967296 -
        // 2147024891 = 2147942405, which is 80070005.
        QCOMPARE(VideoCapture::connectionErrorText({-2147024891, "Access is denied."}),
                 u"Eror code: 80070005 Access is denied."_qs);
        // Small numbers get no leading zeros, and the digits are upper case.
        QCOMPARE(VideoCapture::connectionErrorText({0x4ED, "x"}), u"Eror code: 4ED x"_qs);
        QCOMPARE(VideoCapture::connectionErrorTitle(), u"Capture 장치 연결 오류"_qs);
        QCOMPARE(VideoCapture::connectFailedText(),
                 u"Capture 장치 연결도중 오류가 발생하였습니다."_qs);
        QCOMPARE(VideoCapture::noDeviceText(), u"Capture 장치를 찾을 수 없습니다."_qs);
        QCOMPARE(VideoCapture::notConnectedText(), u"연결된 입력장치가 없습니다."_qs);
    }

    void badSourceText() {
        VideoCapture capture;
        AppError error;
        // The element name does not exist, so the source description itself is at fault. The
        // number and wording are left open here; the test asks only that both are filled in.
        QVERIFY(!capture.connectTo({"x", "/dev/x", "no-such-element", {}}, {}, &error));
        QVERIFY(error.number != 0);
        QVERIFY(!error.description.isEmpty());
        QVERIFY(!capture.isConnected());
    }

    // The Format dialog's sizes: a chosen one restarts the picture at that size.
    void formatRestart() {
        // Neither listed size is the 320 x 240 that the source gives by itself, so the size of a
        // frame tells which format is in force.
        const VideoSource source{"Blue",
                                 "/dev/video-blue",
                                 "videotestsrc pattern=blue",
                                 {{640, 480, 30, 1}, {160, 120, 15, 1}}};
        VideoCapture capture;
        QVERIFY(capture.connectTo(source));
        QCOMPARE(capture.formats(), source.formats);
        // Connecting without a format leaves none chosen, even though the source lists two.
        QVERIFY(!capture.currentFormat());
        QVERIFY(capture.waitForFrame(5000));
        QCOMPARE(capture.latestFrame().size(), QSize(320, 240));  // the source's own
        AppError error;
        QVERIFY2(capture.setFormat(source.formats[1], &error), qPrintable(error.description));
        QCOMPARE(capture.currentFormat(), source.formats[1]);
        // This wait must not be satisfied by a picture from before the restart; the size check
        // below would then see 320 x 240 instead of 160 x 120.
        QVERIFY(capture.waitForFrame(5000));
        QCOMPARE(capture.latestFrame().size(), QSize(160, 120));
        QVERIFY(allPixels(capture.latestFrame(), qRgb(0, 0, 255)));
    }

    // The Source dialog's controls: the colour balance of the source, when it has one.
    void colourControls() {
        VideoCapture capture;
        QVERIFY(capture.connectTo(TestVideoSources::testPattern("red")));
        QVERIFY(capture.colourControls().isEmpty());
        QVERIFY(!capture.setColourControl("BRIGHTNESS", 10));

        // Connects the same object again without a stop() between, so the new source has to
        // replace the red one along with its empty list of controls.
        QVERIFY(capture.connectTo(
            {"Balanced", "/dev/video-b", "videotestsrc pattern=white ! videobalance", {}}));
        QStringList labels;
        for (const auto& control : capture.colourControls())
            labels << control.label;
        QVERIFY2(labels.contains("BRIGHTNESS") && labels.contains("CONTRAST"),
                 qPrintable(labels.join(',')));
        QVERIFY(capture.waitForFrame(5000));
        QVERIFY(allPixels(capture.latestFrame(), qRgb(255, 255, 255)));
        // The lowest value is taken from the control itself, so the test does not depend on the
        // range the element uses.
        int minimum = 0;
        for (const auto& control : capture.colourControls()) {
            if (control.label == u"BRIGHTNESS")
                minimum = control.minimum;
        }
        QVERIFY(capture.setColourControl("BRIGHTNESS", minimum));
        // The list is fetched anew because the set value has to be reported back by the capture,
        // not just accepted.
        for (const auto& control : capture.colourControls()) {
            if (control.label == u"BRIGHTNESS")
                QCOMPARE(control.value, minimum);
        }
        // Frames already queued may still be light; a dark one follows.
        bool darkened = false;
        for (int i = 0; i < 20 && !darkened; ++i)
            darkened = qRed(nextFrame(capture).pixel(10, 10)) < 128;
        QVERIFY(darkened);
    }

    void stopEndsThePicture() {
        VideoCapture capture;
        QVERIFY(capture.connectTo(TestVideoSources::testPattern("green")));
        QVERIFY(capture.waitForFrame(5000));
        // Watching starts before stop(), so a frame delivered during the call would be counted as
        // well.
        QSignalSpy frames(&capture, &VideoCapture::frameReady);
        capture.stop();
        QVERIFY(!capture.isConnected());
        QVERIFY(capture.latestFrame().isNull());
        // Runs the event loop for a while, so that a frame signal still queued at the stop would
        // be delivered and spoil the count.
        QTest::qWait(200);
        QCOMPARE(frames.count(), 0);
        QVERIFY(capture.colourControls().isEmpty());
        capture.stop();  // twice is harmless
    }

    void catalogSeam() {
        {
            // The two sources stand in for the system's list while this object lives. The block
            // ends its life before the loop below asks for the list again.
            TestVideoSources sources(
                {TestVideoSources::testPattern("red"), TestVideoSources::missingDevice()});
            const QList<VideoSource> listed = VideoSources::list();
            QCOMPARE(listed.size(), 2);
            QCOMPARE(listed[0].devicePath, u"/dev/video-test"_qs);
            QCOMPARE(listed[1].devicePath, u"/dev/video-missing"_qs);
        }
        // The system's: only devices with a path (this machine may have none).
        for (const VideoSource& source : VideoSources::list()) {
            QVERIFY(source.devicePath.startsWith("/dev/"));
            QVERIFY(source.element.startsWith("v4l2src device="));
        }
    }

    void formatsOfCaps_data() {
        QTest::addColumn<QString>("caps");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("one") << "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1"
                             << QStringList{"640 x 480, 30 fps"};
        // Repeats are judged by size and rate, not by pixel format: the NV12 entry at 30 fps adds
        // nothing to the YUY2 one. A list of rates gives one format per rate, in the order
        // written.
        QTest::newRow("rate list and repeats")
            << "video/x-raw,format=YUY2,width=640,height=480,framerate={ 30/1, 15/1 };"
               "video/x-raw,format=NV12,width=640,height=480,framerate=30/1"
            << QStringList{"640 x 480, 30 fps", "640 x 480, 15 fps"};
        // A range of sizes names no single size and is dropped, but a range of rates is kept at
        // its upper end, here 60 fps.
        QTest::newRow("compressed and ranges skipped")
            << "image/jpeg,width=1280,height=720,framerate=30/1;"
               "video/x-raw,width=[ 1, 1920 ],height=[ 1, 1080 ];"
               "video/x-raw,width=160,height=120,framerate=[ 1/1, 60/1 ]"
            << QStringList{"160 x 120, 60 fps"};
        QTest::newRow("no rate") << "video/x-raw,width=320,height=240" << QStringList{"320 x 240"};
        // 30000 / 1001 is 29.97003, shown with two decimals; whole rates are shown without any.
        QTest::newRow("odd rate") << "video/x-raw,width=320,height=240,framerate=30000/1001"
                                  << QStringList{"320 x 240, 29.97 fps"};
        QTest::newRow("not caps") << "nonsense ;;" << QStringList{};
    }
    void formatsOfCaps() {
        QFETCH(QString, caps);
        QFETCH(QStringList, labels);
        QStringList got;
        for (const VideoFormat& format : videoFormatsOfCaps(caps))
            got << format.label();
        QCOMPARE(got, labels);
    }
};

// Supplies the application object that the event loop in the waits relies on. The moc output is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVideoCapture)
#include "tst_videocapture.moc"

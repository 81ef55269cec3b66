/*
 * Drives Scanner::acquire end to end against SANE's test backend, which SaneTestDevice configures,
 * and checks the picture, the error and the progress counts that come back. A scripted answer
 * takes the place of the operator in the device chooser, and a recording progress takes the place
 * of the progress dialog. The device has to be set up before the acquisition, and the script has
 * to exist before acquire asks for a choice. Two tests at the end leave the device out: one works
 * the real chooser dialog from a timer, the other reads the message boxes shown for failures.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

#include "platform/capture/Scanner.h"
#include "support/SaneTestDevice.h"
#include "support/TestEnv.h"

using Settings = QMap<QString, QString>;
// Lets QFETCH and addColumn carry the map as a test column. The alias is needed here because the
// comma in QMap<QString, QString> would split the macro's argument in two.
Q_DECLARE_METATYPE(Settings)

namespace {

// The one colour every pixel has, or an invalid colour when they differ.
QColor uniformColour(const QImage& image) {
    // The image must hold at least one pixel, as this one is read before any size is looked at.
    // Callers check result.ok() first where a failed scan is possible in the test.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return {};
        }
    }
    // QColor built from a QRgb drops the alpha and is opaque, so it compares equal to
    // QColor(Qt::black) or QColor(Qt::white).
    return QColor(first);
}

// Answers the chooser with `choice` and acquires with no earlier choice to preselect. Without a
// `progress` from the caller a local recording is used, so no dialog of the program appears; a
// caller who wants to read the counts afterwards passes its own.
Scanner::Result scan(const ScanChoice& choice, ScanProgress* progress = nullptr) {
    ScanChoiceScript script;
    script.answer(choice);
    RecordingScanProgress recording;
    return Scanner::acquire(nullptr, {}, progress ? progress : &recording);
}

}  // namespace

// QTest runs the private slots in the order they stand, and a slot ending in _data fills the table
// for the slot of the same name. Each slot that acquires builds its own SaneTestDevice, so none
// relies on settings another has left.
class TestScanner : public QObject {
    Q_OBJECT
  private slots:
    // The backend's geometry is 80 x 100 mm, or 11 cm wide and as long as it runs for a hand
    // scanner; sizes and pixels as SANE delivered them.
    void pictures_data() {
        // The column names and types must match the QFETCH lines in pictures(), and each row
        // streams its values in this order.
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("pixels");
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        // Sizes are millimetres / 25.4 * dpi with the fraction cut: 80 mm at 50 dpi is 157.48, so
        // 157, and 100 mm is 196.85, so 196 and not 197.
        QTest::newRow("colour") << Settings{} << true << 50 << QSize(157, 196) << black;
        QTest::newRow("grey white")
            << Settings{{"test-picture", "Solid white"}} << false << 50 << QSize(157, 196) << white;
        QTest::newRow("depth 1 black: 1 is black")
            << Settings{{"depth", "1"}} << false << 50 << QSize(157, 196) << black;
        QTest::newRow("depth 1 white") << Settings{{"depth", "1"}, {"test-picture", "Solid white"}}
                                       << false << 50 << QSize(157, 196) << white;
        // In SANE a set bit is black in a one-bit grey frame but full intensity in a one-bit
        // colour frame, so the colour case needs a row of its own.
        QTest::newRow("depth 1 colour white")
            << Settings{{"depth", "1"}, {"test-picture", "Solid white"}} << true << 50
            << QSize(157, 196) << white;
        // White has the same two bytes in either order, so the 16-bit rows check the depth but not
        // the byte order; sixteenBitsInHostOrder() does that.
        QTest::newRow("depth 16 white")
            << Settings{{"depth", "16"}, {"test-picture", "Solid white"}} << true << 50
            << QSize(157, 196) << white;
        QTest::newRow("depth 16 grey white")
            << Settings{{"depth", "16"}, {"test-picture", "Solid white"}} << false << 50
            << QSize(157, 196) << white;
        // All three passes deliver the same samples for white, so this row shows that the frames
        // are joined, not that each lands in its own channel. colourPatternAlike() covers the
        // channels.
        QTest::newRow("three-pass white")
            << Settings{{"three-pass", "true"}, {"test-picture", "Solid white"}} << true << 50
            << QSize(157, 196) << white;
        // 110 mm at 50 dpi is 216.5, so 216 columns. The number of lines is not announced, so the
        // height has to come from the data that arrived.
        QTest::newRow("hand scanner, lines unknown")
            << Settings{{"hand-scanner", "true"}} << false << 50 << QSize(216, 334) << black;
        // 40 x 20 mm at 100 dpi is 157.48 x 78.74, so 157 x 78: both the area and the resolution
        // must reach the device for this size.
        QTest::newRow("resolution and area") << Settings{{"br_x", "40.0"}, {"br_y", "20.0"}} << true
                                             << 100 << QSize(157, 78) << black;
    }
    void pictures() {
        QFETCH(Settings, settings);
        QFETCH(bool, colour);
        QFETCH(int, resolution);
        QFETCH(QSize, size);
        QFETCH(QColor, pixels);
        SaneTestDevice device(settings);
        const Scanner::Result result = scan({"test:0", colour, resolution});
        // QVERIFY2 leaves the test on failure, so the image below is looked at only after a
        // successful scan.
        QVERIFY2(result.ok(), qPrintable(result.error.description));
        QCOMPARE(result.image.size(), size);
        QCOMPARE(uniformColour(result.image), pixels);
    }

    // Three frames in any order give the picture of one RGB frame.
    void colourPatternAlike_data() {
        QTest::addColumn<Settings>("settings");
        QTest::newRow("three-pass RGB") << Settings{{"three-pass", "true"}};
        QTest::newRow("three-pass BGR")
            << Settings{{"three-pass", "true"}, {"three-pass-order", "BGR"}};
        QTest::newRow("three-pass GRB")
            << Settings{{"three-pass", "true"}, {"three-pass-order", "GRB"}};
    }
    void colourPatternAlike() {
        QFETCH(Settings, settings);
        SaneTestDevice device({{"test-picture", "Color pattern"}});
        const Scanner::Result onePass = scan({"test:0", true, 50});
        QVERIFY2(onePass.ok(), qPrintable(onePass.error.description));
        // Guards the comparison below: with a picture of one grey, frames put in the wrong
        // channels would still compare equal.
        QVERIFY(!uniformColour(onePass.image).isValid());
        // The rows name only the pass settings. The picture is added so that both scans read the
        // same pattern; `settings` is this row's own copy.
        settings.insert("test-picture", "Color pattern");
        device.configure(settings);
        const Scanner::Result other = scan({"test:0", true, 50});
        QVERIFY2(other.ok(), qPrintable(other.error.description));
        QCOMPARE(other.image, onePass.image);
    }

    // The backend's 16-bit colour pattern has a red ramp along its rows: it climbs only when
    // each sample is read in host byte order.
    void sixteenBitsInHostOrder() {
        SaneTestDevice device({{"depth", "16"}, {"test-picture", "Color pattern"}});
        // Looks at row 20, columns 16 to 150, inside the 157 x 196 picture. Equal neighbours are
        // allowed, since several columns can share one 8-bit value, but any fall ends it. The last
        // line demands a rise of more than 100, so a flat row, which passes the loop, fails there
        // with 0.
        auto rampClimbs = [](const QImage& image) {
            for (int x = 17; x < 150; ++x) {
                if (qRed(image.pixel(x, 20)) < qRed(image.pixel(x - 1, 20)))
                    return false;
            }
            return qRed(image.pixel(150, 20)) - qRed(image.pixel(16, 20)) > 100;
        };
        const Scanner::Result hostOrder = scan({"test:0", true, 50});
        QVERIFY2(hostOrder.ok(), qPrintable(hostOrder.error.description));
        QVERIFY(rampClimbs(hostOrder.image));
        device.configure(
            {{"depth", "16"}, {"test-picture", "Color pattern"}, {"invert-endianess", "true"}});
        const Scanner::Result swapped = scan({"test:0", true, 50});
        QVERIFY(swapped.ok());
        // The counter-check: a swapped sample such as 0x1234 arrives as 0x3412, which breaks the
        // climb. It proves that rampClimbs can tell the two orders apart, while the scan itself
        // still succeeds.
        QVERIFY(!rampClimbs(swapped.image));
    }

    // SANE starts and ends within each acquisition, so a changed configuration counts.
    void eachAcquisitionReadsTheConfiguration() {
        SaneTestDevice device;
        QCOMPARE(uniformColour(scan({"test:0", true, 50}).image), QColor(Qt::black));
        device.configure({{"test-picture", "Solid white"}});
        QCOMPARE(uniformColour(scan({"test:0", true, 50}).image), QColor(Qt::white));
        // Under the program's own progress dialog.
        ScanChoiceScript script;
        // scan() hands over a progress in each call, so this case calls acquire directly and
        // leaves that argument out.
        script.answer(ScanChoice{"test:0", true, 50});
        QCOMPARE(uniformColour(Scanner::acquire(nullptr, {}).image), QColor(Qt::white));
    }

    void chooserOffersDevicesAndLast() {
        SaneTestDevice device;
        ScanChoiceScript script;
        script.answer(ScanChoice{"test:1", false, 75});
        RecordingScanProgress progress;
        // The earlier choice differs from the scripted answer in colour and resolution, so the
        // checks on result.choice show that the answer is returned and not the preselection.
        const Scanner::Result result = Scanner::acquire(nullptr, {"test:1", true, 300}, &progress);
        QVERIFY2(result.ok(), qPrintable(result.error.description));
        QCOMPARE(script.offered.size(), 1);
        QCOMPARE(script.offered[0].size(), 2);
        QCOMPARE(script.offered[0][0].name, u"test:0"_qs);
        QCOMPARE(script.offered[0][1].name, u"test:1"_qs);
        QCOMPARE(script.offered[0][0].vendor, u"Noname"_qs);
        QCOMPARE(script.offered[0][0].model, u"frontend-tester"_qs);
        QCOMPARE(script.preselected[0].device, u"test:1"_qs);
        QCOMPARE(result.choice.device, u"test:1"_qs);
        QCOMPARE(result.choice.resolution, 75);
        QCOMPARE(progress.begins, 1);
        QCOMPARE(progress.ends, 1);
        // 80 mm at 75 dpi is 236.2 and 100 mm is 295.3; at one byte per grey pixel that is 236 *
        // 295 = 69620 bytes. The qint64 makes both sides of QCOMPARE the same type.
        QCOMPARE(progress.lastExpected, qint64(236) * 295);  // 75 dpi, 80 x 100 mm, grey
    }

    void notReady_data() {
        QTest::addColumn<QString>("status");
        for (const char* status :
             {"SANE_STATUS_CANCELLED", "SANE_STATUS_JAMMED", "SANE_STATUS_NO_DOCS",
              "SANE_STATUS_COVER_OPEN", "SANE_STATUS_DEVICE_BUSY"})
            QTest::newRow(status) << QString(status);
    }
    // Five different statuses while reading end in the same error and text, and no partly read
    // image is handed out.
    void notReady() {
        QFETCH(QString, status);
        SaneTestDevice device({{"read-status-code", status}});
        const Scanner::Result result = scan({"test:0", true, 50});
        QCOMPARE(result.error.number, AppError::DeviceNotReady);
        QCOMPARE(result.error.description, Scanner::notReadyText());
        QVERIFY(result.image.isNull());
    }

    void otherStatuses_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        // Statuses outside the not-ready group keep SANE's own code as the error number, here 9,
        // 11 and 10, together with SANE's text.
        QTest::newRow("I/O error") << "SANE_STATUS_IO_ERROR" << 9 << "Error during device I/O";
        QTest::newRow("access denied")
            << "SANE_STATUS_ACCESS_DENIED" << 11 << "Access to resource has been denied";
        QTest::newRow("out of memory") << "SANE_STATUS_NO_MEM" << 10 << "Out of memory";
    }
    void otherStatuses() {
        QFETCH(QString, status);
        QFETCH(int, number);
        QFETCH(QString, description);
        SaneTestDevice device({{"read-status-code", status}});
        const Scanner::Result result = scan({"test:0", true, 50});
        QCOMPARE(result.error.number, number);
        QCOMPARE(result.error.description, description);
        QVERIFY(result.image.isNull());
    }

    void noChoiceNoDevice() {
        SaneTestDevice device;
        {
            // The inner block ends this script before the second one below is made.
            ScanChoiceScript script;
            script.answer(std::nullopt);
            RecordingScanProgress progress;
            const Scanner::Result result = Scanner::acquire(nullptr, {}, &progress);
            QCOMPARE(result.error.number, AppError::DeviceNotReady);
            // Leaving the chooser without a choice counts as not ready, and the progress is not
            // even begun.
            QCOMPARE(progress.begins, 0);
        }
        device.removeBackend();
        ScanChoiceScript script;
        const Scanner::Result result = Scanner::acquire(nullptr, {});
        QCOMPARE(result.error.number, AppError::DeviceNotReady);
        // With no device to offer, the chooser is not asked at all, which is why this script needs
        // no answer.
        QVERIFY(script.offered.isEmpty());
    }

    // Cancel while the device reads stops it: the reading ends cancelled, not with a picture.
    void cancelWhileReading() {
        // The backend pauses 0.2 s after each 64 KiB: about 14 s for this grey page.
        SaneTestDevice device({{"read-delay", "true"}, {"read-delay-duration", "200000"}});
        RecordingScanProgress progress;
        progress.cancelWhileReading = true;
        const Scanner::Result result = scan({"test:0", false, 600}, &progress);
        QCOMPARE(progress.cancels, 1);
        QCOMPARE(result.error.number, AppError::DeviceNotReady);
        QVERIFY(result.image.isNull());
        // A begun progress is also ended when the reading is cancelled.
        QCOMPARE(progress.ends, 1);
        // The device stopped: far less than the page was read.
        QVERIFY(progress.lastExpected > 0);
        // The page is about 1889 x 2362 bytes, some 4.4 million, so half of it would take roughly
        // 34 pauses. Staying below that shows the reading was broken off rather than finished and
        // then discarded.
        QVERIFY2(progress.lastRead < progress.lastExpected / 2,
                 qPrintable(QString::number(progress.lastRead)));
    }

    // The device dialog itself: the last choice preselected, the operator's choice returned.
    void chooserDialog() {
        const QList<ScanDevice> devices = {{"test:0", "Noname", "frontend-tester"},
                                           {"hp:usb", "HP", "ScanJet"}};
        QStringList shown;
        QString preselected;
        QString resolution;
        bool greyChecked = false;
        // choose() blocks in the dialog's own event loop, so the timer is started first and fires
        // inside that loop. The captured locals outlive it, because choose() returns only after
        // accept().
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            const auto boxes = dialog->findChildren<QComboBox*>();
            for (int i = 0; i < boxes[0]->count(); ++i)
                shown << boxes[0]->itemText(i);
            // The entry's data holds the device name, while its text is the label shown to the
            // operator.
            preselected = boxes[0]->currentData().toString();
            resolution = boxes[1]->currentText();
            const auto radios = dialog->findChildren<QRadioButton*>();
            // The state is read before the next loop changes it.
            for (auto* radio : radios)
                greyChecked |= radio->text() == u"흑백" && radio->isChecked();
            // Radio buttons under one parent exclude each other: unchecking the checked one has no
            // effect, and checking the colour one releases grey. Either order of the loop ends
            // with colour chosen.
            for (auto* radio : radios)
                radio->setChecked(radio->text() == u"컬러");
            boxes[1]->setCurrentText("600");
            dialog->accept();
        });
        // The last device is the second in the list, so a box that merely stands on its first
        // entry would fail the preselection check.
        const auto choice = ScanSourceChooser::choose(nullptr, devices, {"hp:usb", false, 150});
        QCOMPARE(shown, (QStringList{"Noname frontend-tester (test:0)", "HP ScanJet (hp:usb)"}));
        QCOMPARE(preselected, u"hp:usb"_qs);
        QCOMPARE(resolution, u"150"_qs);
        QVERIFY(greyChecked);
        QVERIFY(choice);
        QCOMPARE(choice->device, u"hp:usb"_qs);
        QVERIFY(choice->colour);
        QCOMPARE(choice->resolution, 600);

        // Closing the dialog counts as rejecting it, and choose() then returns an empty optional.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!ScanSourceChooser::choose(nullptr, devices, {}));
    }

    void failureBoxes() {
        BoxScript boxes;
        // The not-ready error is shown as its text alone; any other error, as the second call
        // shows, has its number in front of the text.
        Scanner::showFailure({AppError::DeviceNotReady, Scanner::notReadyText()});
        Scanner::showFailure({9, "Error during device I/O"});
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].text, u"입력장치가 준비되지 않았거나, 작업이 취소되었습니다."_qs);
        QCOMPARE(boxes.shown()[0].icon, MsgIcon::Critical);
        QCOMPARE(boxes.shown()[0].title, QString());
        QCOMPARE(boxes.shown()[1].text, u"9 Error during device I/O"_qs);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestScanner)
#include "tst_scanner.moc"

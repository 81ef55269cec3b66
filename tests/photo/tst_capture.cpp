/*
 * Drives the photo capture windows against GStreamer test sources and checks the picture files,
 * message boxes and desk state they leave behind. A test typically builds a PhotoWorld, installs
 * its video sources, opens a window and clicks its buttons; the click runs the whole capture, so
 * results are checked on the next lines. Modal windows block their caller, so an onModal callback
 * is set up beforehand and does the clicking from inside. frmCapture cuts the still and writes it
 * directly, while frmCapSVP passes the full still to frmEditphoto, which does the saving. The last
 * two are reached through a static instance(), so they outlast a test and are deleted after it.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "photo/PhotoRoads.h"
#include "photo/frmCapSVP.h"
#include "photo/frmCapture.h"
#include "photo/frmEditphoto.h"
#include "platform/Twips.h"
#include "store/SharedState.h"
#include "support/PhotoWorld.h"
#include "support/TestVideoSources.h"
#include "support/WriteFailure.h"

namespace {

const QByteArray OldPhoto = "old photo bytes";
const QColor Red(255, 0, 0);

// Delivers the event synchronously, so the widget has handled it when this returns. `button` is
// the one that changed and `buttons` the set held afterwards: a move passes NoButton with the held
// button in the set, a release passes its button with an empty set.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               const QPoint& local, const QPoint& global) {
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// Tests share no members. Windows on the stack are declared after the world and the sources, so
// they are destroyed first and don't outlive the desk they were given.
class TestCapture : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs this after each test and each data row, also after a failed check. Deleting a
    // null instance does nothing, so tests that opened neither window need no special case;
    // capSvpModal relies on it to remove the editor it leaves open.
    void cleanup() {
        delete frmCapSVP::instance();
        delete frmEditphoto::instance();
    }

    // The still cut to 390 x 470 from 640 x 480, written by extension and shown on the desk.
    void captureWritesTheCut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpg") << "hong.jpg" << QByteArray("jpeg");
        // The upper-case extension must select the format just as a lower-case one would, and the
        // file must keep its name as given.
        QTest::newRow("BMP") << "hong.BMP" << QByteArray("bmp");
        QTest::newRow("gif") << "hong.gif" << QByteArray("gif");
    }
    void captureWritesTheCut() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        PhotoWorld world(name, "VIDEO");
        // An old photo is there first, so the format and size checks below can pass only if the
        // capture has replaced it.
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        frmCapture window(world.desk, world.photo);
        // The constructor already connects to the source: nothing has been shown or clicked at
        // this point.
        QVERIFY(window.isConnected());
        QVERIFY(window.SSComCapture->isEnabled());
        QVERIFY(window.SSComSource->isEnabled());
        window.SSComCapture->click();
        // The box texts are joined into the failure output, so an unexpected error message can be
        // read from the test log.
        QVERIFY2(world.boxes.shown().isEmpty(), qPrintable(world.boxes.texts().join('|')));
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.capture().isConnected());
        // The photo is the one file left in the folder, which also rules out a leftover temporary
        // file beside it.
        QCOMPARE(world.files(), QStringList{name});
        QCOMPARE(PhotoWorld::formatOf(world.photo), format);
        const QImage written(world.photo);
        QCOMPARE(written.size(), QSize(390, 470));
        // The bound of 12 leaves room for jpeg's lossy colours; the editor test below, which
        // compares a still that has not been through a file, uses 0.
        QVERIFY(allNear(written, Red, 12));
        QCOMPARE(world.desk.picturesSet.size(), 1);
        QCOMPARE(world.desk.picture.size(), QSize(390, 470));
    }

    // The cut is the part of the picture the operator saw: from the left edge, 5 lines down.
    void cutIsWhatWasShown() {
        PhotoWorld world("hong.bmp", "VIDEO");
        // A pattern that doesn't change between frames, at a fixed size: the frame read before the
        // click then equals the one the click cuts, and a cut shifted by a single pixel would show
        // at the edges of the squares.
        TestVideoSources sources({{"Checkers",
                                   "/dev/video-c",
                                   "videotestsrc pattern=checkers-8 ! "
                                   "capsfilter caps=\"video/x-raw,width=640,height=480\"",
                                   {}}});
        frmCapture window(world.desk, world.photo);
        // A frame has to arrive before latestFrame() is read, or there would be nothing certain to
        // compare with.
        QVERIFY(window.capture().waitForFrame(5000));
        const QImage shown = window.capture().latestFrame();
        window.SSComCapture->click();
        QCOMPARE(QImage(world.photo).convertToFormat(QImage::Format_RGB32),
                 shown.copy(0, 5, 390, 470));
    }

    // Through the desk's entry: modal, and done once it has closed.
    void videoCaptureRoad() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        bool seen = false;
        // Set up before videoCapture(), which returns only once the dialog has closed; without a
        // click from inside, the test would wait there.
        auto clicker = onModal("frmCapture", [&seen](QWidget* window) {
            seen = true;
            static_cast<frmCapture*>(window)->SSComCapture->click();
        });
        PhotoRoads::videoCapture(world.desk, world.photo);
        // The callback ran, so the picture came from a click in the dialog and not from some other
        // path.
        QVERIFY(seen);
        QCOMPARE(QImage(world.photo).size(), QSize(390, 470));
        QCOMPARE(world.desk.picturesSet.size(), 1);
    }

    // With an empty source list the constructor itself reports the missing device, once, and
    // leaves the three source-dependent buttons off. Cancel still works and leaves neither a file
    // nor a picture on the desk.
    void noDevice() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources({});
        frmCapture window(world.desk, world.photo);
        QCOMPARE(world.boxes.texts(), QStringList{"Capture 장치를 찾을 수 없습니다."});
        QCOMPARE(world.boxes.shown()[0].icon, MsgIcon::Critical);
        QVERIFY(!window.SSComCapture->isEnabled());
        QVERIFY(!window.SSComSource->isEnabled());
        QVERIFY(!window.SSComFormat->isEnabled());
        QCOMPARE(window.Combo1->itemText(0), u"No Capture Devices"_qs);
        window.SSComCancel->click();
        QVERIFY(world.files().isEmpty());
        QVERIFY(world.desk.picturesSet.isEmpty());
    }

    // A source that does not exist: the connection error, then the connection failure.
    void missingDevice() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources({TestVideoSources::missingDevice()});
        frmCapture window(world.desk, world.photo);
        // Both boxes come from the constructor, and their order matters: the detailed error is at
        // index 0, the general failure at index 1.
        const QList<ShownBox>& shown = world.boxes.shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, u"Eror code: 3 Cannot identify device '/dev/video-missing'."_qs);
        QCOMPARE(shown[0].title, u"Capture 장치 연결 오류"_qs);
        QCOMPARE(shown[0].icon, MsgIcon::Critical);
        QCOMPARE(shown[1].text, u"Capture 장치 연결도중 오류가 발생하였습니다."_qs);
        QCOMPARE(shown[1].icon, MsgIcon::Critical);
        QVERIFY(!window.isConnected());
        QVERIFY(!window.SSComCapture->isEnabled());
        QVERIFY(!window.SSComFormat->isEnabled());
        // Reached all the same, the capture says so and stays off.
        window.SSComCapture_Click();
        // The list keeps the two boxes of the construction, so the one from the direct call is the
        // third, at index 2. It is only informative, unlike the critical ones before it.
        QCOMPARE(world.boxes.shown().size(), 3);
        QCOMPARE(world.boxes.shown()[2].text, u"연결된 입력장치가 없습니다."_qs);
        QCOMPARE(world.boxes.shown()[2].icon, MsgIcon::Information);
        QVERIFY(world.files().isEmpty());
    }

    // A write that fails or a name that is refused: its message, the old photo as it was, the
    // window open and connected.
    void failedWriteKeepsOldPhoto_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("writeFails");
        // The expected number ends in a space, so that "57 " cannot match a longer number such as
        // 570.
        QTest::addColumn<QString>("numberShown");
        QTest::newRow("write fails") << "hong.jpg" << true << "57 ";
        // Writing works in this row: the name's extension alone makes the capture refuse, although
        // "hong.jpg" is accepted elsewhere.
        QTest::newRow("jpeg refused") << "hong.jpeg" << false << "321 ";
    }
    void failedWriteKeepsOldPhoto() {
        QFETCH(QString, name);
        QFETCH(bool, writeFails);
        QFETCH(QString, numberShown);
        PhotoWorld world(name, "VIDEO");
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        frmCapture window(world.desk, world.photo);
        {
            // Held in an optional so that only the row that asks for it makes writes fail. The
            // inner block ends the failure before the checks below look at the folder.
            std::optional<WriteFailure> failing;
            if (writeFails)
                failing.emplace();
            window.SSComCapture->click();
        }
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.shown()[0].text.startsWith(numberShown),
                 qPrintable(world.boxes.shown()[0].text));
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        QCOMPARE(world.files(), QStringList{name});
        QVERIFY(world.desk.picturesSet.isEmpty());
        // 0 is the result of a dialog that was not accepted; together with the live connection it
        // shows that the operator can try again.
        QCOMPARE(window.result(), 0);
        QVERIFY(window.capture().isConnected());
    }

    // The window writes where the click that opened it pointed; a desk that shows another
    // person by then keeps its box.
    void targetOfTheOpening() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        frmCapture window(world.desk, world.photo);
        // Both the shared path and the desk's own path move on after the window was built. The
        // file must still go to "hong.jpg", and because the desk now stands at "kim.jpg" it must
        // not be given the picture.
        shared().PhotoPath = world.inFolder("kim.jpg");
        world.desk.photoPath = world.inFolder("kim.jpg");
        window.SSComCapture->click();
        QCOMPARE(world.files(), QStringList{"hong.jpg"});
        QVERIFY(world.desk.picturesSet.isEmpty());
    }

    void closeReleasesTheSource() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        frmCapture window(world.desk, world.photo);
        // Shown for the sake of the later visibility check, which would hold without any click if
        // the window had never been visible.
        window.show();
        QVERIFY(window.capture().waitForFrame(5000));
        window.SSComCancel->click();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.capture().isConnected());
        QVERIFY(world.files().isEmpty());
    }

    // Frameless: the top bar drags the window with the left button only.
    void topBarDrags() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources({});
        frmCapture window(world.desk, world.photo);
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        window.move(100, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Read after the window is exposed, since a window system may place it elsewhere than
        // move() asked; the checks then compare with the real position.
        const QPoint start = window.pos();
        QWidget* bar = window.SSPanel3;
        const QPoint grip(40, 10);
        // Mapped once, while the window is still at its start. Mapping again after a move would
        // include the window's own shift and spoil the expected distance.
        const QPoint global = bar->mapToGlobal(grip);
        // The right-button round comes first and must leave the window in place; the left-button
        // round then starts from the same position. A window at (100, 50) ends at (130, 70).
        sendMouse(bar, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, grip, global);
        sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, grip + QPoint(30, 20),
                  global + QPoint(30, 20));
        sendMouse(bar, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, grip, global);
        QCOMPARE(window.pos(), start);
        sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, grip, global);
        sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, grip + QPoint(30, 20),
                  global + QPoint(30, 20));
        sendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, grip, global);
        QCOMPARE(window.pos(), start + QPoint(30, 20));
    }

    // "Source": the source's picture controls act at once.
    void sourceDialog() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources(
            {{"Balanced", "/dev/video-b", "videotestsrc pattern=white ! videobalance", {}}});
        frmCapture window(world.desk, world.photo);
        QVERIFY(window.isConnected());
        // Starts at a value that cannot pass: if the slider is missing, `minimum` stays 1 and the
        // final check for a negative value fails.
        int minimum = 1;
        auto act = onModal("SourceDialog", [&minimum](QWidget* dialog) {
            auto* slider = dialog->findChild<QSlider*>("BRIGHTNESS");
            if (slider) {
                minimum = slider->minimum();
                slider->setValue(minimum);
            }
            static_cast<QDialog*>(dialog)->accept();
        });
        window.SSComSource->click();
        int brightness = 0;
        // The value is read back from the capture and not from the slider, so the test proves that
        // the change reached the source. It runs after the dialog has closed, so the setting must
        // also outlast it.
        for (const auto& control : window.capture().colourControls()) {
            if (control.label == u"BRIGHTNESS")
                brightness = control.value;
        }
        QCOMPARE(brightness, minimum);
        QVERIFY(minimum < 0);
    }

    // "Format": a chosen size restarts the picture at that size.
    void formatDialog() {
        PhotoWorld world("hong.jpg", "VIDEO");
        TestVideoSources sources({{"Blue",
                                   "/dev/video-blue",
                                   "videotestsrc pattern=blue",
                                   {{640, 480, 30, 1}, {160, 120, 15, 1}}}});
        frmCapture window(world.desk, world.photo);
        QStringList offered;
        auto act = onModal("FormatDialog", [&offered](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("formats");
            // The texts are only collected inside the callback and compared after the click has
            // returned, where a failed QCOMPARE can leave the test function.
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(1);
            static_cast<QDialog*>(dialog)->accept();
        });
        window.SSComFormat->click();
        QCOMPARE(offered, (QStringList{"640 x 480, 30 fps", "160 x 120, 15 fps"}));
        QVERIFY(window.isConnected());
        // The picture restarts at the new size, so a frame is awaited before its size is read.
        QVERIFY(window.capture().waitForFrame(5000));
        QCOMPARE(window.capture().latestFrame().size(), QSize(160, 120));
        window.SSComCapture->click();
        // The cut is limited to what the picture holds: the width 160 is below 390 and stays
        // whole, and 120 lines less the 5 skipped at the top leave 115.
        QCOMPARE(QImage(world.photo).size(), QSize(160, 115));
    }

    // The capture-device window hands its still and the target of its opening to the editor;
    // a photo path changed before the save changes nothing.
    void capSvpHandsOnToTheEditor() {
        PhotoWorld world("hong.jpg", "SVP5300");
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        // Returns while the window is still open, because this road shows it non-modal; the test
        // therefore picks it up through instance() and clicks directly.
        PhotoRoads::captureDevice(world.desk, world.photo);
        frmCapSVP* window = frmCapSVP::instance();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->y(), Twips::toPixels(800));
        QVERIFY(window->isConnected());
        shared().PhotoPath = world.inFolder("kim.jpg");
        world.desk.photoPath = world.inFolder("kim.jpg");
        window->SSComCapture->click();
        QVERIFY(world.boxes.shown().isEmpty());
        QVERIFY(!window->isVisible());
        QVERIFY(!window->capture().isConnected());
        frmEditphoto* editor = frmEditphoto::instance();
        QVERIFY(editor);
        // The editor receives the whole 640 x 480 still, not the 390 x 470 cut that frmCapture
        // writes.
        QCOMPARE(editor->picture().size(), QSize(640, 480));
        QVERIFY(allNear(editor->picture(), Red, 0));
        QCOMPARE(editor->target().path, world.photo);
        // The answer must be in place before the click, which runs through the question and the
        // save without returning to the test.
        world.boxes.answer(MsgAnswer::Yes);
        editor->cmdSave->click();
        QCOMPARE(world.files(), QStringList{"hong.jpg"});
        // The file went to the path of the opening, but the desk has moved to "kim.jpg", so its
        // picture stays untouched.
        QVERIFY(world.desk.picturesSet.isEmpty());
        QVERIFY(!frmEditphoto::instance());
    }

    // One capture-device window: opened again, it takes the new click's target.
    void capSvpOnce() {
        PhotoWorld world("hong.jpg", "SVP5300");
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        frmCapSVP* first = frmCapSVP::open(world.desk, world.photo);
        frmCapSVP* second = frmCapSVP::open(world.desk, world.inFolder("kim.jpg"));
        QCOMPARE(second, first);
        QCOMPARE(second->target().path, world.inFolder("kim.jpg"));
        second->SSComCancel->click();
        QVERIFY(!second->capture().isConnected());
        // The window goes away only after the click has returned, which is why `second` can still
        // be read on the line above. QTRY_VERIFY runs the event loop until the instance is gone.
        QTRY_VERIFY(!frmCapSVP::instance());
        QVERIFY(world.files().isEmpty());
    }

    // The modal variant returns once the still has been taken, and the editor is then open with
    // the target given to runModal(). The modal flag is read inside the callback, while the window
    // is up.
    void capSvpModal() {
        PhotoWorld world("hong.jpg", "SVP5300");
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        bool modal = false;
        auto act = onModal("frmCapSVP", [&modal](QWidget* window) {
            modal = window->isModal();
            static_cast<frmCapSVP*>(window)->SSComCapture->click();
        });
        frmCapSVP::runModal(world.desk, world.photo);
        QVERIFY(modal);
        QVERIFY(frmEditphoto::instance());
        QCOMPARE(frmEditphoto::instance()->target().path, world.photo);
    }
};

QTEST_MAIN(TestCapture)
#include "tst_capture.moc"

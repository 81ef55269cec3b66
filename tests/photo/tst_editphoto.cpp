/*
 * Drives the photo crop editor with synthetic clicks and drags, then checks the frame, the written
 * file and what the desk recorded. A test builds a PhotoWorld, opens the editor on it through
 * openOn, scripts an answer where the save question is due, acts on the widgets and reads the
 * results. Frame values count fifteen to a view pixel, so a frame of 5310 x 6570 covers 354 x 438
 * pixels. There is one editor at a time, and after closing it goes away through the event loop, so
 * some checks wait for that.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include "photo/PhotoTarget.h"
#include "photo/PictureBox.h"
#include "photo/frmCapSVP.h"
#include "photo/frmEditphoto.h"
#include "store/SharedState.h"
#include "support/PhotoWorld.h"
#include "support/SaneTestDevice.h"
#include "support/TestVideoSources.h"
#include "support/WriteFailure.h"

namespace {

// Not a picture at all: the tests compare these bytes to show that a photo already on disk was
// left alone.
const QByteArray OldPhoto = "old photo bytes";
// Each pair of these colours differs by far more than near() tolerates in at least one channel, so
// a sample from the wrong quarter cannot pass.
const QColor TopLeft(220, 30, 30);
const QColor TopRight(30, 200, 30);
const QColor BottomLeft(30, 30, 220);
const QColor BottomRight(230, 230, 40);

// A picture of four colours, split at its middle; stretched over the view (649 x 473 pixels)
// the split lies at 324.5, 236.5.
QImage quadrants() {
    // Exactly twice the view on both axes (1298 / 649 = 2 and 946 / 473 = 2), so the stretch
    // scales evenly and the split stays in the middle.
    QImage picture(1298, 946, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 649, 473, TopLeft);
    painter.fillRect(649, 0, 649, 473, TopRight);
    painter.fillRect(0, 473, 649, 473, BottomLeft);
    painter.fillRect(649, 473, 649, 473, BottomRight);
    return picture;
}

// Compares channel by channel. The slack is there because the same samples are also read back from
// a JPEG, whose compression shifts colours a little.
bool near(const QColor& a, const QColor& b, int tolerance = 10) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Delivers one mouse event straight to the widget and returns once it has been handled, so the
// caller can check the result on the next line. The position is in the widget's own coordinates,
// not the view's.
void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButtons buttons, const QPoint& at) {
    // Qt reports the button that caused an event, and a move is caused by none. The buttons held
    // down travel separately in buttons, so a release by the left button is sent with Qt::NoButton
    // there.
    const Qt::MouseButton button =
        type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButton(int(Qt::LeftButton));
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Fixes the target from the world's photo path at the moment of opening. Tests that change paths
// afterwards rely on that order.
frmEditphoto* openOn(PhotoWorld& world, const QImage& picture = quadrants()) {
    return frmEditphoto::open(world.desk, picture, PhotoTarget::of(world.photo));
}

}  // namespace

class TestEditphoto : public QObject {
    Q_OBJECT
  private slots:
    // Runs after each test and each data row, also when a failed check left the test early. It
    // keeps an editor or capture window from reaching the next test, where open() would reuse the
    // old editor. Deleting a null instance does nothing.
    void cleanup() {
        delete frmEditphoto::instance();
        delete frmCapSVP::instance();
    }

    // The frame starts at 3000, 200 in twice the photo box's size, in proportion.
    void opensWithTheSeeds() {
        PhotoWorld world("hong.bmp");
        frmEditphoto* editor = openOn(world);
        QCOMPARE(editor->size(), QSize(855, 593));
        QCOMPARE(editor->windowTitle(), u"사진 자르기"_qs);
        // The seeds are twice the photo box: the preview is 177 x 219 pixels, so 177 * 15 * 2 =
        // 5310 and 219 * 15 * 2 = 6570.
        QCOMPARE(editor->framing().seedWidth(), 5310.0);
        QCOMPARE(editor->framing().seedHeight(), 6570.0);
        // In pixels the frame's left is 3000 / 15 = 200 and its top 200 / 15 = 13.3, which becomes
        // 13.
        QCOMPARE(editor->L111->geometry(), QRect(200, 13, 354, 438));
        QCOMPARE(editor->Lblshape->geometry(), editor->L111->geometry());
        QVERIFY(editor->L111->isVisible());
        for (QWidget* handle : editor->X)
            QVERIFY(handle->isVisible());
        // The frame's lower right corner lies at 200 + 354 = 554 and 13 + 438 = 451; the handle
        // starts 5 pixels before it on both axes, so that it straddles the corner.
        QCOMPARE(editor->X[3]->pos(), QPoint(549, 446));
        QCOMPARE(editor->Img->size(), QSize(177, 219));
        QCOMPARE(editor->LEAD1->size(), QSize(649, 473));
    }

    // Save takes the view under the frame: 354 x 438 pixels by default, in the named format.
    void saveWritesTheFramedView_data() {
        // The upper-case row shows that the case of the extension does not matter.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << "hong.bmp" << QByteArray("bmp");
        QTest::newRow("JPG") << "hong.JPG" << QByteArray("jpeg");
    }
    void saveWritesTheFramedView() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        PhotoWorld world(name);
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        frmEditphoto* editor = openOn(world);
        // The answer has to be scripted before the click, because the click asks the question and
        // finishes the save before it returns.
        world.boxes.answer(MsgAnswer::Yes);
        editor->cmdSave->click();
        QCOMPARE(world.boxes.texts(), QStringList{"현재 사진을 저장하시겠습니까?"});
        QCOMPARE(world.boxes.shown()[0].buttons, MsgButtons::YesNo);
        // Reads the format from the file itself, so a file that merely carries the right name
        // would not pass.
        QCOMPARE(PhotoWorld::formatOf(world.photo), format);
        const QImage photo(world.photo);
        QCOMPARE(photo.size(), QSize(354, 438));
        // The split lies at 124.5, 223.5 of the photo.
        QVERIFY(near(photo.pixelColor(60, 100), TopLeft));
        QVERIFY(near(photo.pixelColor(250, 100), TopRight));
        QVERIFY(near(photo.pixelColor(60, 350), BottomLeft));
        QVERIFY(near(photo.pixelColor(250, 350), BottomRight));
        // These two samples sit about six pixels on either side of the split, so a crop shifted by
        // more than that shows up, which the samples deep inside the quarters would miss.
        QVERIFY(near(photo.pixelColor(118, 217), TopLeft));
        QVERIFY(near(photo.pixelColor(131, 230), BottomRight));
        QCOMPARE(world.desk.picturesSet.size(), 1);
        QCOMPARE(world.desk.picture.size(), QSize(354, 438));
        // Counts the calls that maximise the desk; a finished save closes the editor, and closing
        // makes one.
        QCOMPARE(world.desk.maximised, 1);
        // The closed editor is deleted later by the event loop, so the check has to let events
        // run.
        QTRY_VERIFY(!frmEditphoto::instance());
        // The photo must be the only file in the folder, with no helper file left from writing.
        QCOMPARE(world.files(), QStringList{name});
    }

    // While the question shows, the view still holds the picture (without the frame) and the
    // preview the crop.
    void askedBeforeTheViewGoes() {
        PhotoWorld world("hong.bmp");
        frmEditphoto* editor = openOn(world);
        editor->show();
        // Both flags start as the opposite of what is expected, so the test also fails if the
        // question never comes.
        bool viewShown = false;
        bool frameShown = true;
        QSize preview;
        // The handler looks at the editor while the save is halfway, a state that is gone when
        // click() returns. It answers No, so nothing is written.
        Dialogs::setHandler([&](const ShownBox&) {
            viewShown = editor->Picture1->isVisible() && !editor->LEAD1->picture().isNull();
            frameShown = editor->Lblshape->isVisible();
            preview = editor->Img->picture().size();
            return Dialogs::Answer{MsgAnswer::No, {}};
        });
        editor->cmdSave->click();
        // The handler refers to local variables, so it is removed before the checks, as a failing
        // check would leave the function at once.
        Dialogs::clearHandler();
        QVERIFY(viewShown);
        QVERIFY(!frameShown);
        QCOMPARE(preview, QSize(354, 438));
    }

    // No: the preview keeps the declined photo, the frame starts again, nothing is written.
    void declinedSaveResets() {
        PhotoWorld world("hong.bmp");
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        frmEditphoto* editor = openOn(world);
        // The press only marks where the frame is held; the move then shifts it by the distance
        // from there. The frame is moved first because a reset could not be seen on one still at
        // its start.
        mouse(editor->Lblshape, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
        mouse(editor->Lblshape, QEvent::MouseMove, Qt::LeftButton, {30, 20});
        // The drag covers 20 x 10 pixels, which is 300 x 150 in frame units: 3000 + 300 and 200 +
        // 150.
        QCOMPARE(editor->framing().frame().topLeft(), QPointF(3300, 350));
        world.boxes.answer(MsgAnswer::No);
        editor->cmdSave->click();
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        QCOMPARE(editor->Img->picture().size(), QSize(354, 438));
        QCOMPARE(editor->framing().frame(), QRectF(3000, 200, 5310, 6570));
        QVERIFY(editor->L111->isVisible());
        QVERIFY(editor->Picture1->isVisible());
        QVERIFY(world.desk.picturesSet.isEmpty());
        QCOMPARE(world.desk.maximised, 0);
        QCOMPARE(frmEditphoto::instance(), editor);
    }

    // Cancel writes nothing; every close sets the desk back to maximised.
    void cancelWritesNothing() {
        PhotoWorld world("hong.bmp");
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        openOn(world)->Command2->click();
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        QVERIFY(world.desk.picturesSet.isEmpty());
        QCOMPARE(world.desk.maximised, 1);
        // Waits until the first editor is gone, so that the next openOn creates a new one and does
        // not reload the old.
        QTRY_VERIFY(!frmEditphoto::instance());
        QVERIFY(world.boxes.shown().isEmpty());

        openOn(world)->close();
        // The count runs on from the Cancel above, so 2 means one more call for this plain close.
        QCOMPARE(world.desk.maximised, 2);
    }

    // A GIF name gets the board's refusal; a name of no photo format the writer's. Nothing is
    // written and the frame stays hidden.
    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("gif") << "hong.gif"
                             << "현재 캡쳐보드는 GIF파일을 지원하지 않습니다.";
        QTest::newRow("jpeg") << "hong.jpeg"
                              << "321 ";
    }
    void refusedNames() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        PhotoWorld world(name);
        frmEditphoto* editor = openOn(world);
        editor->cmdSave->click();
        // The one box is the refusal, so the name was rejected before the save question was asked.
        // That is why no answer is scripted.
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.shown()[0].text.startsWith(message),
                 qPrintable(world.boxes.shown()[0].text));
        QVERIFY(world.files().isEmpty());
        QVERIFY(!editor->L111->isVisible());
        QVERIFY(world.desk.picturesSet.isEmpty());
        QCOMPARE(frmEditphoto::instance(), editor);
    }

    // The desk shows another person by now: the photo goes to its own target, the box stays.
    void deskMovedOnKeepsItsBox() {
        PhotoWorld world("hong.bmp");
        frmEditphoto* editor = openOn(world);
        // Both the shared path and the desk's own path change after opening. The editor must write
        // to the target it was opened with, and compare that with the desk before touching the
        // picture box.
        shared().PhotoPath = world.inFolder("kim.bmp");
        world.desk.photoPath = world.inFolder("kim.bmp");
        world.boxes.answer(MsgAnswer::Yes);
        editor->cmdSave->click();
        QCOMPARE(world.files(), QStringList{"hong.bmp"});
        QVERIFY(world.desk.picturesSet.isEmpty());
    }

    // A write that fails after the user agreed must cost nothing: the old photo survives and the
    // editor stays open with its frame, ready for another try.
    void failedWriteKeepsOldPhoto() {
        PhotoWorld world("hong.jpg");
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        frmEditphoto* editor = openOn(world);
        world.boxes.answer(MsgAnswer::Yes);
        {
            // Lives in its own block so that writing fails during the click only, and the checks
            // below run under normal conditions.
            WriteFailure failing;
            editor->cmdSave->click();
        }
        // The first box is the save question, the second the error; only the start of the error
        // text is fixed here.
        QCOMPARE(world.boxes.shown().size(), 2);
        QVERIFY2(world.boxes.shown()[1].text.startsWith(u"57 "),
                 qPrintable(world.boxes.shown()[1].text));
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        // No half-written or temporary file may remain beside the old photo.
        QCOMPARE(world.files(), QStringList{"hong.jpg"});
        QVERIFY(world.desk.picturesSet.isEmpty());
        QCOMPARE(frmEditphoto::instance(), editor);
        QVERIFY(editor->L111->isVisible());
    }

    // Opened while open: the new picture and target, the frame reset.
    void reopenReloads() {
        PhotoWorld world("hong.bmp");
        frmEditphoto* editor = openOn(world);
        mouse(editor->Lblshape, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
        mouse(editor->Lblshape, QEvent::MouseMove, Qt::LeftButton, {30, 20});
        // A square box now: 2655 * 2 = 5310 for both sides. The frame expected below is therefore
        // square, which shows that the proportion is read again on reopening and not kept from the
        // first.
        world.desk.box = QRectF(0, 0, 2655, 2655);
        const QImage green = filled({320, 240}, Qt::green);
        frmEditphoto* again =
            frmEditphoto::open(world.desk, green, PhotoTarget::of(world.inFolder("kim.bmp")));
        QCOMPARE(again, editor);
        QCOMPARE(again->picture(), green);
        QCOMPARE(again->LEAD1->picture(), green);
        QCOMPARE(again->target().path, world.inFolder("kim.bmp"));
        QCOMPARE(again->framing().frame(), QRectF(3000, 200, 5310, 5310));
    }

    // A child window of the main window beside the desk.
    void childWindow() {
        PhotoWorld world("hong.bmp");
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        QMdiSubWindow* deskWindow = area.addSubWindow(new QWidget);
        // The desk is maximised first because QMdiArea by default also maximises the next window
        // activated over a maximised one. The editor has to come up at its own size without
        // undoing the desk's state.
        deskWindow->showMaximized();
        world.desk.area = &area;
        frmEditphoto* editor = openOn(world);
        auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
        QVERIFY(sub);
        QCOMPARE(area.subWindowList().size(), 2);
        QCOMPARE(area.activeSubWindow(), sub);
        QVERIFY(!sub->isMaximized());
        // The desk keeps its state under the editor.
        QVERIFY(deskWindow->isMaximized());
        QCOMPARE(editor->size(), QSize(855, 593));
        QCOMPARE(sub->y(), 0);
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Closing the surrounding window must reach the editor's own close, or the desk would not
        // be maximised again.
        sub->close();
        QCOMPARE(world.desk.maximised, 1);
        QTRY_COMPARE(area.subWindowList().size(), 1);
        QVERIFY(!frmEditphoto::instance());
    }

    // Drawn from lower right to upper left: the drawn left, top and width, the height by the
    // proportion. A click without a drag hides the frame and its handles.
    void drawingInTheView() {
        PhotoWorld world("hong.bmp");
        frmEditphoto* editor = openOn(world);
        mouse(editor->LEAD1, QEvent::MouseButtonPress, Qt::LeftButton, {400, 300});
        QVERIFY(!editor->L111->isVisible());
        QVERIFY(!editor->X[0]->isVisible());
        // No move is sent in between, so the frame follows from the press and release points
        // alone.
        mouse(editor->LEAD1, QEvent::MouseButtonRelease, Qt::NoButton, {100, 40});
        // Left is 100 * 15 = 1500, top 40 * 15 = 600 and width (400 - 100) * 15 = 4500. The drawn
        // height, 260 * 15 = 3900, is dropped in favour of about 5568 from the proportion.
        QCOMPARE(editor->framing().frame(), QRectF(1500, 600, 4500, 6570.0 * 4500 / 5310));
        QVERIFY(editor->L111->isVisible());
        QCOMPARE(editor->L111->geometry().topLeft(), QPoint(100, 40));

        // Press and release on the same spot give a frame without width, so there is nothing to
        // show.
        mouse(editor->LEAD1, QEvent::MouseButtonPress, Qt::LeftButton, {50, 50});
        mouse(editor->LEAD1, QEvent::MouseButtonRelease, Qt::NoButton, {50, 50});
        QVERIFY(!editor->L111->isVisible());
        QVERIFY(!editor->Lblpoint->isVisible());
        for (QWidget* handle : editor->X)
            QVERIFY(!handle->isVisible());
    }

    // The bottom-right handle widens by the drag; its two neighbours hide meanwhile; on
    // release the height follows the proportion.
    void cornerHandleResizes() {
        PhotoWorld world("hong.bmp");
        frmEditphoto* editor = openOn(world);
        QWidget* x3 = editor->X[3];
        mouse(x3, QEvent::MouseButtonPress, Qt::LeftButton, {4, 4});
        mouse(x3, QEvent::MouseMove, Qt::LeftButton, {24, 14});
        // The drag of 20 x 10 pixels adds 300 and 150. Until the release the height follows the
        // mouse freely: 6570 + 150 = 6720.
        QCOMPARE(editor->framing().frame(), QRectF(3000, 200, 5610, 6720));
        QVERIFY(!editor->X[1]->isVisible());
        QVERIFY(!editor->X[2]->isVisible());
        QVERIFY(editor->X[0]->isVisible());
        // A right-button move does nothing.
        mouse(x3, QEvent::MouseMove, Qt::RightButton, {60, 60});
        QCOMPARE(editor->framing().frame().width(), 5610.0);
        mouse(x3, QEvent::MouseButtonRelease, Qt::NoButton, {24, 14});
        // The width stays at 5610 and the height becomes 6570 * 5610 / 5310, about 6941.
        QCOMPARE(editor->framing().frame(), QRectF(3000, 200, 5610, 6570.0 * 5610 / 5310));
        for (QWidget* handle : editor->X)
            QVERIFY(handle->isVisible());
    }

    // Re-capture closes the editor, then by the photo device, for the editor's target.
    void recaptureByDevice() {
        PhotoWorld world("hong.jpg", "SVP5300");
        // Gives the capture window a video source to open, so the test needs no real hardware.
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        openOn(world)->cmdReCap->click();
        QCOMPARE(world.desk.maximised, 1);
        QVERIFY(frmCapSVP::instance());
        QCOMPARE(frmCapSVP::instance()->target().path, world.photo);
        // Removed by hand so that the last part can tell that no new capture window was opened.
        delete frmCapSVP::instance();

        // The device is read when re-capture is clicked, so changing it here sends the next editor
        // down the scanner's road, which writes the photo without opening the editor again.
        shared().InputDevice = "Scanner";
        SaneTestDevice sane;
        ScanChoiceScript script;
        openOn(world)->cmdReCap->click();
        QCOMPARE(world.files(), QStringList{"hong.jpg"});
        QCOMPARE(world.desk.picturesSet.size(), 1);

        shared().InputDevice = "File";
        openOn(world)->cmdReCap->click();
        QVERIFY(!frmCapSVP::instance());
        // Still the single offer from the scanner part: "File" closes the editor and starts
        // nothing.
        QCOMPARE(script.offered.size(), 1);
        // One for each of the three editors closed by re-capture.
        QCOMPARE(world.desk.maximised, 3);
    }
};

// Starts a QApplication, which the widgets need. The include after it brings in the meta-object
// code for the test class, since that class is declared in a .cpp file.
QTEST_MAIN(TestEditphoto)
#include "tst_editphoto.moc"

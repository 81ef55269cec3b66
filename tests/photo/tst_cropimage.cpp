#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "photo/PhotoRoads.h"
#include "photo/PictureBox.h"
#include "photo/frmCapSVP.h"
#include "photo/frmCropImage.h"
#include "platform/Imaging.h"
#include "store/SharedState.h"
#include "support/PhotoWorld.h"
#include "support/TestVideoSources.h"
#include "support/WriteFailure.h"

namespace {

const QByteArray OldPhoto = "old photo bytes";

// A picture file of the given size, left half red and right half blue.
QString writePicture(const PhotoWorld& world, const QSize& size, const char* name = "pick.bmp") {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The temporary painter ends with this statement, before the picture is saved. The blue part
    // takes the remainder, so an odd width is covered too: of 5 columns, 2 stay red and 3 turn
    // blue.
    QPainter(&picture).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(),
                                Qt::blue);
    // Goes into the environment's root and not among the photos, so world.files() doesn't list it.
    const QString path = world.env.root() + u'/' + QString::fromLatin1(name);
    picture.save(path, "BMP");
    return path;
}

// The rotation is passed as the vertical angle, where 120 is one notch of an ordinary wheel; the
// pixel distance is left empty.
void wheel(QWidget* widget, int rotation) {
    const QPointF at(5, 5);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, rotation), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Derives the button state from the event type: press has the left button changed and held, move
// has none changed but left held, release has left changed and none held. The global position is
// mapped anew for each event.
void mouse(QWidget* widget, QEvent::Type type, const QPoint& at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The dialog loaded with a picture of that size, for the photo "hong.jpg", which holds old
// bytes.
struct LoadedDialog {
    // LoadImage returns an error or nothing, so `loaded` is true when it returned nothing. A
    // constructor cannot end a test, so each test checks the flag itself before it goes on.
    explicit LoadedDialog(const QSize& size) {
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        loaded = !dialog.LoadImage(writePicture(world, size));
    }
    // Must stay declared before the dialog, which is built from its desk and photo path: members
    // are initialised in this order and destroyed in reverse.
    PhotoWorld world{"hong.jpg"};
    frmCropImage dialog{world.desk, world.photo};
    bool loaded = false;
};

}  // namespace

class TestCropImage : public QObject {
    Q_OBJECT
  private slots:
    // Only the re-capture test opens this window; for the others the instance is null and the
    // delete does nothing.
    void cleanup() { delete frmCapSVP::instance(); }

    // Wider than the screen (the offscreen screen is 800 wide): fitted to its area,
    // the controls at their places in a scroll area of the dialog's size.
    void dialogFitsTheScreen() {
        LoadedDialog d(QSize(200, 300));
        QVERIFY(d.loaded);
        d.dialog.show();
        const QRect area = d.dialog.screen()->availableGeometry();
        QVERIFY(d.dialog.frameGeometry().height() <= area.height());
        QVERIFY(d.dialog.frameGeometry().width() <= area.width());
        auto* scroll = d.dialog.findChild<QScrollArea*>();
        QVERIFY(scroll);
        QCOMPARE(scroll->widget()->size(), QSize(18495 / 15, 10200 / 15));
        QVERIFY(scroll->widget()->isAncestorOf(d.dialog.cmdSave));
        QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    }

    // Larger than the viewport: fitted by the smaller ratio, at the top-left, no scrolling.
    void largePictureFitted() {
        LoadedDialog loaded({2000, 1000});
        QVERIFY(loaded.loaded);
        frmCropImage& dialog = loaded.dialog;
        // 2000 x 1000 pixels are 30000 x 15000 twips. Fitting the width to the viewport's 15255
        // gives the ratio 0.5085, and 15000 x 0.5085 is 7627.5.
        QCOMPARE(dialog.crop().picture(), QRectF(0, 0, 15255, 7627.5));
        QCOMPARE(dialog.picOriginal->pos(), QPoint(0, 0));
        QCOMPARE(dialog.picOriginal->size(), dialog.crop().shownPixels());
        QCOMPARE(dialog.scrHoriz->maximum(), 0);
        QCOMPARE(dialog.scrVert->maximum(), 0);
        // The first box starts at the top-left and is 80 twips smaller than the shown picture both
        // ways: 15255 - 80 and 7627.5 - 80.
        QCOMPARE(dialog.crop().box(), QRectF(0, 0, 15175, 7547.5));
        QCOMPARE(dialog.shapeSquare->geometry(), dialog.crop().cropPixels());
    }

    void smallPictureCentred() {
        LoadedDialog loaded({300, 200});
        QVERIFY(loaded.loaded);
        frmCropImage& dialog = loaded.dialog;
        // 300 x 200 pixels make 4500 x 3000 twips, which fit without scaling. The rest is split
        // evenly: (15255 - 4500) / 2 is 5377.5 on the left, and 3487.5 above follows from a
        // viewport height of 9975.
        QCOMPARE(dialog.crop().picture(), QRectF(5377.5, 3487.5, 4500, 3000));
        QCOMPARE(dialog.picOriginal->size(), QSize(300, 200));
        QVERIFY(dialog.picOriginal->isVisible() || !dialog.isVisible());
        // The fourth mark sits inside the box's bottom-right corner. The box is 4420 x 2920 twips
        // and a mark of 9 pixels takes 135, which gives 4285 and 2785, or pixel (286, 186) after
        // rounding.
        QCOMPARE(dialog.shapeDot[3]->geometry(),
                 QRect(qRound(4285 / 15.0), qRound(2785 / 15.0), 9, 9));
    }

    // LoadImage's error goes to the caller; the road then shows no dialog.
    void unreadableFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("number");
        QTest::newRow("missing") << false << int(AppError::FileNotFound);
        QTest::newRow("no picture") << true << AppError::InvalidPicture;
    }
    void unreadableFile() {
        QFETCH(bool, exists);
        QFETCH(int, number);
        PhotoWorld world("hong.jpg", "FileCut");
        const QString file = world.env.root() + "/pick.jpg";
        if (exists)
            PhotoWorld::writeBytes(file, "not a picture");
        bool shown = false;
        auto watch = onModal("frmCropImage", [&shown](QWidget* dialog) {
            shown = true;
            dialog->close();
        });
        const std::optional<AppError> error = PhotoRoads::cropFile(world.desk, file, world.photo);
        QVERIFY(error);
        QCOMPARE(error->number, number);
        QVERIFY(!shown);
        QVERIFY(world.boxes.shown().isEmpty());
        QVERIFY(world.files().isEmpty());
    }

    // The wheel zooms over the viewport only: one step per 120, summed; a button, a scroll bar
    // or the preview does nothing with it.
    void wheelZoomsTheViewportOnly() {
        LoadedDialog loaded({2000, 1000});
        QVERIFY(loaded.loaded);
        frmCropImage& dialog = loaded.dialog;
        const double fitted = dialog.crop().picture().width();
        wheel(dialog.picOriginal, 120);
        QCOMPARE(dialog.crop().picture().width(), fitted * 1.1);
        // One step makes the picture 16780.5 twips wide, more than the viewport's 15255, so the
        // horizontal bar gets a range.
        QVERIFY(dialog.scrHoriz->maximum() > 0);
        const QRectF zoomed = dialog.crop().picture();
        // None of these may zoom. The scroll bar must not even scroll by the wheel, which the
        // check of its value at 0 covers now that it has a range to move in.
        wheel(dialog.cmdZoomIn, 120);
        wheel(dialog.cmdZoomOut, -120);
        wheel(dialog.scrHoriz, -120);
        wheel(dialog.scrVert, -120);
        wheel(dialog.Imgview, 120);
        wheel(dialog.cmdSave, 120);
        wheel(&dialog, 120);
        QCOMPARE(dialog.crop().picture(), zoomed);
        QCOMPARE(dialog.scrHoriz->value(), 0);
        // A touchpad's small turns add up; backward zooms out.
        wheel(dialog.picWindow, -60);
        QCOMPARE(dialog.crop().picture(), zoomed);
        // The second half turn completes -120, one step out, which undoes the single step in and
        // brings back the fitted width.
        wheel(dialog.picWindow, -60);
        QCOMPARE(dialog.crop().picture().width(), fitted);
    }

    void zoomButtonsAndScrollBars() {
        LoadedDialog loaded({2000, 1000});
        QVERIFY(loaded.loaded);
        frmCropImage& dialog = loaded.dialog;
        dialog.cmdZoomIn->click();
        dialog.cmdZoomIn->click();
        const QRectF picture = dialog.crop().picture();
        // Two steps give 15255 x 1.21 = 18458.55 twips, so 3203.55 lie outside the viewport and
        // the maximum rounds to 3204.
        QCOMPARE(dialog.scrHoriz->maximum(), qRound(picture.width() - 15255));
        // The height grows to about 9229 twips, still below the viewport's 9975, so there is
        // nothing to scroll vertically.
        QCOMPARE(dialog.scrVert->maximum(), 0);
        QCOMPARE(dialog.scrHoriz->pageStep(), 15255);
        QCOMPARE(dialog.scrHoriz->singleStep(), 100);
        // Scroll values are twips: 600 puts the picture's left edge at -600, which is 40 pixels.
        dialog.scrHoriz->setValue(600);
        QCOMPARE(dialog.crop().picture().left(), -600.0);
        QCOMPARE(dialog.picOriginal->x(), -40);
        dialog.cmdZoomOut->click();
        QCOMPARE(dialog.crop().picture().width(), picture.width() / 1.1);
        // The picture is still wider than the viewport after this step, yet it returns to the left
        // edge: a zoom drops the scroll position and sets the bar back to 0.
        QCOMPARE(dialog.picOriginal->x(), 0);
        QCOMPARE(dialog.scrHoriz->value(), 0);
    }

    // Save: the box of the picture as shown, as a bitmap whatever the name says, and on the
    // desk.
    void saveWritesABitmap() {
        LoadedDialog loaded({300, 200});
        QVERIFY(loaded.loaded);
        PhotoWorld& world = loaded.world;
        frmCropImage& dialog = loaded.dialog;
        // Set before the click, because the question is asked and answered while the click is
        // still running.
        world.boxes.answer(MsgAnswer::Yes);
        dialog.cmdSave->click();
        QCOMPARE(world.boxes.texts(), QStringList{"현재 사진을 저장 하시겠습니까?"});
        QCOMPARE(world.boxes.shown()[0].buttons, MsgButtons::YesNo);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(world.files(), QStringList{"hong.jpg"});
        // The name ends in .jpg but the content is a bitmap; the extension has no say in the
        // format.
        QCOMPARE(PhotoWorld::formatOf(world.photo), QByteArray("bmp"));
        const QImage photo(world.photo);
        QCOMPARE(photo.size(), dialog.crop().cropPixels().size());
        // 4420 / 15 and 2920 / 15 are 294.67 and 194.67, so the photo is 295 x 195 pixels.
        QCOMPARE(photo.size(), QSize(qRound(4420 / 15.0), qRound(2920 / 15.0)));
        // The colours change at column 150. A red pixel near the left edge and a blue one at
        // column 290 show that the box was cut at the right place and not mirrored or stretched.
        QCOMPARE(photo.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(photo.pixelColor(photo.width() - 5, 10), QColor(Qt::blue));
        QCOMPARE(world.desk.picturesSet.size(), 1);
        QCOMPARE(world.desk.picture.size(), photo.size());
    }

    // No: the file as it was, the dialog open with the crop in its preview, and the loaded
    // picture still what zooms draw.
    void declinedSaveKeepsAll() {
        LoadedDialog loaded({300, 200});
        QVERIFY(loaded.loaded);
        PhotoWorld& world = loaded.world;
        frmCropImage& dialog = loaded.dialog;
        world.boxes.answer(MsgAnswer::No);
        dialog.cmdSave->click();
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        QCOMPARE(dialog.result(), 0);
        // The crop is already in the preview when the question is asked, so it remains there after
        // a No. The working picture must still be the full 300 x 200, or later zooms would draw
        // from the crop.
        QCOMPARE(dialog.Imgview->picture().size(), dialog.crop().cropPixels().size());
        QCOMPARE(dialog.picOriginal->picture().size(), QSize(300, 200));
        QVERIFY(world.desk.picturesSet.isEmpty());
    }

    void failedWriteKeepsDialogAndFile() {
        LoadedDialog loaded({300, 200});
        QVERIFY(loaded.loaded);
        PhotoWorld& world = loaded.world;
        frmCropImage& dialog = loaded.dialog;
        world.boxes.answer(MsgAnswer::Yes);
        {
            // Lives only for the click, so writes work again by the time the checks run.
            WriteFailure failing;
            dialog.cmdSave->click();
        }
        // The first box is the question and the second the error, whose text starts with its
        // number and a space.
        QCOMPARE(world.boxes.shown().size(), 2);
        QVERIFY2(world.boxes.shown()[1].text.startsWith(u"57 "),
                 qPrintable(world.boxes.shown()[1].text));
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        QCOMPARE(dialog.result(), 0);
        QVERIFY(world.desk.picturesSet.isEmpty());
    }

    // The photo ratio: its leading number; none gives 0, where corner drags do nothing.
    void photoRatio_data() {
        QTest::addColumn<QString>("picRate");
        QTest::addColumn<int>("previewHeight");
        QTest::addColumn<bool>("cornerResizes");
        QTest::newRow("1.25") << "1.25" << 216 << true;
        // Leading blanks are skipped and the reading stops at the first character that is not part
        // of the number, so this row behaves like the plain 1.25.
        QTest::newRow("leading number") << " 1.25mm" << 216 << true;
        QTest::newRow("no number") << "abc" << 0 << false;
    }
    void photoRatio() {
        QFETCH(QString, picRate);
        QFETCH(int, previewHeight);
        QFETCH(bool, cornerResizes);
        PhotoWorld world("hong.jpg");
        // Has to be set before the dialog is built: the preview's height is checked straight after
        // construction, before any picture is loaded.
        shared().PicRate = picRate;
        frmCropImage dialog(world.desk, world.photo);
        QCOMPARE(dialog.Imgview->height(), previewHeight);
        QVERIFY(!dialog.LoadImage(writePicture(world, {900, 600})));
        // Pull dot 4 inwards by 20 pixels.
        const QRectF before = dialog.crop().box();
        const QPoint dot4 = dialog.shapeDot[3]->geometry().center();
        mouse(dialog.picOriginal, QEvent::MouseButtonPress, dot4);
        // The pull is purely horizontal. 20 pixels are 300 twips off the width, and the height
        // follows by the ratio, 300 x 1.25 = 375; with ratio 0 the box stays as it was.
        mouse(dialog.picOriginal, QEvent::MouseMove, dot4 - QPoint(20, 0));
        mouse(dialog.picOriginal, QEvent::MouseButtonRelease, dot4 - QPoint(20, 0));
        if (cornerResizes)
            QCOMPARE(dialog.crop().box(), QRectF(before.left(), before.top(), before.width() - 300,
                                                 before.height() - 375));
        else
            QCOMPARE(dialog.crop().box(), before);
        // The release ends the drag in every row, including the one where the drag changed
        // nothing.
        QCOMPARE(dialog.crop().mode(), CropModel::Idle);
    }

    // Dragging inside the box moves it and its marks; against an edge it stops, and moving
    // back moves it back by as much from where it stopped.
    void boxMoves() {
        LoadedDialog loaded({900, 600});
        QVERIFY(loaded.loaded);
        frmCropImage& dialog = loaded.dialog;
        dialog.cmdZoomIn->click();  // 14850 x 9900; the box keeps 13420 x 8920
        QCOMPARE(dialog.crop().box(), QRectF(0, 0, 13420, 8920));
        // Pixel (50, 50) is inside the box and clear of the corner marks, so the press starts a
        // move and not a resize.
        mouse(dialog.picOriginal, QEvent::MouseButtonPress, {50, 50});
        QCOMPARE(dialog.crop().mode(), CropModel::MoveBox);
        // 10 and 20 pixels are 150 and 300 twips; the box and its marks shift by the same
        // distance.
        mouse(dialog.picOriginal, QEvent::MouseMove, {60, 70});
        QCOMPARE(dialog.crop().box().topLeft(), QPointF(150, 300));
        QCOMPARE(dialog.shapeSquare->pos(), QPoint(10, 20));
        QCOMPARE(dialog.shapeDot[0]->pos(), QPoint(10, 20));
        // 540 pixels to the right would be 8100 twips, but the box has only 14850 - 13420 = 1430
        // to spare. The step is dropped as a whole: the box stays at 150 and is not pushed up to
        // the edge.
        mouse(dialog.picOriginal, QEvent::MouseMove, {600, 70});
        QCOMPARE(dialog.crop().box().topLeft(), QPointF(150, 300));
        // Distances count from the last mouse position, also after a dropped step. From (600, 70)
        // to (590, 50) is -10 and -20 pixels, which takes the box from (150, 300) back to (0, 0).
        mouse(dialog.picOriginal, QEvent::MouseMove, {590, 50});
        QCOMPARE(dialog.crop().box().topLeft(), QPointF(0, 0));
        mouse(dialog.picOriginal, QEvent::MouseButtonRelease, {590, 50});
        QCOMPARE(dialog.crop().mode(), CropModel::Idle);
    }

    // Through the desk's entry: modal, the re-capture button hidden.
    void cropRoad() {
        PhotoWorld world("hong.jpg", "FileCut");
        const QString file = writePicture(world, {300, 200});
        // Starts at true, so the check below fails if the callback never ran.
        bool recaptureShown = true;
        auto act = onModal("frmCropImage", [&recaptureShown](QWidget* window) {
            auto* dialog = static_cast<frmCropImage*>(window);
            recaptureShown = !dialog->cmdRecapture->isHidden();
            dialog->cmdSave->click();
        });
        QVERIFY(!PhotoRoads::cropFile(world.desk, file, world.photo));
        QVERIFY(!recaptureShown);
        QCOMPARE(PhotoWorld::formatOf(world.photo), QByteArray("bmp"));
        QCOMPARE(world.desk.picturesSet.size(), 1);
    }

    // Re-capture closes the dialog and shows the capture-device window modal, for its target.
    void recapture() {
        PhotoWorld world("hong.jpg", "FileCut");
        TestVideoSources sources({TestVideoSources::testPattern("red")});
        const QString file = writePicture(world, {300, 200});
        // Both callbacks must be ready before run(), since it returns only after the crop dialog
        // and the capture window that follows it have closed.
        auto crop = onModal("frmCropImage", [](QWidget* window) {
            static_cast<frmCropImage*>(window)->cmdRecapture->click();
        });
        QString capturing;
        auto capture = onModal("frmCapSVP", [&capturing](QWidget* window) {
            auto* svp = static_cast<frmCapSVP*>(window);
            capturing = svp->target().path;
            // Cancelling ends the second modal window without a still, so no photo is written.
            svp->SSComCancel->click();
        });
        QVERIFY(!frmCropImage::run(world.desk, file, world.photo, true));
        QCOMPARE(capturing, world.photo);
        QVERIFY(world.files().isEmpty());
    }

    // Exit rejects the dialog without asking about the unsaved crop, and the old photo keeps its
    // bytes.
    void closeWritesNothing() {
        LoadedDialog loaded({300, 200});
        QVERIFY(loaded.loaded);
        PhotoWorld& world = loaded.world;
        frmCropImage& dialog = loaded.dialog;
        dialog.cmdExit->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        QVERIFY(world.boxes.shown().isEmpty());
    }
};

QTEST_MAIN(TestCropImage)
#include "tst_cropimage.moc"

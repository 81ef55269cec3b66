/*
 * Opens a real desk and checks the two ways it meets the photo windows: the DeskPhotoLink through
 * which they see the desk, and the functions in deskPhotoSeams() through which the desk starts
 * them. The road test calls one function per row and gathers every trace it leaves, from a modal
 * window, the frmCapSVP instance, the scripted device choice or a file, in one list. That list
 * must hold the expected name once and nothing else. Settings and persons are written before the
 * desk is opened.
 */
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "desk/DeskPhotoSeams.h"
#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "photo/CaptureModul.h"
#include "photo/frmCapSVP.h"
#include "photo/frmCapture.h"
#include "photo/frmCropImage.h"
#include "shell/DeskPhotoLink.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/CaptureScript.h"
#include "support/ChooserScript.h"
#include "support/DeskWorld.h"
#include "support/SaneTestDevice.h"
#include "support/TestVideoSources.h"

class TestDeskPhotoLink : public QObject {
    Q_OBJECT
  private slots:
    // What the photo windows see of the desk is the desk's own state.
    void linksTheDesk() {
        DeskWorld world;
        world.settings.PicUse = QStringLiteral("Y");
        world.settings.PicRate = QStringLiteral("1.2");
        world.writeSettings();
        world.addPerson({"1001", "경영", "홍길동"});
        FrmInput* desk = world.open();
        QVERIFY(desk);
        PhotoDesk& link = DeskPhotoLink::of(*desk);
        // Asking twice for the same desk gives the same object; the addresses are compared, not
        // the contents.
        QCOMPARE(&DeskPhotoLink::of(*desk), &link);
        QCOMPARE(link.photoBox(), desk->photoArea().photo);
        // The height follows the PicRate written above: 2655 times 1.2 is 3186. The factor is 1.2f
        // so that the product is a float.
        QCOMPARE(link.photoBox().height(), 2655 * 1.2f);

        // With no person shown there is no photo path; once the search has found one, the path is
        // the photo folder, field 1 and .JPG.
        QVERIFY(link.currentPhotoPath().isEmpty());
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        QCOMPARE(link.currentPhotoPath(), world.photoFolder() + u"/1001.JPG"_qs);

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The suffix is in lower case here and in upper case in the current path, so the match
        // ignores case.
        QVERIFY(link.showPhotoIfCurrent(world.photoFolder() + u"/1001.jpg"_qs, picture));
        QCOMPARE(desk->Imgview->picture(), picture);
        QCOMPARE(link.photoPicture(), picture);
        // The path of another person is turned down, and the null image passed with it leaves the
        // shown picture as it was.
        QVERIFY(!link.showPhotoIfCurrent(world.photoFolder() + u"/1002.JPG"_qs, QImage()));
        QCOMPARE(desk->Imgview->picture(), picture);

        QMdiSubWindow* window = world.deskWindow();
        QCOMPARE(link.deskWindow(), desk);
        QCOMPARE(link.childArea(), world.main().mdiArea());
        // The window has to leave its maximised state first, or the check after maximise() would
        // prove nothing.
        window->showNormal();
        QVERIFY(!window->isMaximized());
        link.maximise();
        QVERIFY(window->isMaximized());
    }

    void goesWithTheDesk() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // of() returns the PhotoDesk interface, while QPointer needs a QObject, hence the cast.
        // The QPointer does not own the link and turns null when it is destroyed.
        QPointer<QObject> link = dynamic_cast<DeskPhotoLink*>(&DeskPhotoLink::of(*desk));
        QVERIFY(link);
        world.deskWindow()->close();
        // The link may go only after events have been handled, so the check is repeated while the
        // event loop runs.
        QTRY_VERIFY(!link);
    }

    // The wiring gives the desk every photo road.
    void roadsAreWired() {
        DeskWorld world;
        const DeskPhotoSeams& roads = deskPhotoSeams();
        // This only asks that each function is set; where each one leads is checked by the next
        // test.
        QVERIFY(roads.videoCapture && roads.captureDevice && roads.scan && roads.camera &&
                roads.cropFile && roads.captureProgram);
    }

    // Each road the wiring gives the desk opens its own window, over this desk, for the
    // click's photo path: swapped roads open another one.
    void eachRoadReachesItsOwnWindow_data() {
        // The last column is the object name of the window, or for roads without a photo window a
        // label the test itself adds when it finds their trace.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("device");  // InputDevice while the road runs
        QTest::addColumn<QString>("window");
        QTest::newRow("video capture") << "videoCapture"
                                       << "VIDEO"
                                       << "frmCapture";
        QTest::newRow("capture device") << "captureDevice"
                                        << "SVP5300"
                                        << "frmCapSVP";
        QTest::newRow("scanner") << "scan"
                                 << "Scanner"
                                 << "scanner's device choice";
        QTest::newRow("camera") << "camera"
                                << "Camera"
                                << "scanner's device choice";
        QTest::newRow("crop a file") << "cropFile"
                                     << "FileCut"
                                     << "frmCropImage";
        QTest::newRow("capture program") << "captureProgram"
                                         << "SMART"
                                         << "capture program";
    }
    void eachRoadReachesItsOwnWindow() {
        QFETCH(QString, road);
        QFETCH(QString, device);
        QFETCH(QString, window);
        DeskWorld world;
        world.settings.PicUse = QStringLiteral("Y");
        world.writeSettings();
        world.addPerson({"1001", "경영", "홍길동"});
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        const QString photoPath = world.photoFolder() + u"/1001.JPG"_qs;
        // Set straight in the shared state, after the desk has opened and found the person, so
        // this is the value in force while the road runs.
        shared().InputDevice = device;

        // What each window would show up by.
        TestVideoSources noCameras({});
        SaneTestDevice scanner;
        ScanChoiceScript choices;
        // The scripted answer is no device, so the road ends at the choice; that the choice was
        // offered stays recorded in choices.offered.
        choices.answer(std::nullopt);
        const QString picture = world.env.root() + u"/picture.jpg"_qs;
        QFile file(picture);
        // The file holds real JPEG bytes, because the crop road turns down a file without a
        // picture before it opens its window.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(CaptureScript::jpegBytes()) > 0);
        file.close();
        const QString programRan = world.env.root() + u"/program-ran"_qs;
        // The installed program does nothing but create a file, whose presence later shows that it
        // was started.
        CaptureScript::install("touch '" + programRan.toUtf8() + "'");

        QStringList seen;
        QList<QWidget*> parents;
        QStringList targets;
        // Keeps the name, parent and photo path of a window while it still exists; the checks run
        // after it has been closed.
        const auto note = [&](QWidget* shown, const QString& target) {
            seen << shown->objectName();
            parents << shown->parentWidget();
            targets << target;
        };
        // A modal window holds up the road's call until it closes. The timer fires inside that
        // window's own event loop, so it has to be running before the road is called.
        QTimer modals;
        connect(&modals, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // The two known windows are noted with their target. Any other modal window adds just
            // its name, which makes an unexpected dialog fail the comparison of seen.
            if (auto* capture = qobject_cast<frmCapture*>(modal))
                note(capture, capture->target().path);
            else if (auto* crop = qobject_cast<frmCropImage*>(modal))
                note(crop, crop->target().path);
            else
                seen << modal->objectName();
            // Closing the window ends its event loop and lets the road return; without this the
            // test would hang.
            modal->close();
        });
        modals.start(10);

        const DeskPhotoSeams& roads = deskPhotoSeams();
        // The crop road has to report false, since the timer closes its window before anything is
        // cropped.
        if (road == u"videoCapture")
            roads.videoCapture(*desk, photoPath);
        else if (road == u"captureDevice")
            roads.captureDevice(*desk, photoPath);
        else if (road == u"scan")
            roads.scan(*desk, photoPath);
        else if (road == u"camera")
            roads.camera(*desk, photoPath);
        else if (road == u"cropFile")
            QVERIFY(!roads.cropFile(*desk, picture, photoPath));
        else
            roads.captureProgram(CaptureModul::programPath(), photoPath);
        modals.stop();

        // This window is looked up through its instance after the road has returned, not through
        // the timer.
        if (frmCapSVP* capSvp = frmCapSVP::instance()) {
            note(capSvp, capSvp->target().path);
            capSvp->close();
        }
        // One entry is added for each offer, so a road that asked twice would fail the comparison
        // below.
        for (int i = 0; i < choices.offered.size(); ++i)
            seen << u"scanner's device choice"_qs;
        if (QFileInfo::exists(programRan))
            seen << u"capture program"_qs;

        // Comparing the whole list catches a missing window, a swapped one and a second one alike.
        QCOMPARE(seen, QStringList{window});
        // For the scanner, the camera and the capture program both lists are empty, so these loops
        // check only the roads that open a photo window.
        for (QWidget* parent : std::as_const(parents))
            QCOMPARE(parent, static_cast<QWidget*>(desk));
        for (const QString& target : std::as_const(targets))
            QCOMPARE(target, photoPath);
    }

    // The wired crop road refuses a chosen file that holds no picture before any dialog shows.
    void wiredCropRoadRefusesANonPicture() {
        DeskWorld world;
        world.settings.PicUse = QStringLiteral("Y");
        // This setting sends the click on the photo button down the crop road.
        world.settings.InputDevice = QStringLiteral("FileCut");
        world.writeSettings();
        world.addPerson({"1001", "경영", "홍길동"});
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        const QString notes = world.env.root() + u"/notes.jpg"_qs;
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The name ends in .jpg but the content is plain text, so the refusal must rest on the
        // content.
        file.write("no picture");
        file.close();
        ChooserScript choosers;
        // The answer to the file chooser is queued before the click that opens it.
        choosers.file(notes);
        desk->SSComPic->click();
        // Exactly one message box may have appeared, its text starting with 481 and a blank, and
        // no photo file may have been written for the person.
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.texts().first().startsWith(u"481 "_qs),
                 qPrintable(world.boxes.texts().first()));
        QVERIFY(!QFileInfo::exists(world.photoFolder() + u"/1001.JPG"_qs));
    }
};

QTEST_MAIN(TestDeskPhotoLink)
#include "tst_deskphotolink.moc"

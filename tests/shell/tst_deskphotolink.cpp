/*
 * Checks the link through which the photo windows work on an open desk: its photo box, the current
 * person's picture path, the shown picture and the desk's window. A DeskWorld supplies settings,
 * people and a main window; settings are written and people added before open(), and a search then
 * makes a person current. Further tests follow the link's lifetime and the wired photo roads,
 * ending with a chosen file that is refused.
 */
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "desk/DeskPhotoSeams.h"
#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "shell/DeskPhotoLink.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/ChooserScript.h"
#include "support/DeskWorld.h"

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
        // A second call returns the same object, so callers may ask again instead of keeping the
        // reference.
        QCOMPARE(&DeskPhotoLink::of(*desk), &link);
        QCOMPARE(link.photoBox(), desk->photoArea().photo);
        // The box follows the stored rate: a base height of 2655 at rate 1.2 gives 3186.
        QCOMPARE(link.photoBox().height(), 2655 * 1.2f);

        // No person has been searched for yet, so there is no path to offer.
        QVERIFY(link.currentPhotoPath().isEmpty());
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        QCOMPARE(link.currentPhotoPath(), world.photoFolder() + u"/1001.JPG"_qs);

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The path differs from the current one only in the letter case of its extension and still
        // counts as the same photo.
        QVERIFY(link.showPhotoIfCurrent(world.photoFolder() + u"/1001.jpg"_qs, picture));
        QCOMPARE(desk->Imgview->picture(), picture);
        QCOMPARE(link.photoPicture(), picture);
        // A picture for 1002 arrives while 1001 is shown. It is turned away with false and the
        // blue picture stays.
        QVERIFY(!link.showPhotoIfCurrent(world.photoFolder() + u"/1002.JPG"_qs, QImage()));
        QCOMPARE(desk->Imgview->picture(), picture);

        QMdiSubWindow* window = world.deskWindow();
        QCOMPARE(link.deskWindow(), desk);
        QCOMPARE(link.childArea(), world.main().mdiArea());
        window->showNormal();
        QVERIFY(!window->isMaximized());
        link.maximise();
        QVERIFY(window->isMaximized());
    }

    void goesWithTheDesk() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // QPointer turns null when its object is destroyed, so the test can watch the link without
        // owning it.
        QPointer<QObject> link = dynamic_cast<DeskPhotoLink*>(&DeskPhotoLink::of(*desk));
        QVERIFY(link);
        world.deskWindow()->close();
        // The window may be deleted only once control returns to the event loop, so the check is
        // repeated for a while instead of made once.
        QTRY_VERIFY(!link);
    }

    // The wiring gives the desk every photo road.
    void roadsAreWired() {
        DeskWorld world;
        const DeskPhotoSeams& roads = deskPhotoSeams();
        QVERIFY(roads.videoCapture && roads.captureDevice && roads.scan && roads.camera &&
                roads.cropFile && roads.captureProgram);
    }

    // The wired crop road refuses a chosen file that holds no picture before any dialog shows.
    void wiredCropRoadRefusesANonPicture() {
        DeskWorld world;
        world.settings.PicUse = QStringLiteral("Y");
        world.settings.InputDevice = QStringLiteral("FileCut");
        world.writeSettings();
        world.addPerson({"1001", "경영", "홍길동"});
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        const QString notes = world.env.root() + u"/notes.jpg"_qs;
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture");
        file.close();
        ChooserScript choosers;
        // The answer is queued before the click, because the file chooser opens inside the click
        // handler.
        choosers.file(notes);
        desk->SSComPic->click();
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY2(world.boxes.texts().first().startsWith(u"481 "_qs),
                 qPrintable(world.boxes.texts().first()));
        // The refusal comes before anything is stored, so person 1001 still has no photo file.
        QVERIFY(!QFileInfo::exists(world.photoFolder() + u"/1001.JPG"_qs));
    }
};

QTEST_MAIN(TestDeskPhotoLink)
#include "tst_deskphotolink.moc"

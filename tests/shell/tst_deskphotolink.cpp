#include <QtTest>

#include <QLineEdit>
#include <QMdiSubWindow>

#include "desk/DeskPhotoSeams.h"
#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "shell/DeskPhotoLink.h"
#include "store/SharedState.h"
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
        QCOMPARE(&DeskPhotoLink::of(*desk), &link);
        QCOMPARE(link.photoBox(), desk->photoArea().photo);
        QCOMPARE(link.photoBox().height(), 2655 * 1.2f);

        QVERIFY(link.currentPhotoPath().isEmpty());
        desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        QCOMPARE(link.currentPhotoPath(), world.photoFolder() + u"/1001.JPG"_qs);

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(link.showPhotoIfCurrent(world.photoFolder() + u"/1001.jpg"_qs, picture));
        QCOMPARE(desk->Imgview->picture(), picture);
        QCOMPARE(link.photoPicture(), picture);
        QVERIFY(!link.showPhotoIfCurrent(world.photoFolder() + u"/1002.JPG"_qs, QImage()));
        QCOMPARE(desk->Imgview->picture(), picture);

        QMdiSubWindow* window = world.deskWindow();
        window->showNormal();
        QVERIFY(!window->isMaximized());
        link.maximise();
        QVERIFY(window->isMaximized());
    }

    void goesWithTheDesk() {
        DeskWorld world;
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QPointer<QObject> link = dynamic_cast<DeskPhotoLink*>(&DeskPhotoLink::of(*desk));
        QVERIFY(link);
        world.deskWindow()->close();
        QTRY_VERIFY(!link);
    }

    // The wiring hands the external capture program to the desk.
    void captureProgramIsWired() {
        DeskWorld world;
        QVERIFY(deskPhotoSeams().captureProgram);
    }
};

QTEST_MAIN(TestDeskPhotoLink)
#include "tst_deskphotolink.moc"

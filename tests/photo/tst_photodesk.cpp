/*
 * Checks the gate before the desk's photo box: showPhotoIfCurrent() compares the target path with
 * the path the desk shows and sets the picture only on a match.
 */
#include <QtTest>

#include "support/RecordingPhotoDesk.h"

class TestPhotoDesk : public QObject {
    Q_OBJECT
  private slots:
    // A photo reaches the box only while the desk still shows its person.
    void showPhotoIfCurrent_data() {
        QTest::addColumn<QString>("deskPath");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("shown");
        QTest::newRow("same person") << "/p/hong.jpg"
                                     << "/p/hong.jpg" << true;
        QTest::newRow("blanks around the target") << "/p/hong.jpg"
                                                  << " /p/hong.jpg " << true;
        QTest::newRow("desk moved on") << "/p/kim.jpg"
                                       << "/p/hong.jpg" << false;
        QTest::newRow("name in other letters") << "/p/HONG.jpg"
                                               << "/p/hong.jpg" << true;
        // Equal paths are not enough: two empty ones stand for no person, so nothing is set.
        QTest::newRow("desk shows nobody") << ""
                                           << "" << false;
    }
    void showPhotoIfCurrent() {
        QFETCH(QString, deskPath);
        QFETCH(QString, target);
        QFETCH(bool, shown);
        RecordingPhotoDesk desk;
        desk.photoPath = deskPath;
        // 2 x 2 against 4 x 5: the sizes alone keep the two pictures from comparing equal, so this
        // one needs no fill.
        const QImage old(2, 2, QImage::Format_RGB32);
        desk.picture = old;
        QImage photo(4, 5, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QCOMPARE(desk.showPhotoIfCurrent(target, photo), shown);
        QCOMPARE(desk.picture, shown ? photo : old);
        // The count also shows that a refusal does not set the old picture once more.
        QCOMPARE(desk.picturesSet.size(), shown ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestPhotoDesk)
#include "tst_photodesk.moc"

/*
 * Runs the scanner and camera roads against SANE's test device and checks the files, the messages
 * and the desk. A test sets the input device through PhotoWorld, prepares the device and a
 * ScanChoiceScript that stands in for the choice dialog, then calls PhotoRoads::scanner and reads
 * the outcome. The shared input device decides the road: "Scanner" writes the photo straight to
 * its path, "Camera" hands the picture to the crop editor and writes nothing yet. Device, script
 * and desk state must be in place before the call, because the tests read the results as soon as
 * it returns.
 */
#include <QtTest>

#include <optional>

#include "photo/PhotoRoads.h"
#include "photo/frmEditphoto.h"
#include "photo/frmImgScan.h"
#include "platform/capture/Scanner.h"
#include "store/SharedState.h"
#include "support/PhotoWorld.h"
#include "support/SaneTestDevice.h"

using Settings = QMap<QString, QString>;

namespace {

// The test device's page at 50 dpi: 80 x 100 mm.
const QSize PageAt50(157, 196);
const QByteArray OldPhoto = "old photo bytes";

}  // namespace

class TestImgScan : public QObject {
    Q_OBJECT
  private slots:
    // The camera road leaves an editor open. It is deleted after every test and data row so that
    // the checks for no editor start from a clean state.
    void cleanup() { delete frmEditphoto::instance(); }

    // The scanner's photo is written in the format the name's last three letters give, at the
    // size it was scanned, and shown on the desk.
    void scannerWritesByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpg") << "hong.jpg" << QByteArray("jpeg");
        QTest::newRow("bmp in lower case") << "hong.bmp" << QByteArray("bmp");
        // GIF is accepted on this road, whereas the crop editor refuses it.
        QTest::newRow("GIF") << "hong.GIF" << QByteArray("gif");
    }
    void scannerWritesByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        PhotoWorld world(name, "Scanner");
        // A plain white page makes the content predictable, so the picture can be checked in every
        // format, lossy JPEG included.
        SaneTestDevice device({{"test-picture", "Solid white"}});
        // No answer is scripted, so the script's standing choice is used; the checks below expect
        // that to give a scan at 50 dpi.
        ScanChoiceScript script;
        PhotoRoads::scanner(world.desk, world.photo);
        QCOMPARE(world.boxes.shown().size(), 0);
        QCOMPARE(world.files(), QStringList{name});
        QCOMPARE(PhotoWorld::formatOf(world.photo), format);
        // 80 mm at 50 dpi is 80 / 25.4 * 50 = 157.5 pixels and 100 mm is 196.9, both cut to whole
        // pixels. The photo keeps this size, with no scaling to the picture box.
        QCOMPARE(QImage(world.photo).size(), PageAt50);
        QCOMPARE(world.desk.picturesSet.size(), 1);
        QCOMPARE(world.desk.picture.size(), PageAt50);
        QVERIFY(allNear(world.desk.picture, Qt::white));
        QVERIFY(!frmEditphoto::instance());
    }

    // The desk that shows another person by the time the photo arrives keeps its box.
    void scannerDeskMovedOn() {
        PhotoWorld world("hong.jpg", "Scanner");
        SaneTestDevice device;
        ScanChoiceScript script;
        // The desk is moved on before the call, which has the same effect as a change during the
        // scan: when the photo arrives, its path no longer matches the desk's.
        world.desk.photoPath = world.inFolder("kim.jpg");
        PhotoRoads::scanner(world.desk, world.photo);
        QCOMPARE(world.files(), QStringList{"hong.jpg"});
        QCOMPARE(world.desk.picturesSet.size(), 0);
    }

    // The camera's picture still has to be cropped, so the editor gets it whole with the target
    // path, while the file and the desk's box wait for a save.
    void cameraOpensTheEditor() {
        PhotoWorld world("hong.jpg", "Camera");
        SaneTestDevice device({{"test-picture", "Solid white"}});
        ScanChoiceScript script;
        PhotoRoads::scanner(world.desk, world.photo);
        frmEditphoto* editor = frmEditphoto::instance();
        QVERIFY(editor);
        QCOMPARE(editor->picture().size(), PageAt50);
        QCOMPARE(editor->target().path, world.photo);
        QVERIFY(world.files().isEmpty());
        QCOMPARE(world.desk.picturesSet.size(), 0);
    }

    // Each road preselects its own last choice.
    void lastChoicePerRoad() {
        PhotoWorld world("hong.jpg", "Scanner");
        SaneTestDevice device;
        ScanChoiceScript script;
        // Differs from the next answer in device, colour and resolution, so the values preselected
        // on the second scan can only come from this one.
        script.answer(ScanChoice{"test:1", false, 75});
        PhotoRoads::scanner(world.desk, world.photo);
        script.answer(ScanChoice{"test:0", true, 50});
        PhotoRoads::scanner(world.desk, world.photo);
        // What the first scan preselected is left unchecked, as it depends on what was chosen
        // earlier.
        QCOMPARE(script.preselected.size(), 2);
        QCOMPARE(script.preselected[1].device, u"test:1"_qs);
        QCOMPARE(script.preselected[1].colour, false);
        QCOMPARE(script.preselected[1].resolution, 75);

        // Read before the camera scan, which overwrites it. Comparing with this value avoids
        // assuming a default, since an earlier test may already have used the camera road.
        const ScanChoice cameraBefore = frmImgScan::lastChoice(frmImgScan::Road::Camera);
        shared().InputDevice = "Camera";
        script.answer(ScanChoice{"test:1", true, 100});
        PhotoRoads::scanner(world.desk, world.photo);
        // The camera road offers its own earlier device, although the scanner road has been used
        // twice in between.
        QCOMPARE(script.preselected[2].device, cameraBefore.device);
        QCOMPARE(frmImgScan::lastChoice(frmImgScan::Road::Camera).resolution, 100);
        // The camera scan chose test:1, so test:0 here shows that it left the scanner's memory
        // alone.
        QCOMPARE(frmImgScan::lastChoice(frmImgScan::Road::Scanner).device, u"test:0"_qs);
    }

    // Only "Scanner" and "Camera", exactly, take a picture.
    void otherDevicesDoNothing_data() {
        // The comparison is case-sensitive, so the lower-case names count as unknown devices, just
        // like an empty one.
        QTest::addColumn<QString>("device");
        QTest::newRow("scanner in lower case") << "scanner";
        QTest::newRow("File") << "File";
        QTest::newRow("FileCut") << "FileCut";
        QTest::newRow("camera in lower case") << "camera";
        QTest::newRow("empty") << "";
    }
    void otherDevicesDoNothing() {
        QFETCH(QString, device);
        PhotoWorld world("hong.jpg", device);
        SaneTestDevice sane;
        ScanChoiceScript script;
        PhotoRoads::scanner(world.desk, world.photo);
        // Not even the choice dialog is offered: the road ends before any contact with the device,
        // and without a message.
        QVERIFY(script.offered.isEmpty());
        QVERIFY(world.boxes.shown().isEmpty());
        QVERIFY(world.files().isEmpty());
        QVERIFY(world.desk.picturesSet.isEmpty());
        QVERIFY(!frmEditphoto::instance());
    }

    // A cancelled choice, a cancelled or jammed device: the not-ready message, the old photo
    // as it was.
    void notReady_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("chosen");
        // "Default" forces no error on the device, so in this row the message can only come from
        // the cancelled choice.
        QTest::newRow("choice cancelled") << "Scanner"
                                          << "Default" << false;
        QTest::newRow("cancelled") << "Scanner"
                                   << "SANE_STATUS_CANCELLED" << true;
        QTest::newRow("jammed") << "Scanner"
                                << "SANE_STATUS_JAMMED" << true;
        QTest::newRow("camera jammed") << "Camera"
                                       << "SANE_STATUS_JAMMED" << true;
    }
    void notReady() {
        QFETCH(QString, device);
        QFETCH(QString, status);
        QFETCH(bool, chosen);
        PhotoWorld world("hong.jpg", device);
        PhotoWorld::writeBytes(world.photo, OldPhoto);
        // Makes the test device report the given status when the picture is read, that is, after
        // the choice has been made.
        SaneTestDevice sane({{"read-status-code", status}});
        ScanChoiceScript script;
        // An empty optional is a cancelled dialog; in the other rows the script's standing choice
        // lets the scan begin.
        if (!chosen)
            script.answer(std::nullopt);
        PhotoRoads::scanner(world.desk, world.photo);
        QCOMPARE(world.boxes.shown().size(), 1);
        QCOMPARE(world.boxes.shown()[0].text, Scanner::notReadyText());
        QCOMPARE(world.boxes.shown()[0].icon, MsgIcon::Critical);
        // The scan fails before anything is written, so the earlier photo must be intact to the
        // byte.
        QCOMPARE(PhotoWorld::bytesOf(world.photo), OldPhoto);
        QCOMPARE(world.files(), QStringList{"hong.jpg"});
        QVERIFY(world.desk.picturesSet.isEmpty());
        QVERIFY(!frmEditphoto::instance());
    }

    // Any other status: its number, a blank and SANE's description.
    void otherStatusShown() {
        PhotoWorld world("hong.jpg", "Scanner");
        // An I/O error has status number 9 in SANE, and the message is built from that number and
        // SANE's own text for it.
        SaneTestDevice sane({{"read-status-code", "SANE_STATUS_IO_ERROR"}});
        ScanChoiceScript script;
        PhotoRoads::scanner(world.desk, world.photo);
        QCOMPARE(world.boxes.texts(), QStringList{"9 Error during device I/O"});
        QVERIFY(world.files().isEmpty());
        QVERIFY(world.desk.picturesSet.isEmpty());
    }

    // A photo folder deleted since start-up is made again and gets the named format.
    void deletedFolderCreated_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("BMP") << "hong.BMP" << QByteArray("bmp");
        QTest::newRow("gif") << "hong.gif" << QByteArray("gif");
    }
    void deletedFolderCreated() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        PhotoWorld world(name, "Scanner");
        // The folder goes after PhotoWorld has set it up and before the scan. The result is
        // checked because a folder left in place would make the test pass without proving
        // anything.
        QVERIFY(QDir(world.folder).removeRecursively());
        SaneTestDevice sane;
        ScanChoiceScript script;
        PhotoRoads::scanner(world.desk, world.photo);
        QVERIFY(world.boxes.shown().isEmpty());
        QCOMPARE(PhotoWorld::formatOf(world.photo), format);
        QCOMPARE(world.desk.picturesSet.size(), 1);
    }

    // A name whose extension is none of BMP, JPG and GIF: a message, nothing written, the
    // box as it was.
    void unknownExtensionRefused() {
        // The last three letters are "peg", so the name matches no format even though .jpeg is a
        // common ending for JPEG files.
        PhotoWorld world("hong.jpeg", "Scanner");
        SaneTestDevice sane;
        ScanChoiceScript script;
        PhotoRoads::scanner(world.desk, world.photo);
        QCOMPARE(world.boxes.shown().size(), 1);
        // Only the leading number and blank are fixed; the whole text is printed if the check
        // fails.
        QVERIFY2(world.boxes.shown()[0].text.startsWith(u"321 "),
                 qPrintable(world.boxes.shown()[0].text));
        QVERIFY(world.files().isEmpty());
        QVERIFY(world.desk.picturesSet.isEmpty());
    }
};

QTEST_MAIN(TestImgScan)
#include "tst_imgscan.moc"

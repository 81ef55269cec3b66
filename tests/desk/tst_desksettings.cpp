/*
 * Opens the desk over differing states of the settings and name files and checks three results:
 * the values copied into DeskCopies and SharedState, the messages shown, and the size of the photo
 * area. The main test is driven by a table whose first column names a variant; the test turns that
 * name into changes on disk before open(), since the files are read while the desk opens. Opening
 * goes through copying, making the photo folder and sizing the photo in that order, and the folder
 * tests at the end rely on it. PhotoArea::forRatio() is also checked directly with worked numbers.
 */
#include <QtTest>

#include <QFrame>

#include "desk/FrmInput.h"
#include "desk/PhotoView.h"
#include "platform/Twips.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

namespace {

// Where each field of ISSUESETTING.cfg starts.
enum Offset { PicRateAt = 105, PicNameAt = 109, PicTypeAt = 129 };

// Overwrites as many bytes as it is given, so the fields behind them keep their offsets: four
// bytes at 109 change 109 to 112 only. The record must already reach that far, or it would grow.
QByteArray patched(QByteArray record, int offset, const QByteArray& bytes) {
    record.replace(offset, bytes.size(), bytes);
    return record;
}

// The starting point that the variants change in one respect each. ImagePath is left out because
// it depends on the DeskWorld and has to be set by the test.
VirSet complete() {
    VirSet v;
    v.InputDevice = QStringLiteral("Scanner");
    v.OutputDevice = QStringLiteral("CardPrinter1");
    v.PrinterDevice = QStringLiteral("ListPrinter");
    v.IssueCnt = QStringLiteral("1");
    v.Price = QStringLiteral("500");
    v.PicUse = QStringLiteral("Y");
    v.PicRate = QStringLiteral("1.25");
    v.PicName = QStringLiteral("학번");
    v.PicType = QStringLiteral("JPG");
    v.CRPaper = QStringLiteral("12");
    v.PPFlag = QStringLiteral("Y");
    return v;
}

}  // namespace

// Both rectangles are in twips. The frame is placed within its surroundings, while the photo is
// placed within the frame and so starts at 0, 0.
struct Area {
    QRectF frame;
    QRectF photo;
};
Q_DECLARE_METATYPE(Area)

class TestDeskSettings : public QObject {
    Q_OBJECT
  private slots:
    void settingsCopied_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("picName");
        QTest::addColumn<QString>("picType");
        QTest::addColumn<Area>("area");
        // The sizes the area keeps when no ratio is applied, be it missing, unusable or never
        // read.
        const Area designed{{120, 120, 2655, 3375}, {0, 0, 2655, 3285}};
        // The photo keeps its width of 2655 and gets the height 1.25 * 2655 = 3318.75. The sums
        // are done in float because the code under test does the same, and a double would differ
        // in the last digits.
        const float high = 1.25f * 2655;
        const float narrow = 3385 / 1.33f;
        QTest::newRow("complete") << "complete" << QStringList() << u"학번"_qs << "JPG"
                                  << Area{{120, 120, 2655, high}, {0, 0, 2655, high}};
        QTest::newRow("no settings file")
            << "no settings" << QStringList{u"환경설정 화일을 찾을 수 없습니다."_qs} << ""
            << "" << designed;
        // The missing name file costs one message only; the settings file is still read and
        // applied.
        QTest::newRow("no name file")
            << "no name" << QStringList{u"사용자명 화일을 찾을 수 없습니다."_qs} << u"학번"_qs
            << "JPG" << Area{{120, 120, 2655, high}, {0, 0, 2655, high}};
        QTest::newRow("NULs") << "NULs" << QStringList() << "AB"
                              << "" << Area{{120, 120, 2655, high}, {0, 0, 2655, high}};
        QTest::newRow("20-character rule")
            << "long rule" << QStringList() << "ABCDEFGHIJKLMNOPQRST"
            << "JPG" << Area{{120, 120, 2655, high}, {0, 0, 2655, high}};
        // At full width the height would be 1.33 * 2655, about 3531, which is too tall. The height
        // is therefore held at 3385, the width shrinks to about 2545, and the frame moves right by
        // half of what was lost.
        QTest::newRow("ratio 1.33")
            << "1.33" << QStringList() << u"학번"_qs << "JPG"
            << Area{{(2655 - narrow) / 2 + 120, 120, narrow, 3375}, {0, 0, narrow, 3385}};
        // Zero is taken as a number and gives an area without height, whereas an empty ratio
        // leaves the designed size, and neither gives a message.
        QTest::newRow("ratio 0") << "0" << QStringList() << u"학번"_qs << "JPG"
                                 << Area{{120, 120, 2655, 0}, {0, 0, 2655, 0}};
        QTest::newRow("ratio abc") << "abc" << QStringList{u"13      Type mismatch: abc"_qs}
                                   << u"학번"_qs << "JPG" << designed;
        QTest::newRow("no ratio") << "" << QStringList() << u"학번"_qs << "JPG" << designed;
        QTest::newRow("negative ratio")
            << "-1" << QStringList{u"380      Invalid property value: photo ratio -1"_qs}
            << u"학번"_qs << "JPG" << designed;
        // The message list is empty here because the test checks this variant's message
        // separately.
        QTest::newRow("settings file unreadable") << "unreadable" << QStringList() << ""
                                                  << "" << designed;
    }
    void settingsCopied() {
        QFETCH(QString, row);
        QFETCH(QStringList, messages);
        QFETCH(QString, picName);
        QFETCH(QString, picType);
        QFETCH(Area, area);
        DeskWorld world;
        world.settings = complete();
        world.settings.ImagePath = world.photoFolder();
        // For these variants the row name is itself the ratio text, with the empty name standing
        // for no ratio.
        if (row == u"1.33" || row == u"0" || row == u"abc" || row == u"-1" || row.isEmpty())
            world.settings.PicRate = row;
        if (row == u"long rule")
            world.settings.PicName = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        world.writeSettings();
        if (row == u"NULs") {
            // The rule with NULs between its letters, the type nothing but NULs.
            QByteArray bytes = world.settings.encode();
            // The length 4 is needed, since a QByteArray made from the plain literal would end at
            // the first NUL. The field must read back as AB, with the NULs dropped.
            bytes = patched(bytes, PicNameAt, QByteArray("A\0\0B", 4));
            bytes = patched(bytes, PicTypeAt, QByteArray(10, '\0'));
            world.env.writeFile(QString::fromLatin1(VirSet::FileName), bytes);
        }
        if (row == u"no settings" || row == u"unreadable")
            QVERIFY(QFile::remove(SettingsFiles::path(VirSet::FileName)));
        // A folder under the file's name exists but cannot be read as a file, which gives an error
        // other than "not found". The real file has to be removed first to free the name.
        if (row == u"unreadable")
            QVERIFY(QDir().mkdir(SettingsFiles::path(VirSet::FileName)));
        if (row == u"no name")
            QVERIFY(QFile::remove(SettingsFiles::path(UnivInfo::FileName)));
        // Set before the desk opens, so that the later check can tell whether opening overwrites
        // it with the PPFlag value Y.
        shared().IssueKind = QStringLiteral("P");

        FrmInput* desk = world.open();
        QVERIFY(desk);
        if (row == u"unreadable") {
            // The error's number and the file; the description is the system's.
            QCOMPARE(world.boxes.shown().size(), 1);
            QVERIFY(world.boxes.texts().at(0).startsWith(u"75      "_qs));
            QVERIFY(world.boxes.texts().at(0).contains(u"ISSUESETTING.cfg"_qs));
        } else {
            QCOMPARE(world.boxes.texts(), messages);
        }
        for (const ShownBox& box : world.boxes.shown()) {
            const bool missingFile = box.text.contains(u"찾을 수 없습니다"_qs);
            // A missing file is reported with the critical icon, other errors with none.
            QCOMPARE(box.icon, missingFile ? MsgIcon::Critical : MsgIcon::None);
            QVERIFY(box.title.isEmpty());
        }

        const DeskCopies& copies = desk->deskCopies();
        const SharedState& s = shared();
        const bool read = row != u"no settings" && row != u"unreadable";
        QCOMPARE(copies.DeskPicName, picName);
        QCOMPARE(copies.DeskPicType, picType);
        QCOMPARE(copies.DeskPrinter, read ? u"CardPrinter1"_qs : QString());
        QCOMPARE(copies.DeskPrice, read ? u"500"_qs : QString());
        QCOMPARE(copies.DeskPicUse, read ? u"Y"_qs : QString());
        QCOMPARE(copies.DeskIssueCnt, read ? u"1"_qs : QString());
        QCOMPARE(s.OutputDevice, copies.DeskPrinter);
        QCOMPARE(s.InputDevice, read ? u"Scanner"_qs : QString());
        QCOMPARE(s.CRPaper, read ? u"12"_qs : QString());
        QCOMPARE(s.ImagePath, read ? world.photoFolder() : QString());
        QCOMPARE(s.PicRate, copies.PicRate);
        QCOMPARE(s.IssueKind, u"P"_qs);  // the print path flag is not the desk's
        // Opening makes the photo folder, but only when the settings that name it could be read.
        QCOMPARE(QFileInfo(world.photoFolder()).isDir(), read);
        // The shared ratio is the text as it stood in the file, even when it is abc or -1 and
        // could not be used.
        QCOMPARE(s.PicRate, read ? world.settings.PicRate : QString());

        QCOMPARE(desk->photoArea().frame, area.frame);
        QCOMPARE(desk->photoArea().photo, area.photo);
        // On screen in whole pixels, parts of a pixel dropped.
        auto px = [](double twips) { return Twips::toPixels(twips); };
        // Position and size are converted separately, each dropping its own fraction, so the
        // expected right edge must not be worked out from the twips of the right side.
        QCOMPARE(desk->SSpBackground->geometry(),
                 QRect(px(area.frame.left()), px(area.frame.top()), px(area.frame.width()),
                       px(area.frame.height())));
        QCOMPARE(desk->Imgview->size(), QSize(px(area.photo.width()), px(area.photo.height())));
    }

    // The worked values, in single precision as the photo box keeps them.
    void workedRatios() {
        // 1.25 * 2655 is exactly 3318.75 even in single precision, so it can be compared directly.
        const PhotoArea wide = PhotoArea::forRatio(1.25f);
        QCOMPARE(wide.photo.height(), 3318.75);
        const PhotoArea tall = PhotoArea::forRatio(1.33f);
        // 3385 / 1.33 is about 2545.11, and the left edge is 120 + (2655 - 2545.11) / 2, about
        // 174.94. Both are rounded figures, hence the tolerance.
        QVERIFY(qAbs(tall.photo.width() - 2545.11) < 0.01);
        QVERIFY(qAbs(tall.frame.left() - 174.94) < 0.01);
        QCOMPARE(tall.frame.height(), 3375.0);
    }

    void photoFolderWithoutParent() {
        DeskWorld world;
        world.settings = complete();
        // The folder's parent does not exist either. Only the last level is ever made, so this
        // must fail with a message and leave nothing behind.
        const QString folder = world.env.root() + u"/missing/photos"_qs;
        world.settings.ImagePath = folder;
        world.writeSettings();
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QCOMPARE(world.boxes.texts(), QStringList{u"76      Path not found: "_qs + folder});
        QVERIFY(!QFileInfo::exists(folder));
        // The sizing after the failed step is skipped; the copies are in place.
        QCOMPARE(desk->photoArea().photo, QRectF(0, 0, 2655, 3285));
        QCOMPARE(desk->deskCopies().DeskPrice, u"500"_qs);
        QCOMPARE(shared().ImagePath, folder);
    }

    // A file where the photo folder would be counts as present: nothing is made or said.
    void photoFolderNameTakenByAFile() {
        DeskWorld world;
        world.settings = complete();
        world.settings.ImagePath = world.env.root() + u"/photos-file"_qs;
        world.writeSettings();
        // The file has to exist before open(), which is when the desk looks for the folder.
        QFile file(world.settings.ImagePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(world.open());
        QVERIFY(world.boxes.shown().isEmpty());
        QVERIFY(QFileInfo(world.settings.ImagePath).isFile());
    }
};

QTEST_MAIN(TestDeskSettings)
#include "tst_desksettings.moc"

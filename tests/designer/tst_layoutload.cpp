/*
 * Checks how layout files become designer objects through the two loaders, what each loader
 * reports, and that saving the result gives back the same bytes. load() writes the lines as a
 * CP949 file, puts its path into the shared state and runs one loader on a recording host. The
 * tests then read the host's slots, the shared layout and the message boxes caught by a BoxScript.
 * Many cases run for both loaders, since these should build alike but differ in what they tell and
 * in how strictly they take names.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include "cardform/CardFormWriter.h"
#include "designer/DesignerLoads.h"
#include "designer/DesignerSlots.h"
#include "designer/LayoutLoader.h"
#include "platform/Codepage.h"
#include "platform/Imaging.h"
#include "store/SharedState.h"
#include "support/AddressSpaceCap.h"
#include "support/BoxRows.h"
#include "support/DesignerMessages.h"
#include "support/FileOpens.h"
#include "support/PdfPages.h"
#include "support/RecordingDesignerHost.h"
#include "support/TestEnv.h"

namespace {

// Designer goes through Design_Load and Edit through EditFile_Load. Each reads its path from its
// own field of the shared state.
enum class Loader { Designer, Edit };

// The last line ends with CR LF too, so comparisons with a saved file also cover its final line
// end. Encoding matters for lengths: the two Korean letters of a direction take four bytes.
QByteArray fileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Cp949::encode(line) + "\r\n";
    return bytes;
}

}  // namespace

class TestLayoutLoad : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<TestEnv> env_;
    // Catches the message boxes shown during a test. Tests that loop over the loaders create a
    // further BoxScript inside the loop, so that each pass sees only its own boxes.
    std::unique_ptr<BoxScript> boxes_;

    QString cards() const { return env_->programFolder() + "/Cards"; }
    // A small red picture file below the test's folder.
    QString writePicture(const QString& relative) const {
        // QImage::save() creates no folders, so the parent folders are made first. PNG keeps the
        // colour exact, which lets tests compare pixels with Qt::red without a tolerance.
        const QString path = env_->root() + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(path, "PNG");
        return path;
    }
    void writeSample() const {
        QImage sample(10, 11, QImage::Format_RGB32);
        sample.fill(Qt::blue);
        sample.save(env_->programFolder() + "/sample.jpg", "JPG");
    }
    // Writes the lines as a layout file and loads it with one of the two loaders.
    void load(RecordingDesignerHost& host, Loader loader, const QStringList& lines,
              const QString& name = "card.cdf") {
        env_->writeFile("Cards/" + name, fileBytes(lines));
        if (loader == Loader::Designer) {
            // The blanks around the path are deliberate: a loader has to trim them or it will not
            // find the file.
            shared().DesignFilePath = " " + cards() + "/" + name + " ";
            DesignerLoads::Design_Load(host);
        } else {
            shared().CardFormPath = " " + cards() + "/" + name + " ";
            DesignerLoads::EditFile_Load(host);
        }
    }

  private slots:
    // The environment has to exist before cards() is called, because the folder is derived from
    // it.
    void init() {
        env_ = std::make_unique<TestEnv>();
        boxes_ = std::make_unique<BoxScript>();
        QVERIFY(QDir().mkpath(cards()));
    }
    void cleanup() {
        // Taken down in the reverse order of init().
        boxes_.reset();
        env_.reset();
    }

    // The loader travels as an int and is cast back in the test. Two other data functions call
    // this one, so a row added here runs in their tests as well.
    void objectsLandInTheirSlots_data() {
        QTest::addColumn<int>("loader");
        QTest::newRow("designer") << int(Loader::Designer);
        QTest::newRow("open dialog") << int(Loader::Edit);
    }
    void objectsLandInTheirSlots() {
        QFETCH(int, loader);
        writeSample();
        const QString logo = writePicture("pics/logo.png");
        RecordingDesignerHost host;
        // Names count from one and slots from zero: IMAGE10 lands in ImgDT[9] and LABEL4 in
        // Label[3]. IMAGE11 and LABEL31 are one past the last slot, which makes them the two lines
        // that cannot be built.
        load(host, Loader(loader),
             {u"2#세로#Y#DATA3#"_qs, "BACKGROUND#BACKGROUND#" + logo,
              "IMAGE#IMAGE10#10#20#300#400#" + logo, "IMAGE#IMAGE11#1#1#1#1#" + logo,
              u"STATIC#LABEL1#1#0#0#1200#200#굴림체#12.5#1#255#16777215#고정문자 1"_qs,
              u"VARIABLE#LABEL4#성명#2#100#200#2000#300#NanumGothic#9#2#0#-2147483643#이름"_qs,
              "STATIC#LABEL31#0#0#0#1#1#F#30#0#0#0#T",
              "BARCODE#5#100#2000#2700#435#2#DATA1#DATA1#K#255#ABC#2700##1",
              "PHOTO#PHOTO#3600#200#1000#1100"});

        const DesignerSlots& s = host.designerSlots();
        // The 2 at the start of the head line means two sides, so the menu item for the back side
        // is shown.
        QCOMPARE(host.backSideItemVisible, std::optional<bool>(true));
        // The head line asks for portrait, which turns the landscape canvas of 4880 x 3065 round.
        QCOMPARE(s.canvas.width, 3065.f);
        QCOMPARE(s.canvas.height, 4880.f);
        QCOMPARE(s.canvas.background.path, logo);
        QCOMPARE(s.canvas.image.size(), QSize(8, 6));

        QVERIFY(s.ImgDT[9].visible && s.ImgDT[9].enabled);
        QCOMPARE(s.ImgDT[9].picture.box.width, 300.f);
        QCOMPARE(s.ImgDT[9].picture.path, logo);
        QCOMPARE(s.ImgDT[9].image.pixelColor(0, 0), QColor(Qt::red));
        for (int i = 0; i < 9; ++i)
            QVERIFY(!s.ImgDT[i].visible);

        const TextSlot& fixed = s.Label[0];
        QVERIFY(fixed.visible && fixed.enabled && !fixed.border);
        QCOMPARE(fixed.text.caption, u"고정문자 1"_qs);
        QCOMPARE(fixed.text.field, QString());
        QCOMPARE(fixed.text.align, 1);
        QCOMPARE(fixed.text.fontSize, 12.5f);
        // The field after the font size holds the style. Its 1 gives bold here, and the 2 of
        // LABEL4 gives italic.
        QVERIFY(fixed.text.bold && !fixed.text.italic);
        QCOMPARE(fixed.text.foreColor, 255);
        QVERIFY(fixed.transparent);  // white back colour: no background
        const TextSlot& bound = s.Label[3];
        QCOMPARE(bound.text.field, u"성명"_qs);
        QCOMPARE(bound.text.box.left, 100.f);
        // The back colour -2147483643 is 0x80000005, the system's window background. It is not the
        // literal white 16777215, so this label keeps its background.
        QVERIFY(!bound.transparent);
        QVERIFY(!bound.text.bold && bound.text.italic);
        QCOMPARE(bound.text.fontSize, 9.f);
        // "LABEL31" builds nothing.
        QCOMPARE(std::count_if(s.Label.begin(), s.Label.end(),
                               [](const TextSlot& label) { return label.visible; }),
                 2);
        for (int i : {1, 2, 4, 29})
            QVERIFY(!s.Label[i].visible);

        QVERIFY(s.Barcod1.visible && s.Barcod1.enabled);
        QCOMPARE(s.Barcod1.barcode.symbology, 5);
        QCOMPARE(s.Barcod1.barcode.sample, QString("ABC"));
        QCOMPARE(s.Barcod1.barcode.direction, 1.0);
        // In "ABC#2700##1" the fields are sample, printed width, printed height and direction. The
        // empty height stays an empty text rather than becoming 0, so a save can write it back as
        // it was.
        QCOMPARE(s.Barcod1.barcode.printedWidth, QString("2700"));
        QCOMPARE(s.Barcod1.barcode.printedHeight, QString());
        // The barcode's formula goes into the shared layout and not into the slot.
        QCOMPARE(shared().layout.BarFormula, QString("DATA1"));

        QVERIFY(s.Photo.visible);
        QCOMPARE(s.Photo.box.left, 3600.f);
        QCOMPARE(s.Photo.image.size(), QSize(10, 11));
        // The host is told once for the whole load, not once for each of the nine lines.
        QCOMPARE(host.changes, 1);
        QVERIFY(host.jumCalls.isEmpty());  // nothing is selected

        // Only the open dialog's loader tells about the slot numbers out of range, once.
        const QStringList expectedBoxes =
            loader == int(Loader::Edit) ? QStringList{DesignerMessages::unbuilt(
                                              2, {u"4행: 9 Subscript out of range: IMAGE11"_qs,
                                                  u"7행: 9 Subscript out of range: LABEL31"_qs})}
                                        : QStringList{};
        QCOMPARE(boxes_->texts(), expectedBoxes);
    }

    void headLineSizesTheCanvas_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("backSide");  // "shown", "hidden", "-" (not touched)
        QTest::addColumn<QSizeF>("canvas");
        QTest::newRow("one-sided landscape") << u"1#가로#N##"_qs << "hidden" << QSizeF(4880, 3065);
        QTest::newRow("two-sided portrait") << u"2#세로#N##"_qs << "shown" << QSizeF(3065, 4880);
        // Without a direction the canvas keeps its starting size of 4815 x 3060, which differs
        // from the 4880 x 3065 of an explicit landscape.
        QTest::newRow("empty direction") << "1##N##"
                                         << "hidden" << QSizeF(4815, 3060);
        QTest::newRow("sides only") << "2#"
                                    << "shown" << QSizeF(4815, 3060);
        // A side count of 3 makes the loader pass over the whole head line. The landscape
        // direction in it has no effect either, and the back side item is left alone.
        QTest::newRow("head line not taken") << u"3#가로#N##"_qs << "-" << QSizeF(4815, 3060);
    }
    void headLineSizesTheCanvas() {
        QFETCH(QString, head);
        QFETCH(QString, backSide);
        QFETCH(QSizeF, canvas);
        // Each loader gets a new host. With a shared one, the second load could pass on values
        // that the first had left behind.
        for (const Loader loader : {Loader::Designer, Loader::Edit}) {
            RecordingDesignerHost host;
            load(host, loader, {head, "BACKGROUND#BACKGROUND#"});
            // The optional tells three cases apart: no value means that the loader never touched
            // the item, which is not the same as hiding it.
            const QString seen = !host.backSideItemVisible   ? "-"
                                 : *host.backSideItemVisible ? "shown"
                                                             : "hidden";
            QCOMPARE(seen, backSide);
            QCOMPARE(QSizeF(host.designerSlots().canvas.width, host.designerSlots().canvas.height),
                     canvas);
        }
    }

    // Both loaders read a file back so that an immediate save writes the same bytes.
    void loadThenSaveGivesTheSameBytes_data() { objectsLandInTheirSlots_data(); }
    void loadThenSaveGivesTheSameBytes() {
        QFETCH(int, loader);
        writeSample();
        // Korean folder and file names check that a path survives the CP949 encoding in both
        // directions.
        const QString logo = writePicture(u"그림/로고.png"_qs);
        // These lines hold forms that are easily lost on the way: ".5" without a leading zero, the
        // fraction in 850.5, a caption with two leading blanks, empty barcode fields and the
        // combined style 3.
        const QStringList lines{
            u"2#가로#Y#DATA3#"_qs,
            "BACKGROUND#BACKGROUND#",
            "IMAGE#IMAGE3#100#100#1000#1100#" + logo,
            u"STATIC#LABEL1#0#0#0#1200#200#굴림체#10#0#-2147483640#-2147483643#  고정문자 1"_qs,
            u"VARIABLE#LABEL4#성명#2#850.5#.5#2000#300#NanumGothic#10.5#3#255#16777215#홍길동"_qs,
            u"BARCODE#3#100#2000#2700#435#2#학번#학번+차수##-2147483643#1234567890###0"_qs,
            "PHOTO#PHOTO#3600#200#1000#1100"};
        RecordingDesignerHost host;
        load(host, Loader(loader), lines);
        QVERIFY(boxes_->shown().isEmpty());

        const QString again = cards() + "/again.cdf";
        AppError error;
        // The head line's values live in the shared layout and not in the slots, so side() has to
        // be given the same layout that the load has just filled.
        QVERIFY2(CardFormWriter::save(again, host.designerSlots().side(shared().layout), &error),
                 qPrintable(error.description));
        QCOMPARE(env_->readFile("Cards/again.cdf"), fileBytes(lines));
    }

    // A picture whose file or folder is gone, and the photo without sample.jpg, stay on the
    // side with a stand-in picture and are saved again with their places and paths.
    void missingPicturesSurviveASave_data() { objectsLandInTheirSlots_data(); }
    void missingPicturesSurviveASave() {
        QFETCH(int, loader);
        // The two paths fail differently: the folder "gone" is never created, while missing.png
        // would lie in a folder that exists. writeSample() is not called either, so the photo has
        // no file.
        const QString goneFolder = env_->root() + "/gone/logo.png";
        const QString goneFile = env_->root() + "/missing.png";
        const QStringList lines{u"1#가로#N##"_qs,
                                "BACKGROUND#BACKGROUND#",
                                "IMAGE#IMAGE1#100#100#1000#1100#" + goneFolder,
                                "IMAGE#IMAGE2#200#100#1000#1100#" + goneFile,
                                "STATIC#LABEL1#0#0#0#1200#200#F#10#0#-2147483640#-2147483643#T",
                                "PHOTO#PHOTO#3600#200#1000#1100"};
        RecordingDesignerHost host;
        load(host, Loader(loader), lines);

        const QImage standIn = Imaging::missingPicture();
        QVERIFY(host.designerSlots().ImgDT[0].visible);
        QCOMPARE(host.designerSlots().ImgDT[0].image, standIn);
        QCOMPARE(host.designerSlots().ImgDT[1].picture.path, goneFile);
        QCOMPARE(host.designerSlots().Photo.image, standIn);
        QVERIFY(host.designerSlots().Label[0].visible);  // built after the missing pictures

        const QString again = cards() + "/again.cdf";
        QVERIFY(CardFormWriter::save(again, host.designerSlots().side(shared().layout)));
        QCOMPARE(env_->readFile("Cards/again.cdf"), fileBytes(lines));

        // The open dialog tells about the files that are missing from an existing folder, in
        // one message.
        if (loader == int(Loader::Edit)) {
            QCOMPARE(boxes_->shown().size(), 1);
            const QStringList told = boxes_->texts()[0].split(u'\n');
            QCOMPARE(told.size(), 3);
            QCOMPARE(told[0], DesignerMessages::unbuilt(2, {}).trimmed());
            QVERIFY(told[1].startsWith(u"4행: 53 "_qs));
            QVERIFY(told[1].contains(goneFile));
            QVERIFY(told[2].startsWith(u"6행: 53 "_qs));
            QVERIFY(told[2].contains("sample.jpg"));
        } else {
            QVERIFY(boxes_->shown().isEmpty());
        }
    }

    // A box that cannot be drawn keeps its object off the designer and is told by the open
    // dialog; the other objects are built and the canvas paints them, within a bounded memory.
    void boxesThatCannotBeDrawn_data() { BoxRows::addRows(); }
    void boxesThatCannotBeDrawn() {
        QFETCH(QString, line);
        QFETCH(QString, object);
        QFETCH(float, preset);
        QFETCH(bool, built);
        writeSample();
        const QString red = writePicture("pics/red.png");
        for (const Loader loader : {Loader::Designer, Loader::Edit}) {
            BoxScript boxes;
            RecordingDesignerHost host;
            DesignerSlots& s = host.designerSlots();
            // The preset has to be in place before load(), because a load starts from the values
            // that are already there.
            BoxRows::applyPreset(preset, shared().object, s.Barcod1.barcode);
            // Declared outside the inner block so that the image outlives the memory cap and can
            // be examined after the cap is lifted.
            QImage canvas;
            {
                // 128 << 20 bytes are 128 MiB. Loading and painting both run under the cap, so a
                // box that led to a huge image would fail here rather than use up the machine's
                // memory.
                const AddressSpaceCap cap(128 << 20);
                QVERIFY(cap.active());
                load(host, loader, BoxRows::layout(line, red));
                canvas = host.canvasImage();
            }
            // The row's own object uses slot 1 for pictures and texts. Slot 0 holds the layout's
            // ordinary picture and label, which have to be built whatever happens to the row.
            const QMap<QString, bool> shown{{"IMAGE2", s.ImgDT[1].visible},
                                            {"LABEL2", s.Label[1].visible},
                                            {"PHOTO", s.Photo.visible},
                                            {"BARCODE", s.Barcod1.visible}};
            QCOMPARE(shown.value(object), built);
            QVERIFY(s.ImgDT[0].visible && s.Label[0].visible);

            const QStringList expected =
                built || loader == Loader::Designer
                    ? QStringList{}
                    : QStringList{u"레이아웃 파일의 개체 1개를 만들지 못했습니다."_qs,
                                  u"2행: 380 Invalid property value: box "_qs};
            // Taking element 0 of an empty list would stop the test program, so the case without a
            // box is handled first.
            const QStringList told =
                boxes.texts().isEmpty() ? QStringList{} : boxes.texts()[0].split(u'\n');
            QCOMPARE(boxes.texts().size(), expected.isEmpty() ? 0 : 1);
            QCOMPARE(told.size(), expected.size());
            for (int i = 0; i < expected.size(); ++i)
                QVERIFY2(told[i].startsWith(expected[i]), qPrintable(told[i]));

            // Painted: the picture shows in its box (the row's own picture, when built, lies
            // elsewhere or covers the whole canvas).
            QVERIFY(!canvas.isNull());
            if (object != "IMAGE2" || !built) {
                // The smallest rectangle around all red pixels has to match the picture's box
                // converted at 96 dpi. One pixel of difference is allowed for rounding.
                const QRect picture = PdfPages::boundsOf(canvas, Qt::red);
                const QRect expectedPicture =
                    PdfPages::pixelsOf({BoxRows::PictureLeft, BoxRows::PictureTop,
                                        BoxRows::PictureWidth, BoxRows::PictureHeight},
                                       96);
                QVERIFY2(PdfPages::near(picture, expectedPicture, 1),
                         qPrintable(PdfPages::describe(picture)));
            }
        }
    }

    // However many lines the open dialog cannot build, it tells them in one message; the
    // designer's own loader keeps them quiet.
    void manyUnbuildableLinesGiveOneMessage() {
        QStringList lines{u"1#가로#N##"_qs};
        for (int i = 0; i < 10000; ++i)
            lines << (i % 2 ? "STATIC#LABEL31#0#0#0#1200#200#F#10#0#0#0#T"
                            : "BARCODE#3#0#0#30000000#5#0#F#F##16777215#123###0");
        RecordingDesignerHost edit;
        load(edit, Loader::Edit, lines);
        QCOMPARE(boxes_->shown().size(), 1);
        const QStringList told = boxes_->texts()[0].split(u'\n');
        // Seven lines are one summary, five details and one line for the rest: 10000 - 5 = 9995.
        QCOMPARE(told.size(), 7);
        QCOMPARE(told[0], u"레이아웃 파일의 개체 10000개를 만들지 못했습니다."_qs);
        QVERIFY2(told[1].startsWith(u"2행: 380 "_qs), qPrintable(told[1]));
        QCOMPARE(told[2], u"3행: 9 Subscript out of range: LABEL31"_qs);
        QCOMPARE(told[6], u"… 외 9995개"_qs);
        QVERIFY(!edit.designerSlots().Barcod1.visible);

        BoxScript quiet;
        RecordingDesignerHost designer;
        load(designer, Loader::Designer, lines);
        QVERIFY(quiet.shown().isEmpty());
        // The loader is used directly here because its count of unbuilt lines is wanted. It reads
        // the card.cdf that load() has just written and shows that the lines are counted even
        // though nobody is told.
        DesignerSlots objects;
        LayoutLoader loader(LayoutLoader::Kind::Designer, objects, shared());
        QVERIFY(loader.load(cards() + "/card.cdf"));
        QCOMPARE(loader.unbuilt().count(), 10000);
        QVERIFY(quiet.shown().isEmpty());
    }

    // A picture named by many lines is decoded once per load: its file is opened as often as
    // for a single line.
    void onePictureDecodedOncePerLoad() {
        const QString red = writePicture("pics/red.png");
        // Watching has to begin before the first load, or its opens would be missing from the
        // count.
        FileOpens opens(red);
        QVERIFY(opens.watching());
        RecordingDesignerHost host;
        load(host, Loader::Edit, {u"1#가로#N##"_qs, "IMAGE#IMAGE1#0#0#100#100#" + red}, "one.cdf");
        // Decoding one picture may open its file more than once, so the number is measured here
        // and not assumed to be 1.
        const int once = opens.count();
        QVERIFY(once >= 1);

        QStringList lines{u"1#가로#N##"_qs, "BACKGROUND#BACKGROUND#" + red};
        // i % 10 + 1 runs through IMAGE1 to IMAGE10, so each slot is named 1000 times. With the
        // background, the file is named 10001 times.
        for (int i = 0; i < 10000; ++i)
            lines << QStringLiteral("IMAGE#IMAGE%1#0#0#100#100#").arg(i % 10 + 1) + red;
        load(host, Loader::Edit, lines, "many.cdf");
        // The second load may add only as many opens as the first one did. It still has to open
        // the file again, as the decoded picture is kept for one load only.
        QCOMPARE(opens.count() - once, once);
        for (const PictureSlot& slot : host.designerSlots().ImgDT)
            QCOMPARE(slot.image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(host.designerSlots().canvas.image.pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(boxes_->shown().isEmpty());
    }

    // A colour that is no number keeps the text shown, with the colour the slot had.
    void colourThatIsNoNumber() {
        RecordingDesignerHost host;
        // "red" and "white" stand where the colour numbers belong. The caption comes after them,
        // so reading it proves that the line was not given up at the bad fields.
        load(host, Loader::Designer,
             {u"1#가로#N##"_qs, "STATIC#LABEL2#0#0#0#1200#200#F#10#0#red#white#T"});
        const TextSlot& label = host.designerSlots().Label[1];
        QVERIFY(label.visible);
        QCOMPARE(label.text.caption, QString("T"));
        QCOMPARE(label.text.foreColor, OleColor::WindowText);
        QCOMPARE(label.text.backColor, OleColor::WindowBackground);
        const auto side = host.designerSlots().side(shared().layout);
        // The label is also part of the side to be saved, not just visible in the designer.
        QVERIFY(side.texts[1]);
        QVERIFY(boxes_->shown().isEmpty());
    }

    // Names as written by hand: the designer's own loader takes upper case only.
    void nameTests() {
        // Three departures from the exact form: lower case, a blank before the name, and mixed
        // case. The open dialog's loader accepts all three.
        const QStringList lines{u"1#가로#N##"_qs, "STATIC#label1#0#0#0#1#1#F#10#0#0#0#a",
                                "STATIC# LABEL2#0#0#0#1#1#F#10#0#0#0#b", "PHOTO#Photo#1#1#1#1"};
        RecordingDesignerHost exact;
        load(exact, Loader::Designer, lines);
        QVERIFY(!exact.designerSlots().Label[0].visible);
        QVERIFY(!exact.designerSlots().Label[1].visible);
        QVERIFY(!exact.designerSlots().Photo.visible);
        RecordingDesignerHost lenient;
        load(lenient, Loader::Edit, lines);
        QVERIFY(lenient.designerSlots().Label[0].visible);
        QVERIFY(lenient.designerSlots().Label[1].visible);
        QVERIFY(lenient.designerSlots().Photo.visible);
    }

    // Loading sets what the file names and leaves the rest; a short barcode line keeps the
    // barcode's direction.
    void loadingDoesNotClear() {
        RecordingDesignerHost host;
        // Label[5] is named nowhere in the file, so its text has to be the same after the load.
        host.designerSlots().Label[5].visible = true;
        host.designerSlots().Label[5].text.caption = "old";
        host.designerSlots().canvas.image = QImage(2, 2, QImage::Format_RGB32);
        host.designerSlots().canvas.background.path = "/old.png";
        host.designerSlots().Barcod1.barcode.direction = 2;
        host.designerSlots().Barcod1.barcode.printedHeight = "435";
        // The barcode line ends one field before the direction. Its width of 900 is taken, while
        // the height keeps 435 although the field for it is there and empty, and the direction
        // keeps 2.
        load(host, Loader::Designer,
             {u"1#가로#N##"_qs, "BACKGROUND#BACKGROUND#",
              "BARCODE#3#0#0#100#100#1#F#F#S#255#NEW#900#"});
        QCOMPARE(host.designerSlots().Label[5].text.caption, QString("old"));
        QCOMPARE(host.designerSlots().canvas.background.path, QString());
        QVERIFY(!host.designerSlots().canvas.image.isNull());  // an empty path drops no picture
        QCOMPARE(host.designerSlots().Barcod1.barcode.sample, QString("NEW"));
        QCOMPARE(host.designerSlots().Barcod1.barcode.direction, 2.0);
        QCOMPARE(host.designerSlots().Barcod1.barcode.printedWidth, QString("900"));
        QCOMPARE(host.designerSlots().Barcod1.barcode.printedHeight, QString("435"));
    }

    void printedBarcodeSize_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("wholeWidth");
        QTest::addColumn<int>("wholeHeight");
        QTest::newRow("whole") << "2700"
                               << "435" << 2700 << 435;
        // Half to even turns 2700.5 into 2700 and 434.5 into 434, where rounding halves up would
        // give 2701 and 435. The blank before 434.5 must not stop the number from being read.
        QTest::newRow("fractions rounded half to even") << "2700.5"
                                                        << " 434.5" << 2700 << 434;
        QTest::newRow("empty") << ""
                               << "" << 0 << 0;
    }
    void printedBarcodeSize() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, wholeWidth);
        QFETCH(int, wholeHeight);
        env_->writeFile("Cards/b.cdf",
                        fileBytes({u"1#가로#N##"_qs, "BARCODE#3#0#0#100#100#1#F#F#S#255#X#" +
                                                         width + "#" + height + "#0"}));
        DesignerSlots objects;
        LayoutLoader loader(LayoutLoader::Kind::Designer, objects, shared());
        QVERIFY(loader.load(cards() + "/b.cdf"));
        QCOMPARE(objects.Barcod1.barcode.printedSize(), QSize(wholeWidth, wholeHeight));
        // Rounding happens in printedSize() alone. The stored text keeps its fraction, so a later
        // save does not change it.
        QCOMPARE(objects.Barcod1.barcode.printedWidth, width);
    }

    void designerSlotsGiveTheSavedSide() {
        // These values feed the head line and the barcode line. The slots do not hold them, so
        // side() takes them from here.
        shared().layout.CardSides = "1";
        shared().layout.CardDirection = u"가로"_qs;
        shared().layout.MsEncode = "N";
        shared().layout.BarField = "DATA1";
        shared().layout.BarFormula = "DATA1+" + u"차수"_qs;
        const QImage loaded(4, 4, QImage::Format_RGB32);

        DesignerSlots objects;
        objects.canvas.background.path = "/bg.png";
        objects.ImgDT[0].visible = true;  // shown, but its picture did not load
        objects.ImgDT[1].visible = true;
        objects.ImgDT[1].image = loaded;
        objects.ImgDT[1].picture.box = {100, 100, 1000, 1100};
        objects.ImgDT[1].picture.path = "/p.png";
        objects.Label[0].visible = true;  // caption emptied
        objects.Label[1].visible = true;
        objects.Label[1].text.caption = u"고정문자 1"_qs;
        objects.Label[1].text.fontName = u"굴림체"_qs;
        objects.Label[1].text.fontSize = 12.5f;
        objects.Label[1].text.box = {0, 0, 1200, 200};
        objects.Label[1].text.bold = true;
        // The barcode is filled but not yet visible, and the photo below has a box but no image,
        // so neither belongs to the first expected list.
        objects.Barcod1.barcode.box = {0, 0, 2700, 435};
        objects.Barcod1.barcode.sample = "1234567890";
        objects.Barcod1.barcode.dot = 1;
        objects.Barcod1.barcode.direction = 2;
        objects.Barcod1.barcode.printedWidth = "2700";
        objects.Photo.box = {0, 0, 1000, 1100};

        // Slot 0 is left out for pictures and for texts, yet the others keep their own numbers as
        // IMAGE2 and LABEL2. The label has no field name, which makes it a STATIC line.
        QStringList expected{u"1#가로#N##"_qs, "BACKGROUND#BACKGROUND#/bg.png",
                             "IMAGE#IMAGE2#100#100#1000#1100#/p.png",
                             u"STATIC#LABEL2#0#0#0#1200#200#굴림체#12.5#1#-2147483640#"
                             u"-2147483643#고정문자 1"_qs};
        QCOMPARE(*CardFormWriter::lines(objects.side(shared().layout)), expected);

        // The barcode joins the side by becoming visible, but the photo joins by getting an image;
        // its visible flag is not touched here.
        objects.Barcod1.visible = true;
        objects.Photo.image = loaded;
        // The printed height was never set, so the line has an empty field between the width 2700
        // and the direction 2.
        expected << "BARCODE#3#0#0#2700#435#1#DATA1#DATA1+" + u"차수"_qs +
                        "##16777215#1234567890#2700##2"
                 << "PHOTO#PHOTO#0#0#1000#1100";
        QCOMPARE(*CardFormWriter::lines(objects.side(shared().layout)), expected);
    }

    // A missing folder is told; a missing or empty file in an existing folder ends the load
    // quietly (the side switch to a back side never saved opens an empty side).
    void fileErrors_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("told");
        QTest::newRow("folder missing") << "/nowhere/card.cdf" << true;
        QTest::newRow("file missing") << "Cards/none.cdf" << false;
        QTest::newRow("empty file") << "Cards/empty.cdf" << false;
    }
    void fileErrors() {
        QFETCH(QString, path);
        QFETCH(bool, told);
        env_->writeFile("Cards/empty.cdf", "");
        // A path with a leading slash is placed below the test's root, where the folder "nowhere"
        // does not exist. The others go below the program folder, whose Cards folder init() has
        // created.
        const QString full =
            path.startsWith('/') ? env_->root() + path : env_->programFolder() + "/" + path;
        for (const Loader loader : {Loader::Designer, Loader::Edit}) {
            BoxScript boxes;
            RecordingDesignerHost host;
            // Both path fields get the same value, so each loader finds it in the field that it
            // reads.
            shared().DesignFilePath = shared().CardFormPath = full;
            if (loader == Loader::Designer)
                DesignerLoads::Design_Load(host);
            else
                DesignerLoads::EditFile_Load(host);
            QCOMPARE(boxes.texts(),
                     told ? QStringList{DesignerMessages::MissingFile} : QStringList{});
            if (told)
                QCOMPARE(boxes.shown()[0].icon, MsgIcon::Critical);
            // No head line was read in any of the three cases, so the back side item must be
            // untouched.
            QVERIFY(!host.backSideItemVisible);
        }
    }
};

QTEST_MAIN(TestLayoutLoad)
#include "tst_layoutload.moc"

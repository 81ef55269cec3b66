/*
 * Drives the designer's add and delete commands from short step lists and checks the counters,
 * shown slots, selected name and message boxes that result. Designer::run turns a step into menu
 * calls on DesignerEditing, which changes the same DesignerSlots model that DesignerHandling works
 * on, so the tests read the outcome straight from that model. Counters and shown objects are
 * compared separately because refusals and repeated deletions let them drift apart. The picture
 * tests also depend on files in the program folder, which init() installs anew.
 */
#include <QtTest>

#include <QFile>

#include "designer/DesignerEditing.h"
#include "designer/DesignerHandling.h"
#include "platform/Paths.h"
#include "shell/SamplePictures.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"

namespace {

const QString kTextLimit = QStringLiteral("고정문자 또는 가변문자를 더이상 추가할 수 없습니다");
const QString kPictureLimit = QStringLiteral("사진 또는 그림을 더이상 추가할 수 없습니다");
// The whole string is compared, so the missing blank after the first full stop is part of the
// expected text.
const QString kPhotoTwice =
    QStringLiteral("이미 사진이 선택되었습니다.선택된 사진을 지운후 작업바랍니다!");

// Member order matters: handling is built from objects and editing from both, and members are
// initialised in the order they are declared.
struct Designer {
    DesignerSlots objects;
    DesignerHandling handling{objects};
    DesignerEditing editing{objects, handling};

    // Steps: "T" fixed text, "V" variable text, "P" picture, "H" photo, "B" barcode,
    // "-NAME" selects NAME and deletes it; a number before a step repeats it ("30T").
    void run(const QStringList& steps) {
        for (const QString& step : steps) {
            if (step.startsWith(u'-')) {
                // A lone "-" selects the empty name, so the deletion runs with nothing selected;
                // "- " does the same with a single blank as the name.
                handling.select(step.mid(1));
                editing.mnuDelField();
                continue;
            }
            // The last character is the command and the rest its count: "30T" gives 30, a bare "T"
            // gives 1. toInt() returns 0 for text that is not a number, so a step like "xT" would
            // run zero times.
            const int times = step.size() > 1 ? step.chopped(1).toInt() : 1;
            for (int i = 0; i < times; ++i) {
                switch (step.back().unicode()) {
                    case 'T':
                        editing.mnuStaticText();
                        break;
                    case 'V':
                        editing.mnuVariableText();
                        break;
                    case 'P':
                        editing.mnuPic();
                        break;
                    case 'H':
                        editing.mnuImage();
                        break;
                    case 'B':
                        editing.mnuBarCode();
                        break;
                }
            }
        }
    }

    // Counts the visible flags in the model and leaves LabelCount aside, so a test can see the two
    // disagree. The cast gives QCOMPARE the same type as the fetched int.
    int shownTexts() const {
        return int(std::count_if(objects.Label.begin(), objects.Label.end(),
                                 [](const TextSlot& t) { return t.visible; }));
    }
    int shownPictures() const {
        return int(std::count_if(objects.ImgDT.begin(), objects.ImgDT.end(),
                                 [](const PictureSlot& p) { return p.visible; }));
    }
};

}  // namespace

class TestDesignerEditing : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void counters_data();
    void counters();
    void textsAreNumberedWhateverTheirKind();
    void newObjectsAndTheSelection();
    void barcodeResetAndDeleted();
    void deletedSlotsAreEmptied();
    void missingPlaceholderRefusesTheAdd();

  private:
    std::unique_ptr<TestEnv> env_;
};

// Qt Test calls init() and cleanup() around every data row as well as every plain test function,
// so a file removed by one test is back for the next.
void TestDesignerEditing::init() {
    env_ = std::make_unique<TestEnv>();
    // The install result is an optional that holds a value on failure, so an empty one is required
    // here.
    QVERIFY(!SamplePictures::install().has_value());
}

void TestDesignerEditing::cleanup() {
    // Destroys the old environment before init() builds another; assigning over it in init() would
    // construct the new one while the old one still existed.
    env_.reset();
}

void TestDesignerEditing::counters_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("30 texts") << QStringList{"30T"} << 30 << 0 << 30 << 0 << false << QStringList{};
    // The refused text still counts: LabelCount goes to 31 while 30 texts stay shown.
    QTest::newRow("the 31st text refused")
        << QStringList{"30T", "V"} << 31 << 0 << 30 << 0 << false << QStringList{kTextLimit};
    // 30 - 1 + 1 = 30, so the add is within the limit and refills the freed slot.
    QTest::newRow("a deletion frees a slot")
        << QStringList{"30T", "-LABEL5", "T"} << 30 << 0 << 30 << 0 << false << QStringList{};
    // The count runs 30, 31 (refused), 30, 31 (refused again). Slot 5 stays empty, which leaves 29
    // texts shown.
    QTest::newRow("after a refusal one deletion is not enough")
        << QStringList{"30T", "T", "-LABEL5", "T"} << 31 << 0 << 29 << 0 << false
        << QStringList{kTextLimit, kTextLimit};
    // Here the count runs 31, 30, 29, then 30, which is accepted; 30 texts less two plus one
    // leaves 29.
    QTest::newRow("after a refusal two deletions make room")
        << QStringList{"30T", "T", "-LABEL5", "-LABEL6", "T"} << 30 << 0 << 29 << 0 << false
        << QStringList{kTextLimit};
    // Pictures and the photo share ImageCount, so 11 is still within the limit and 12 is refused.
    QTest::newRow("ten pictures and the photo")
        << QStringList{"10P", "H"} << 0 << 11 << 0 << 10 << true << QStringList{};
    QTest::newRow("then a picture reaches the limit")
        << QStringList{"10P", "H", "P"} << 0 << 12 << 0 << 10 << true << QStringList{kPictureLimit};
    // The photo already being there is found before anything is counted, so ImageCount stays at 11
    // and the message differs from the limit's.
    QTest::newRow("then the photo is refused twice over")
        << QStringList{"10P", "H", "H"} << 0 << 11 << 0 << 10 << true << QStringList{kPhotoTwice};
    // The count of 11 passes the limit, but the ten picture slots are taken, so nothing is added
    // and no box appears.
    QTest::newRow("an 11th picture counts without a message")
        << QStringList{"11P"} << 0 << 11 << 0 << 10 << false << QStringList{};
    // The silent 11th picture has used up the photo's place in the count: the photo makes it 12
    // and is refused although none is shown.
    QTest::newRow("and the photo after it is refused")
        << QStringList{"11P", "H"} << 0 << 12 << 0 << 10 << false << QStringList{kPictureLimit};
    QTest::newRow("deleting the photo lets it be added again")
        << QStringList{"H", "-Photo", "H"} << 0 << 1 << 0 << 0 << true << QStringList{};
    QTest::newRow("the photo twice")
        << QStringList{"H", "H"} << 0 << 1 << 0 << 0 << true << QStringList{kPhotoTwice};
    // The second deletion finds LABEL1 already empty and still subtracts: 2 - 1 - 1 = 0 with
    // LABEL2 shown.
    QTest::newRow("Del twice counts twice")
        << QStringList{"2T", "-LABEL1", "-LABEL1"} << 0 << 0 << 1 << 0 << false << QStringList{};
    // Both counters may go below zero, and the lower-case name is accepted for a text.
    QTest::newRow("deleting what is not there still counts")
        << QStringList{"-IMAGE4", "-label2"} << -1 << -1 << 0 << 0 << false << QStringList{};
    // An empty or blank name matches no object, so neither counter changes.
    QTest::newRow("delete with nothing selected")
        << QStringList{"T", "-", "- "} << 1 << 0 << 1 << 0 << false << QStringList{};
}

void TestDesignerEditing::counters() {
    QFETCH(QStringList, steps);
    QFETCH(int, labelCount);
    QFETCH(int, imageCount);
    QFETCH(int, texts);
    QFETCH(int, pictures);
    QFETCH(bool, photo);
    QFETCH(QStringList, messages);
    BoxScript boxes;
    Designer d;
    d.run(steps);
    QCOMPARE(int(d.editing.LabelCount), labelCount);
    QCOMPARE(int(d.editing.ImageCount), imageCount);
    QCOMPARE(d.shownTexts(), texts);
    QCOMPARE(d.shownPictures(), pictures);
    QCOMPARE(d.objects.Photo.visible, photo);
    QCOMPARE(boxes.texts(), messages);
    // Checks the icon of every box collected; rows without messages skip the loop.
    for (const ShownBox& box : boxes.shown())
        QCOMPARE(box.icon, MsgIcon::Critical);
}

void TestDesignerEditing::textsAreNumberedWhateverTheirKind() {
    BoxScript boxes;
    Designer d;
    // Fixed and variable texts share one counter, so the caption number runs on across both kinds:
    // 1, 2, 3.
    d.run({"T", "V", "T"});
    QCOMPARE(d.objects.Label[0].text.caption, QStringLiteral("고정문자 1"));
    QCOMPARE(d.objects.Label[1].text.caption, QStringLiteral("가변문자 2"));
    QCOMPARE(d.objects.Label[2].text.caption, QStringLiteral("고정문자 3"));
    QCOMPARE(d.objects.Label[0].text.field, QString());
    QCOMPARE(d.objects.Label[1].text.field, QStringLiteral("Empty"));

    // Below zero after deletions: "-1" without a blank, " 0" with one.
    Designer e;
    // Two deletions take the count to -2; the adds then make it -1 and 0. The caption carries this
    // count and not the slot number, as slots 0 and 1 are filled.
    e.run({"-LABEL1", "-LABEL1", "V", "T"});
    QCOMPARE(e.objects.Label[0].text.caption, QStringLiteral("가변문자-1"));
    QCOMPARE(e.objects.Label[1].text.caption, QStringLiteral("고정문자 0"));
}

void TestDesignerEditing::newObjectsAndTheSelection() {
    BoxScript boxes;
    Designer d;
    d.run({"T", "V"});
    const TextSlot& label = d.objects.Label[1];
    QVERIFY(label.visible && label.enabled && !label.border);
    QCOMPARE(label.text.box.width, 1200.0f);
    QCOMPARE(label.text.box.height, 200.0f);
    QCOMPARE(label.text.fontName, QStringLiteral("굴림체"));
    QCOMPARE(label.text.fontSize, 10.0f);
    QCOMPARE(d.handling.SelObj(), QStringLiteral("LABEL2"));
    // Handle 7 sits on the bottom-right corner of a box at 0,0. Adding places the handles without
    // showing them; that takes a mouse press on the object.
    QCOMPARE(d.handling.handle(7), QPointF(1200, 200));
    QVERIFY(!d.handling.handlesShown());

    d.run({"P"});
    const PictureSlot& slot = d.objects.ImgDT[0];
    QCOMPARE(slot.picture.path, Paths::inProgramFolder("staticpic.jpg"));
    QVERIFY(!slot.image.isNull());
    QCOMPARE(slot.picture.box.left, 100.0f);
    QCOMPARE(slot.picture.box.height, 1100.0f);
    QCOMPARE(d.handling.SelObj(), QStringLiteral("IMAGE1"));

    d.run({"H"});
    QVERIFY(!d.objects.Photo.image.isNull());
    QCOMPARE(d.objects.Photo.box.left, 0.0f);
    QCOMPARE(d.objects.Photo.box.width, 1000.0f);
    // Adding stores the name in capitals, while a click stores "Photo"; lookups accept both.
    QCOMPARE(d.handling.SelObj(), QStringLiteral("PHOTO"));
    QCOMPARE(d.handling.handle(0), QPointF(-105, -105));

    // A freed slot is taken again, lowest first.
    d.run({"3P", "-IMAGE2", "P"});
    QCOMPARE(d.handling.SelObj(), QStringLiteral("IMAGE2"));
}

void TestDesignerEditing::barcodeResetAndDeleted() {
    Designer d;
    d.run({"B"});
    // A reference into the model, so it shows the state after each later step without being
    // fetched again.
    CardBarcode& bar = d.objects.Barcod1.barcode;
    bar.box = {500, 600, 1000, 200};
    bar.sample = QStringLiteral("99");
    bar.dot = 2;
    bar.symbology = 7;
    bar.direction = 90;
    bar.printedWidth = QStringLiteral("3000");
    // Moves the selection away, so that finding BARCOD1 selected afterwards proves the second add
    // did it.
    d.handling.select(QStringLiteral("LABEL1"));
    d.run({"B"});
    QVERIFY(d.objects.Barcod1.visible && d.objects.Barcod1.enabled);
    QCOMPARE(bar.box.width, 2700.0f);
    QCOMPARE(bar.box.height, 435.0f);
    QCOMPARE(bar.box.left, 0.0f);
    QCOMPARE(bar.sample, QStringLiteral("1234567890"));
    QCOMPARE(bar.dot, 0);
    QCOMPARE(bar.symbology, 3);
    // Adding again resets box, sample, dot and symbology but keeps direction and printed width.
    QCOMPARE(bar.direction, 90);
    QCOMPARE(bar.printedWidth, QStringLiteral("3000"));
    QCOMPARE(d.handling.SelObj(), QStringLiteral("BARCOD1"));

    // Set away from 3 again, so the check below can tell that deleting restores 3 and does not
    // clear it to 0.
    bar.symbology = 7;
    d.run({"-BARCOD1"});
    QVERIFY(!d.objects.Barcod1.visible && !d.objects.Barcod1.enabled);
    QCOMPARE(bar.box.width, 0.0f);
    QCOMPARE(bar.sample, QString());
    QCOMPARE(bar.symbology, 3);
    QCOMPARE(d.handling.SelObj(), QStringLiteral("BARCOD1"));  // the name stays

    // Added again, it can be moved as before.
    d.run({"B"});
    // Ctrl with an arrow key moves by 50, from left 0 to 50.
    QVERIFY(d.handling.keyDown(Qt::Key_Right, Qt::ControlModifier));
    QCOMPARE(bar.box.left, 50.0f);
}

void TestDesignerEditing::deletedSlotsAreEmptied() {
    BoxScript boxes;
    Designer d;
    d.run({"V", "P", "H"});
    // A press is needed to show the handles; without it the check that they are hidden after the
    // deletions would prove nothing.
    d.handling.objectMouseDown(DesignerObject::text(0), {0, 0});
    QVERIFY(d.handling.handlesShown());
    d.run({"-LABEL1", "-IMAGE1", "-PHOTO"});
    QVERIFY(!d.handling.handlesShown());
    const TextSlot& label = d.objects.Label[0];
    QVERIFY(!label.visible && !label.enabled);
    QVERIFY(label.text.caption.isEmpty() && label.text.field.isEmpty());
    QCOMPARE(label.text.box.width, 0.0f);
    QVERIFY(d.objects.ImgDT[0].image.isNull() && d.objects.ImgDT[0].picture.path.isEmpty());
    QVERIFY(!d.objects.Photo.visible && d.objects.Photo.image.isNull());
}

void TestDesignerEditing::missingPlaceholderRefusesTheAdd() {
    // Removes the placeholder that init() installed, so the picture add has no image to load.
    QVERIFY(QFile::remove(Paths::inProgramFolder("staticpic.jpg")));
    BoxScript boxes;
    Designer d;
    d.run({"P"});
    QCOMPARE(d.shownPictures(), 0);
    // Checked before first() is called below, since first() must not be used on an empty list.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.texts().first().contains("staticpic.jpg"));
    // The add is counted before the image is loaded, so the failed one leaves ImageCount at 1 with
    // no picture shown.
    QCOMPARE(int(d.editing.ImageCount), 1);
}

// Builds an application object before the tests run; the moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDesignerEditing)
#include "tst_designerediting.moc"

/*
 * Drives the picture property dialog through its widgets and checks what arrives in the designer's
 * slots, on the drawn canvas and in the recorded message boxes. The name given to open() picks the
 * target: IMAGE1 and its followers for picture slots, BackGround for the canvas, Photo for the
 * photo. A test fills the slots first, queues the file chooser's answers before it clicks the file
 * button, and then compares widget text with slot contents. The slots hold lengths in units of 567
 * to the centimetre, while the dialog shows and takes centimetres.
 */
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "designer/CentimetreBox.h"
#include "designer/PropertyDialogs.h"
#include "designer/frmImageSet.h"
#include "store/SharedState.h"
#include "support/DesignerMessages.h"
#include "support/PropertyDialogWorld.h"

namespace {

// Two of these colours differ by 255 in at least one channel, so near() with its tolerance of 40
// cannot take one for another.
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);

// A picture of four colours, one per quadrant, twice as wide as high.
QImage fourColours() {
    QImage picture(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The quadrants meet at x = 20 and y = 10: pixel (25, 5) is green and pixel (5, 15) is
            // blue.
            const QColor c = y < 10 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kYellow);
            picture.setPixelColor(x, y, c);
        }
    }
    return picture;
}

// JPEG compression and stretching shift colours a little, so an exact comparison would fail. Each
// channel may be off by up to 39: (220, 10, 10) still counts as red.
bool near(const QColor& actual, const QColor& expected) {
    return qAbs(actual.red() - expected.red()) < 40 &&
           qAbs(actual.green() - expected.green()) < 40 &&
           qAbs(actual.blue() - expected.blue()) < 40;
}

// The index counts from zero and the object names from one, so index 2 is the slot of IMAGE3. The
// returned reference points into the host's own slots, which lets a test see what the dialog
// writes there later.
PictureSlot& addPicture(RecordingDesignerHost& host, int index, const QString& path) {
    PictureSlot& slot = host.designerSlots().ImgDT[index];
    slot.visible = true;
    slot.enabled = true;
    // The order is left, top, width, height. The width of 1000 is shown as 1000 / 567 = 1.763668
    // cm.
    slot.picture.box = {100, 100, 1000, 1100};
    slot.picture.path = path;
    slot.image = QImage(path);
    return slot;
}

// setText() replaces the text without any key event, so the Return key is what makes the dialog
// apply the value.
void enter(QLineEdit* box, const QString& text) {
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

class TestImageSet : public QObject {
    Q_OBJECT

    std::unique_ptr<PropertyDialogWorld> world_;
    QString fourPath_;
    QString placeholderPath_;
    // The file exists but holds plain text, so it can be opened and yet not decoded as a picture.
    QString brokenPath_;

    // The dialog works on world_->host. Tests keep it in a local variable, so it is gone before
    // cleanup() destroys the world.
    std::unique_ptr<frmImageSet> open(const QString& name) {
        return PropertyDialogWorld::shown(PropertyDialogs::pictureDialog(world_->host, name));
    }

  private slots:
    // Runs before each test and each data row. The world comes first because its root folder is
    // where the files are written.
    void init() {
        world_ = std::make_unique<PropertyDialogWorld>();
        // The upper-case extension goes with the check in backgroundShownStretched() that the
        // filter lists both *.jpg and *.JPG.
        fourPath_ = world_->env.root() + u"/FOUR.JPG"_qs;
        QVERIFY(fourColours().save(fourPath_, "JPG", 100));
        placeholderPath_ = world_->env.root() + u"/staticpic.png"_qs;
        // The size of 10 x 10 differs from the 40 x 20 of the other picture, so a slot's image
        // size tells which file it came from.
        QImage placeholder(10, 10, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        QVERIFY(placeholder.save(placeholderPath_, "PNG"));
        brokenPath_ = world_->env.root() + u"/broken.jpg"_qs;
        // The local QFile closes in its destructor, which puts the bytes on disk before a test
        // reads them.
        QFile broken(brokenPath_);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    void cleanup() { world_.reset(); }

    // The expected texts are slot values divided by 567 and shown with seven significant digits:
    // 1100 / 567 = 1.940035 and 100 / 567 = 0.1763668.
    void pictureFields() {
        addPicture(world_->host, 2, placeholderPath_);
        auto d = open(u"IMAGE3"_qs);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"이미지 필드"_qs);
        QCOMPARE(d->TxtFieldNm->text(), u"IMAGE3"_qs);
        QCOMPARE(d->TxtWidth->text(), u"1.763668"_qs);
        QCOMPARE(d->TxtHeight->text(), u"1.940035"_qs);
        QCOMPARE(d->TxtX->text(), u"0.1763668"_qs);
        QCOMPARE(d->TxtY->text(), u"0.1763668"_qs);
        QCOMPARE(d->TxtImgFile->text(), placeholderPath_);
        QVERIFY(!d->TxtFieldNm->isEnabled());
        QVERIFY(!d->TxtImgFile->isEnabled());
        QVERIFY(!d->SSComImgClear->isVisible());
        // The dialog stands directly to the right of the designer, with the tops level. Frame
        // geometry is compared on both sides so that window borders are counted.
        const QRect designer = world_->host.designerWindow()->frameGeometry();
        QCOMPARE(d->frameGeometry().topLeft(),
                 QPoint(designer.x() + designer.width(), designer.y()));
    }

    // The empty canvas: "BackGround", zeros, the stored path and the file button.
    void backgroundFields() {
        world_->host.designerSlots().canvas.background.path = fourPath_;
        auto d = open(u"BackGround"_qs);
        QCOMPARE(d->TxtFieldNm->text(), u"BackGround"_qs);
        for (QLineEdit* box : {d->TxtWidth, d->TxtHeight, d->TxtX, d->TxtY})
            QCOMPARE(box->text(), u"0"_qs);
        QCOMPARE(d->TxtImgFile->text(), fourPath_);
        QVERIFY(d->SSComImgFile->isEnabled());
        // The clear button belongs to the background alone; pictureFields() expects it hidden. It
        // is enabled here because a path is stored.
        QVERIFY(d->SSComImgClear->isVisible());
        QVERIFY(d->SSComImgClear->isEnabled());
    }

    // A chosen background shows over the whole canvas, stretched: each quadrant its colour.
    void backgroundShownStretched() {
        world_->choosers.file(fourPath_);
        auto d = open(u"BackGround"_qs);
        d->SSComImgFile->click();
        QCOMPARE(world_->choosers.fileRequests.size(), 1);
        const Choosers::FileRequest& request = world_->choosers.fileRequests.first();
        QCOMPARE(request.filters, frmImageSet::fileFilters());
        QCOMPARE(request.selectedFilter, request.filters.at(1));
        QVERIFY(request.filters.at(1).contains(u"*.jpg"_qs));
        QVERIFY(request.filters.at(1).contains(u"*.JPG"_qs));
        // Nothing has been chosen in this dialog yet, so the stored path, if any, does not matter
        // and the request has no start file.
        QVERIFY(request.startFile.isEmpty());

        QCOMPARE(d->TxtImgFile->text(), fourPath_);
        QCOMPARE(world_->host.designerSlots().canvas.background.path, fourPath_);
        const QImage shown = world_->host.canvasImage();
        // The canvas of 4815 x 3060 units is drawn at 15 units to a pixel: 4815 / 15 = 321 and
        // 3060 / 15 = 204.
        QCOMPARE(shown.size(), QSize(321, 204));
        const int w = shown.width(), h = shown.height();
        // Four points lie in the middle of the quadrants, such as (80, 51) for red, and four lie
        // two pixels from the corners. A picture drawn at its own 40 x 20, or with its proportions
        // kept, would miss some of them.
        const struct {
            QPoint at;
            QColor colour;
        } samples[] = {{{w / 4, h / 4}, kRed},
                       {{3 * w / 4, h / 4}, kGreen},
                       {{w / 4, 3 * h / 4}, kBlue},
                       {{3 * w / 4, 3 * h / 4}, kYellow},
                       {{2, 2}, kRed},
                       {{w - 3, h - 3}, kYellow},
                       {{w - 3, 2}, kGreen},
                       {{2, h - 3}, kBlue}};
        for (const auto& sample : samples)
            QVERIFY2(near(shown.pixelColor(sample.at), sample.colour),
                     qPrintable(QStringLiteral("%1,%2").arg(sample.at.x()).arg(sample.at.y())));

        // The chooser starts on the last file while the dialog stays open.
        d->SSComImgFile->click();
        QCOMPARE(world_->choosers.fileRequests.at(1).startFile, fourPath_);
    }

    void cancelKeepsThePicture() {
        PictureSlot& slot = addPicture(world_->host, 0, placeholderPath_);
        world_->host.designerSlots().canvas.background.path = fourPath_;
        world_->host.designerSlots().canvas.image = fourColours();
        // One cancel is queued for each of the two dialogs below. Both targets hold a path and an
        // image beforehand, so a cancel that emptied either would show.
        world_->choosers.cancelFile().cancelFile();
        auto d = open(u"IMAGE1"_qs);
        d->SSComImgFile->click();
        QCOMPARE(slot.picture.path, placeholderPath_);
        QVERIFY(!slot.image.isNull());
        QCOMPARE(d->TxtImgFile->text(), placeholderPath_);
        d->close();

        auto background = open(u"BackGround"_qs);
        background->SSComImgFile->click();
        QCOMPARE(world_->host.designerSlots().canvas.background.path, fourPath_);
        QVERIFY(!world_->host.designerSlots().canvas.image.isNull());
        // Cancelling is no error, so no message may appear.
        QVERIFY(world_->boxes.shown().isEmpty());
    }

    // Removing the background is its own action.
    void removeBackground() {
        world_->host.designerSlots().canvas.background.path = fourPath_;
        world_->host.designerSlots().canvas.image = fourColours();
        // The slots were written directly, past the dialog, so the host has to be told that they
        // changed.
        world_->host.objectsChanged();
        auto d = open(u"BackGround"_qs);
        d->SSComImgClear->click();
        QVERIFY(d->TxtImgFile->text().isEmpty());
        QVERIFY(world_->host.designerSlots().canvas.background.path.isEmpty());
        QVERIFY(world_->host.designerSlots().canvas.image.isNull());
        QVERIFY(!d->SSComImgClear->isEnabled());
        // Pixel (10, 10) lies well inside the red quadrant of the stretched picture, so red there
        // would mean that the background is still painted.
        QVERIFY(!near(world_->host.canvasImage().pixelColor(10, 10), kRed));
    }

    void unreadableFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("picture") << u"IMAGE1"_qs;
        QTest::newRow("background") << u"BackGround"_qs;
    }
    void unreadableFile() {
        QFETCH(QString, name);
        // Both the picture and the background are filled in each row, so a refused file is seen to
        // change neither the target nor the other one.
        PictureSlot& slot = addPicture(world_->host, 0, placeholderPath_);
        world_->host.designerSlots().canvas.background.path = fourPath_;
        world_->host.designerSlots().canvas.image = fourColours();
        // A readable picture whose path the layout line cannot hold is refused as well.
        const QString hashed = world_->env.root() + u"/C#/four.jpg"_qs;
        // The # separates the fields of a layout line, so a path through the folder C# would be
        // split when read back.
        QVERIFY(QDir().mkpath(world_->env.root() + u"/C#"_qs));
        QVERIFY(fourColours().save(hashed, "JPG"));
        // The three clicks use these answers in order: undecodable, missing, then readable with a
        // # in its path. That is why the first two boxes carry the unreadable text and the last
        // one ends with the hashed path.
        world_->choosers.file(brokenPath_).file(world_->env.root() + u"/gone.jpg"_qs).file(hashed);
        auto d = open(name);
        const QString before = d->TxtImgFile->text();
        d->SSComImgFile->click();
        d->SSComImgFile->click();
        d->SSComImgFile->click();
        QCOMPARE(world_->boxes.shown().size(), 3);
        for (const ShownBox& box : world_->boxes.shown().mid(0, 2))
            QVERIFY(box.text.startsWith(u"그림 파일을 읽을 수 없습니다."_qs));
        QVERIFY(world_->boxes.texts().last().endsWith(hashed));
        QCOMPARE(d->TxtImgFile->text(), before);
        QCOMPARE(slot.picture.path, placeholderPath_);
        QVERIFY(!slot.image.isNull());
        QCOMPARE(world_->host.designerSlots().canvas.background.path, fourPath_);
        QVERIFY(!world_->host.designerSlots().canvas.image.isNull());
    }

    void pictureChosen() {
        PictureSlot& slot = addPicture(world_->host, 4, placeholderPath_);
        world_->choosers.file(fourPath_);
        auto d = open(u"IMAGE5"_qs);
        d->SSComImgFile->click();
        QCOMPARE(slot.picture.path, fourPath_);
        QCOMPARE(slot.image.size(), QSize(40, 20));
        QCOMPARE(world_->host.jumCalls.last(), u"IMAGE5"_qs);
        // Choosing a file replaces path and image but leaves the box, although the new picture has
        // other proportions.
        QCOMPARE(slot.picture.box.width, 1000.0f);

        // The same file chosen again is read again.
        QVERIFY(QImage(fourColours().scaled(8, 8)).save(fourPath_, "JPG"));
        // Only the content behind the path has changed, so a dialog that compared paths and
        // skipped the reading would still hold the 40 x 20 image.
        world_->choosers.file(fourPath_);
        d->SSComImgFile->click();
        QCOMPARE(slot.image.size(), QSize(8, 8));
    }

    // Enter applies and moves on: width, height, X, then Y.
    void enterMovesOn() {
        PictureSlot& slot = addPicture(world_->host, 2, placeholderPath_);
        auto d = open(u"IMAGE3"_qs);
        // 2 cm x 567 = 1134 units.
        enter(d->TxtWidth, u"2"_qs);
        QCOMPARE(slot.picture.box.width, 1134.0f);
        QCOMPARE(d->focusWidget(), d->TxtHeight);
        // The number ends at the comma, so "1,5" counts as 1 and gives 567, not 850.5.
        enter(d->TxtHeight, u"1,5"_qs);
        QCOMPARE(slot.picture.box.height, 567.0f);
        QCOMPARE(d->focusWidget(), d->TxtX);
        // Text without a leading number counts as 0. It is applied without a message, and the
        // focus still moves on.
        enter(d->TxtX, u"x"_qs);
        QCOMPARE(slot.picture.box.left, 0.0f);
        QCOMPARE(d->focusWidget(), d->TxtY);
        enter(d->TxtY, u"1"_qs);
        QCOMPARE(slot.picture.box.top, 567.0f);
        // One call for each of the four Enters, the one with "x" included.
        QCOMPARE(world_->host.jumCalls.size(), 4);
        QCOMPARE(slot.picture.path, placeholderPath_);
        QVERIFY(world_->boxes.shown().isEmpty());
        // The close box applies nothing more, and what was applied stays.
        d->TxtWidth->setText(u"3"_qs);
        d->close();
        QCOMPARE(slot.picture.box.width, 1134.0f);
    }

    // The boxes show rounded values, yet confirming them must not shift the object. 1.763668 x 567
    // is 999.99976, which QCOMPARE's tolerance for floats would accept as 1000.
    void confirmWithoutChange() {
        PictureSlot& slot = addPicture(world_->host, 0, placeholderPath_);
        auto d = open(u"IMAGE1"_qs);
        d->SSComOk->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(slot.picture.box.width, 1000.0f);
        QCOMPARE(slot.picture.box.height, 1100.0f);
        QCOMPARE(slot.picture.box.left, 100.0f);
    }

    void refusedValues() {
        PictureSlot& slot = addPicture(world_->host, 0, placeholderPath_);
        auto d = open(u"IMAGE1"_qs);
        // 60 cm would be 34020 units and is refused as out of range. The slot keeps its width and
        // the focus stays, so the entry can be corrected.
        enter(d->TxtWidth, u"60"_qs);
        QCOMPARE(world_->boxes.texts(), QStringList{DesignerMessages::CentimetresOutOfRange});
        QCOMPARE(slot.picture.box.width, 1000.0f);
        QCOMPARE(d->focusWidget(), d->TxtWidth);
        // This time the value goes through the OK button. A size below zero gets its own message,
        // and the dialog has to stay open.
        d->TxtWidth->setText(u"-2"_qs);
        d->SSComOk->click();
        QCOMPARE(world_->boxes.shown().last().text, DesignerMessages::SizeNotPositive);
        QVERIFY(d->isVisible());
        QCOMPARE(slot.picture.box.width, 1000.0f);
    }

    // The photo takes its size and place; a chosen file only fills the box.
    void photo_data() {
        // Both spellings lead to the same object, which the dialog and the jum call then name
        // "Photo".
        QTest::addColumn<QString>("selected");
        QTest::newRow("clicked") << u"Photo"_qs;
        QTest::newRow("just added") << u"PHOTO"_qs;
    }
    void photo() {
        QFETCH(QString, selected);
        PhotoSlot& photo = world_->host.designerSlots().Photo;
        photo.visible = true;
        photo.box = {0, 0, 1000, 1100};
        photo.image = QImage(placeholderPath_);
        world_->choosers.file(fourPath_);
        auto d = open(selected);
        QCOMPARE(d->TxtFieldNm->text(), u"Photo"_qs);
        QVERIFY(d->TxtImgFile->text().isEmpty());
        enter(d->TxtX, u"1"_qs);
        QCOMPARE(photo.box.left, 567.0f);
        d->SSComImgFile->click();
        QCOMPARE(d->TxtImgFile->text(), fourPath_);
        // The image is still the 10 x 10 placeholder: the 40 x 20 file shows up in the text box
        // only.
        QCOMPARE(photo.image.size(), QSize(10, 10));
        QCOMPARE(world_->host.jumCalls.last(), u"Photo"_qs);
    }
};

QTEST_MAIN(TestImageSet)
#include "tst_imageset.moc"

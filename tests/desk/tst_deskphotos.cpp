/*
 * Runs the desk's photo commands, which are the click on the photo box, the picture-file button,
 * the delete button and the tooltip, on real files in the world's photo folder. The windows of the
 * photo devices, the file chooser and the message boxes are replaced by recorders. PhotoDeskWorld
 * fixes the order: settings and person first, then the stored photo, then the opening and the
 * search that shows it. Chosen files and answers are queued before a command runs. Colours tell
 * the pictures apart, red for the stored photo and green for a new one, and a result is read from
 * the box, the folder and the recorded calls.
 */
#include <QtTest>

#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/PhotoView.h"
#include "photo/CaptureModul.h"
#include "platform/Paths.h"
#include "platform/PhotoWriter.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/CaptureScript.h"
#include "support/ChooserScript.h"
#include "support/DeskWorld.h"
#include "support/RecordingPhotoRoads.h"
#include "support/WriteFailure.h"

namespace {

const QString kPhotosOff = u"환경설정에서 사진유무에 체크되어있지 않습니다."_qs;
// The text names field 1 by its design name, here 학번.
const QString kFieldOne =
    u"학번이(가) 잘못되었거나, 입력되어있지 않습니다.\n학번을(를) 확인 후 작업하십시요."_qs;
const QString kGone = u"현재 자료가 데이타베이스에 존재하지 않습니다.\n확인후 작업 바랍니다."_qs;
// A copy that succeeds shows this question and then kSaved; after No the question stands alone.
const QString kSaveQuestion = u"현재 사진을 저장하시겠습니까?"_qs;
const QString kSaved = u"저장되었습니다."_qs;
const QString kDeleteQuestion = u"현재 사진을 삭제하겠습니까?"_qs;

// A file that cannot be opened reads as empty, so comparing it with a picture that has content
// fails.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files and folders count too, so a temporary file left behind by a save would show up in
// the comparison. Sorting by name keeps the result stable.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A picture file of a plain colour, in the format given, somewhere the operator picks from.
QString pictureFile(const QString& folder, const QString& name, const QColor& colour,
                    const char* format) {
    // The folder is created on first use; mkpath also succeeds when it is there already.
    QDir().mkpath(folder);
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder + u'/' + name;
    // Qt writes no GIF: the program's own encoder does.
    if (qstrcmp(format, "GIF") == 0) {
        // The file object ends with this block, which closes it and writes out its buffer before
        // the path is handed to the desk. Encoding comes first in the condition, so a failed one
        // leaves no empty file.
        QFile file(path);
        const auto bytes = PhotoWriter::encode(picture, PhotoWriter::Format::Gif);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            qFatal("GIF not written");
    } else if (!picture.save(path, format)) {
        qFatal("picture not written");
    }
    return path;
}

// Looks at the middle pixel only and allows each channel to be off by up to 11, because JPEG does
// not keep colours exactly. The test colours are far enough apart for that: red has 200 in its red
// channel, green has 40. An empty box has no pixel to read and counts as showing nothing.
bool shows(const PhotoView* box, const QColor& colour) {
    if (box->isEmpty())
        return false;
    const QColor seen =
        box->picture().pixelColor(box->picture().width() / 2, box->picture().height() / 2);
    return qAbs(seen.red() - colour.red()) < 12 && qAbs(seen.green() - colour.green()) < 12 &&
           qAbs(seen.blue() - colour.blue()) < 12;
}

// The desk with photos in use under the rule 학번 and person 1001 shown with a red photo.
struct PhotoDeskWorld {
    // The settings are written out and the person is added before open(), since the desk reads
    // both while it opens. Without a device name the setting stays empty.
    explicit PhotoDeskWorld(const QString& device = {}, const QString& keyFlag = u"Y"_qs)
        : world(keyFlag) {
        world.settings.PicUse = QStringLiteral("Y");
        world.settings.InputDevice = device;
        world.writeSettings();
        world.addPerson({"1001", "경영", "홍길동"});
    }
    // The photo is stored before the search, which is the step that shows it. With false the
    // person is shown without a photo. The result is null when the desk did not open, so callers
    // check it first.
    FrmInput* open(bool withPhoto = true) {
        if (withPhoto)
            world.writePhoto(u"1001.JPG"_qs);
        desk = world.open();
        if (desk)
            desk->searchFor(PersonSearch::byFieldOne(u"1001"_qs));
        return desk;
    }
    // Under the rule 학번 the photo of person 1001 is 1001.JPG; other names are passed in.
    QString photo(const QString& name = u"1001.JPG"_qs) const {
        return world.photoFolder() + u'/' + name;
    }
    // Kept apart from the photo folder, so that chosen files do not appear when that folder's
    // entries are counted.
    QString picks() const { return world.env.root() + u"/picks"_qs; }

    // Members are destroyed in reverse order, so the recorders below go before the world they were
    // attached to.
    DeskWorld world;
    // After the world, whose wiring fills the roads with the real windows.
    RecordingPhotoRoads roads;
    ChooserScript choosers;
    FrmInput* desk = nullptr;
};

const QColor kRed(200, 40, 40);  // DeskWorld's photos
// The colour of chosen or newly taken pictures, so a box showing it has taken over the new one.
const QColor kGreen(40, 180, 60);

}  // namespace

class TestDeskPhotos : public QObject {
    Q_OBJECT
  private slots:
    // Photos not in use: every photo command says so and does nothing more.
    void photosOff_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("photo box") << "box";
        QTest::newRow("picture file") << "file";
        QTest::newRow("photo delete") << "delete";
    }
    void photosOff() {
        QFETCH(QString, command);
        // A device that would open a window if photos were in use; only then does the empty list
        // of calls mean something.
        PhotoDeskWorld p(u"VIDEO"_qs);
        p.world.settings.PicUse = QStringLiteral("N");
        p.world.writeSettings();
        QVERIFY(p.open());
        // The delete command does nothing while the box is empty, so a picture is put in by hand
        // for its row to reach the message.
        p.desk->Imgview->setPicture(QImage(4, 4, QImage::Format_RGB32));
        // The handlers are called directly, so the result does not depend on whether the widgets
        // accept a click in this state.
        if (command == u"box")
            p.desk->Imgview_Click();
        else if (command == u"file")
            p.desk->SSComPic_Click();
        else
            p.desk->SSCmdImgDel_Click();
        QCOMPARE(p.world.boxes.texts(), QStringList{kPhotosOff});
        QCOMPARE(p.world.boxes.shown().first().icon, MsgIcon::None);
        QVERIFY(p.roads.calls.isEmpty());
        QVERIFY(p.choosers.fileRequests.isEmpty());
        QVERIFY(QFileInfo::exists(p.photo()));
    }

    void fieldOneNeeded_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("photo box") << "box";
        QTest::newRow("picture file") << "file";
    }
    void fieldOneNeeded() {
        QFETCH(QString, command);
        PhotoDeskWorld p(u"VIDEO"_qs);
        QVERIFY(p.open());
        // Clears the person just shown, which leaves field 1 empty while photos stay in use.
        p.desk->Form_Clear();
        if (command == u"box")
            p.desk->Imgview->clicked();
        else
            p.desk->SSComPic->click();
        QCOMPARE(p.world.boxes.texts(), QStringList{kFieldOne});
        QCOMPARE(p.world.boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(p.roads.calls.isEmpty());
        QVERIFY(p.choosers.fileRequests.isEmpty());
    }

    // Each photo device hands the click's photo path to its own road; the record is re-read
    // first, its history with it.
    void deviceRoads_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("road");  // empty: none
        QTest::newRow("VIDEO") << "VIDEO"
                               << "video";
        QTest::newRow("SVP5300") << "SVP5300"
                                 << "device";
        QTest::newRow("Scanner") << "Scanner"
                                 << "scan";
        QTest::newRow("Camera") << "Camera"
                                << "camera";
        // File and FileCut belong to the picture-file button. A click on the box opens no window
        // for them, but still sets the photo path.
        QTest::newRow("File") << "File"
                              << "";
        QTest::newRow("FileCut") << "FileCut"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        // Device names are compared with their letter case, so this one matches no device.
        QTest::newRow("video in other letters") << "video"
                                                << "";
    }
    void deviceRoads() {
        QFETCH(QString, device);
        QFETCH(QString, road);
        PhotoDeskWorld p(device);
        QVERIFY(p.open());
        // A value that cannot be right, so the path checked below must have been set by the click,
        // also for devices that open no window.
        shared().PhotoPath = u"before"_qs;
        // Added after the desk has read the history, which therefore still counts 0. It becomes 1
        // only if the click reads the record again.
        p.world.addIssue("1001", 1, "20240101", "학생증");
        QCOMPARE(p.desk->historyRowCount(), 0);
        p.desk->Imgview->clicked();
        QVERIFY(p.world.boxes.shown().isEmpty());
        QCOMPARE(shared().PhotoPath, p.photo());
        QCOMPARE(p.desk->historyRowCount(), 1);
        if (road.isEmpty()) {
            QVERIFY(p.roads.calls.isEmpty());
        } else {
            QCOMPARE(p.roads.calls.size(), 1);
            QCOMPARE(p.roads.calls.first().road, road);
            QCOMPARE(p.roads.calls.first().photoPath, p.photo());
        }
        // The recorder stores no picture, so the old photo has to be back in the box.
        QVERIFY(shows(p.desk->Imgview, kRed));
    }

    // The person shown is gone from the database: the desk says so and clears itself.
    void personGoneMeanwhile() {
        PhotoDeskWorld p(u"VIDEO"_qs);
        QVERIFY(p.open());
        // Removes the person behind the desk's back; the panel still shows 1001 until the click
        // looks it up.
        p.world.users().execute(u"DELETE FROM USER_TBL"_qs);
        p.desk->Imgview->clicked();
        QCOMPARE(p.world.boxes.texts(), QStringList{kGone});
        QCOMPARE(p.world.boxes.shown().first().title, u"자료확인"_qs);
        QCOMPARE(p.world.boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(p.desk->txtDATA[0]->text().isEmpty());
        QVERIFY(p.desk->EditMode.isEmpty());
        QVERIFY(p.roads.calls.isEmpty());
    }

    // A new entry is not looked up: the hand-off takes the typed data.
    void newEntryIsNotReRead() {
        PhotoDeskWorld p(u"VIDEO"_qs);
        QVERIFY(p.open());
        p.desk->SSComNew->click();
        // 2001 is not in the database. A look-up would end in the message that the record is gone
        // and clear the desk, so the silence below shows that none took place.
        p.desk->txtDATA[0]->setText(u"2001"_qs);
        p.desk->Imgview->clicked();
        QVERIFY(p.world.boxes.shown().isEmpty());
        QCOMPARE(p.roads.calls.size(), 1);
        QCOMPARE(p.roads.calls.first().photoPath, p.photo(u"2001.JPG"_qs));
        QCOMPARE(p.desk->txtDATA[0]->text(), u"2001"_qs);
    }

    // No photo name: nothing happens. A name that would leave the photo folder is refused.
    void noPhotoName_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("fieldOne");
        QTest::addColumn<bool>("refused");
        // The rule names the field whose value becomes the photo's name. DATA4 is empty for this
        // person, so there is no name and the click ends without a message.
        QTest::newRow("rule names an empty field") << "DATA4"
                                                   << "1001" << false;
        QTest::newRow("../x") << u"학번"_qs << "../x" << true;
    }
    void noPhotoName() {
        QFETCH(QString, rule);
        QFETCH(QString, fieldOne);
        QFETCH(bool, refused);
        PhotoDeskWorld p(u"VIDEO"_qs, u"N"_qs);
        p.world.settings.PicName = rule;
        p.world.writeSettings();
        QVERIFY(p.open(false));
        p.desk->txtDATA[0]->setText(fieldOne);
        shared().PhotoPath = u"before"_qs;
        p.desk->Imgview->clicked();
        // Both cases stop before a device window opens and leave the shared path as it was; only
        // the refused name gets a message.
        QCOMPARE(p.world.boxes.shown().size(), refused ? 1 : 0);
        QVERIFY(p.roads.calls.isEmpty());
        QCOMPARE(shared().PhotoPath, u"before"_qs);

        // The picture-file road writes nothing either, and the box comes back.
        const QString chosen = pictureFile(p.picks(), u"new.jpg"_qs, kGreen, "JPG");
        p.choosers.file(chosen);
        // Yes is queued so that the unusable name, and not the answer, is what keeps the file from
        // being written.
        p.world.boxes.answer(MsgAnswer::Yes);
        p.desk->SSComPic->click();
        QVERIFY(p.desk->Imgview->isEmpty());
        QVERIFY(entries(p.world.photoFolder()).isEmpty());
        // Looks for a file made from "../x" outside the photo folder. The picks folder stands here
        // as well, but has no x in its name.
        QCOMPARE(entries(p.world.env.root()).filter(u"x"_qs, Qt::CaseInsensitive), QStringList());
    }

    void captureProgramMissing() {
        PhotoDeskWorld p(u"SMART"_qs);
        QVERIFY(p.open());
        p.desk->Imgview->clicked();
        // With this device the click starts an external program. None is installed here, so the
        // message gives the path where it was expected, and the photo stays in the box.
        QCOMPARE(p.world.boxes.texts(),
                 QStringList{u"Capture 프로그램이 정상적으로 설치되지 않았습니다.\n설치경로 : "_qs +
                             CaptureModul::programPath()});
        QCOMPARE(p.world.boxes.shown().first().title, u"외부실행 오류"_qs);
        QCOMPARE(p.world.boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(shows(p.desk->Imgview, kRed));
    }

    // The installation's capture program leaves its picture; the desk shows it as the photo.
    void captureProgramTakesThePhoto() {
        PhotoDeskWorld p(u"SMART"_qs);
        QVERIFY(p.open());
        const QString taken = pictureFile(p.picks(), u"taken.jpg"_qs, kGreen, "JPG");
        const QString folder = QFileInfo(taken).path();
        CaptureScript::install(CaptureScript::holdUntilReleased(folder) + "cp '" + taken.toUtf8() +
                               "' image.jpg");
        // The desk waits for the program: its windows take no input meanwhile.
        std::optional<bool> enabledDuring;
        // Runs the check while the script is being held, so the state is read during the wait and
        // not after it. It has to exist before the click, which returns only when the program has
        // ended.
        CaptureScript::Holder holder(
            folder, [&] { enabledDuring = p.world.main().isEnabled() || p.desk->isEnabled(); });
        p.desk->Imgview->clicked();
        // An empty optional differs from false, so the test also fails when the check never ran.
        // False means that both windows were disabled.
        QCOMPARE(enabledDuring, std::optional<bool>(false));
        QVERIFY(p.world.main().isEnabled() && p.desk->isEnabled());
        QVERIFY2(p.world.boxes.shown().isEmpty(), qPrintable(p.world.boxes.texts().join(u'|')));
        // Equal bytes show that the picture was taken over as it was, without being encoded again.
        QCOMPARE(readAll(p.photo()), readAll(taken));
        QVERIFY(shows(p.desk->Imgview, kGreen));
    }

    // The copy road: a chosen file stored unchanged under the photo name.
    void copyRoad_data() {
        QTest::addColumn<QString>("existing");  // the stored photo's name; empty: none
        QTest::addColumn<QString>("format");    // of the chosen file
        QTest::newRow("replaces the photo") << "1001.JPG"
                                            << "JPG";
        QTest::newRow("no photo yet") << ""
                                      << "JPG";
        // The stored file keeps its own spelling: 1001.jpg is replaced in place, and no 1001.JPG
        // appears beside it.
        QTest::newRow("the photo under another letter case") << "1001.jpg"
                                                             << "JPG";
        // The name stays 1001.JPG although the content is a BMP. The green box at the end shows
        // that the picture is recognised by its content and not by its suffix.
        QTest::newRow("a BMP stored as it is") << "1001.JPG"
                                               << "BMP";
        QTest::newRow("a GIF stored as it is") << ""
                                               << "GIF";
    }
    void copyRoad() {
        QFETCH(QString, existing);
        QFETCH(QString, format);
        PhotoDeskWorld p(u"File"_qs);
        if (!existing.isEmpty())
            p.world.writePhoto(existing);
        QVERIFY(p.open(false));
        const QString chosen = pictureFile(p.picks(), u"new."_qs + format.toLower(), kGreen,
                                           format.toLatin1().constData());
        p.choosers.file(chosen);
        p.world.boxes.answer(MsgAnswer::Yes);
        p.desk->SSComPic->click();
        QCOMPARE(p.world.boxes.texts(), (QStringList{kSaveQuestion, kSaved}));
        QCOMPARE(p.world.boxes.shown().first().buttons, MsgButtons::YesNo);
        // With a photo present its own name is kept, as in 1001.jpg; with none the name follows
        // the rule, 1001.JPG.
        const QString stored = existing.isEmpty() ? u"1001.JPG"_qs : existing;
        // One entry only: no second spelling and no temporary file may remain.
        QCOMPARE(entries(p.world.photoFolder()), QStringList{stored});
        QCOMPARE(readAll(p.photo(stored)), readAll(chosen));
        QVERIFY(shows(p.desk->Imgview, kGreen));

        const Choosers::FileRequest& asked = p.choosers.fileRequests.first();
        QCOMPARE(asked.title, u"Open File"_qs);
        QCOMPARE(asked.startFile, Paths::programFolder());
        QCOMPARE(asked.filters,
                 (QStringList{u"JPG Files (*.jpg *.JPG)"_qs, u"BMP Files (*.bmp *.BMP)"_qs,
                              u"GIF Files (*.gif *.GIF)"_qs}));
        QCOMPARE(asked.selectedFilter, asked.filters.first());
        QCOMPARE(shared().OpenFileName, chosen);
    }

    // No keeps the stored photo and only the box comes back: what was typed stays.
    void copyRoadAnsweredNo() {
        PhotoDeskWorld p(u"File"_qs);
        QVERIFY(p.open());
        const QByteArray before = readAll(p.photo());
        // Loading the whole record again would overwrite this text, so its survival shows that
        // only the photo box was restored.
        p.desk->txtDATA[1]->setText(u"typed, not saved"_qs);
        p.choosers.file(pictureFile(p.picks(), u"new.jpg"_qs, kGreen, "JPG"));
        p.world.boxes.answer(MsgAnswer::No);
        p.desk->SSComPic->click();
        QCOMPARE(p.world.boxes.texts(), QStringList{kSaveQuestion});
        QCOMPARE(readAll(p.photo()), before);
        QVERIFY(shows(p.desk->Imgview, kRed));
        QCOMPARE(p.desk->txtDATA[1]->text(), u"typed, not saved"_qs);
    }

    // During a new entry the person shown before does not come back either.
    void copyRoadAnsweredNoDuringNewEntry() {
        PhotoDeskWorld p(u"File"_qs);
        QVERIFY(p.open());
        p.desk->SSComNew->click();
        p.desk->txtDATA[0]->setText(u"2001"_qs);
        p.choosers.file(pictureFile(p.picks(), u"new.jpg"_qs, kGreen, "JPG"));
        p.world.boxes.answer(MsgAnswer::No);
        p.desk->SSComPic->click();
        QCOMPARE(p.desk->txtDATA[0]->text(), u"2001"_qs);
        // Would hold 홍길동 if the person shown before the new entry had been brought back.
        QVERIFY(p.desk->txtDATA[2]->text().isEmpty());
        QVERIFY(p.desk->Imgview->isEmpty());
        QCOMPARE(entries(p.world.photoFolder()), QStringList{u"1001.JPG"_qs});
    }

    void copyRoadCancelled() {
        PhotoDeskWorld p(u"File"_qs);
        QVERIFY(p.open());
        p.choosers.cancelFile();
        p.desk->SSComPic->click();
        QVERIFY(p.world.boxes.shown().isEmpty());
        // Cancelling leaves an empty path behind, not that of an earlier choice.
        QVERIFY(shared().OpenFileName.isEmpty());
        QVERIFY(shows(p.desk->Imgview, kRed));
    }

    // A file that is no picture is not copied.
    void copyRoadNoPicture() {
        PhotoDeskWorld p(u"File"_qs);
        QVERIFY(p.open());
        const QByteArray before = readAll(p.photo());
        QDir().mkpath(p.picks());
        QFile text(p.picks() + u"/notes.jpg"_qs);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture at all");
        // Closed before the click, so that the desk finds the text on disk and not an empty file.
        text.close();
        p.choosers.file(text.fileName());
        p.desk->SSComPic->click();
        QCOMPARE(p.world.boxes.shown().size(), 1);
        // The error is the only box: the file is examined before the save question is asked.
        QVERIFY(p.world.boxes.texts().first().startsWith(u"481 "_qs));
        QCOMPARE(readAll(p.photo()), before);
        QVERIFY(shows(p.desk->Imgview, kRed));
    }

    // A write that fails keeps the old photo and says why.
    void copyRoadWriteFails() {
        PhotoDeskWorld p(u"File"_qs);
        QVERIFY(p.open());
        const QByteArray before = readAll(p.photo());
        p.choosers.file(pictureFile(p.picks(), u"new.jpg"_qs, kGreen, "JPG"));
        p.world.boxes.answer(MsgAnswer::Yes);
        {
            // Writes fail only within this block, so the checks after it read the folder under
            // normal conditions.
            WriteFailure full;
            p.desk->SSComPic->click();
        }
        // The question and the error; kSaved must not follow.
        QCOMPARE(p.world.boxes.shown().size(), 2);
        QVERIFY2(p.world.boxes.texts().at(1).startsWith(u"57 Cannot write"_qs),
                 qPrintable(p.world.boxes.texts().at(1)));
        QCOMPARE(readAll(p.photo()), before);
        // Nothing half-written stays beside the old photo.
        QCOMPARE(entries(p.world.photoFolder()), QStringList{u"1001.JPG"_qs});
        QVERIFY(shows(p.desk->Imgview, kRed));
    }

    // "FileCut": the chosen file goes to the crop dialog, which writes the photo; the desk
    // shows what it wrote, or nothing when it wrote nothing.
    void cropRoad_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("closed without saving, no photo") << false;
    }
    void cropRoad() {
        QFETCH(bool, saved);
        PhotoDeskWorld p(u"FileCut"_qs);
        QVERIFY(p.open(false));
        if (saved) {
            // An image set here is what the recorded crop dialog saves; left null, it acts as a
            // dialog closed without saving.
            p.roads.cropResult = QImage(10, 10, QImage::Format_RGB32);
            p.roads.cropResult.fill(kGreen);
        }
        // Green as well, so a desk that showed the chosen file directly would fail in the unsaved
        // case, where the box has to be empty.
        const QString chosen = pictureFile(p.picks(), u"new.jpg"_qs, kGreen, "JPG");
        p.choosers.file(chosen);
        p.desk->SSComPic->click();
        // The copy road's save question is not asked here, because saving is left to the crop
        // dialog.
        QVERIFY(p.world.boxes.shown().isEmpty());
        QCOMPARE(p.roads.calls.size(), 1);
        QCOMPARE(p.roads.calls.first().road, u"crop"_qs);
        QCOMPARE(p.roads.calls.first().pictureFile, chosen);
        QCOMPARE(p.roads.calls.first().photoPath, p.photo());
        QCOMPARE(shared().PhotoPath, p.photo());
        QCOMPARE(shows(p.desk->Imgview, kGreen), saved);
        QCOMPARE(p.desk->Imgview->isEmpty(), !saved);
    }

    // A file that holds no picture goes no further than the crop road's answer.
    void cropRoadNoPicture() {
        PhotoDeskWorld p(u"FileCut"_qs);
        QVERIFY(p.open());
        p.roads.cropError = AppError{481, u"Invalid picture"_qs};
        // No such file is created: the recorded dialog answers with the error whatever path it
        // gets.
        p.choosers.file(p.picks() + u"/notes.jpg"_qs);
        p.desk->SSComPic->click();
        QCOMPARE(p.world.boxes.texts(), QStringList{u"481 Invalid picture"_qs});
        QVERIFY(shows(p.desk->Imgview, kRed));
        QCOMPARE(entries(p.world.photoFolder()), QStringList{u"1001.JPG"_qs});
    }

    void photoDelete_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << MsgAnswer::Yes << true;
        QTest::newRow("No") << MsgAnswer::No << false;
    }
    void photoDelete() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, deleted);
        PhotoDeskWorld p;
        QVERIFY(p.open());
        p.world.boxes.answer(answer);
        p.desk->SSCmdImgDel->click();
        QCOMPARE(p.world.boxes.texts(), QStringList{kDeleteQuestion});
        QCOMPARE(p.world.boxes.shown().first().buttons, MsgButtons::YesNo);
        QCOMPARE(QFileInfo::exists(p.photo()), !deleted);
        QCOMPARE(p.desk->Imgview->isEmpty(), deleted);
        // The person stays in the table in both cases; the command removes the photo alone.
        QCOMPARE(p.world.users().query(u"SELECT COUNT(*) FROM USER_TBL"_qs)->value(0).toInt(), 1);
    }

    void photoDeleteWithEmptyBox() {
        PhotoDeskWorld p;
        QVERIFY(p.open(false));
        // Written after the search, so the box is still empty. Without a picture in the box the
        // command neither asks nor touches the file.
        p.world.writePhoto(u"1001.JPG"_qs);  // there, but not shown
        p.desk->SSCmdImgDel->click();
        QVERIFY(p.world.boxes.shown().isEmpty());
        QVERIFY(QFileInfo::exists(p.photo()));
    }

    // A photo file gone meanwhile: the error, and the box keeps its picture.
    void photoDeleteOfAFileGone() {
        PhotoDeskWorld p;
        QVERIFY(p.open());
        QVERIFY(QFile::remove(p.photo()));
        p.world.boxes.answer(MsgAnswer::Yes);
        p.desk->SSCmdImgDel->click();
        // The question comes first and the missing file is noticed only after Yes. The box is
        // emptied only by a delete that succeeded.
        QCOMPARE(p.world.boxes.texts(),
                 (QStringList{kDeleteQuestion, u"53   File not found: "_qs + p.photo()}));
        QVERIFY(shows(p.desk->Imgview, kRed));
    }

    // The tooltip names the photo path; it is formed when asked for and never shows a box.
    void tooltip_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("tip");
        // %1 is filled in with the photo folder below, since that path is known only once the
        // world exists.
        QTest::newRow("학번") << u"학번"_qs << u"사진경로 : %1/1001.JPG"_qs;
        QTest::newRow("a rule that cannot apply") << "AUTO_ID"
                                                  << "";
    }
    void tooltip() {
        QFETCH(QString, rule);
        QFETCH(QString, tip);
        PhotoDeskWorld p;
        p.world.settings.PicName = rule;
        p.world.writeSettings();
        QVERIFY(p.open());
        // Opening under the second rule may have shown a box already, so only boxes added by the
        // tooltip request count.
        const int shownBefore = int(p.world.boxes.shown().size());
        // An old text, so that the row without a tip shows that it is removed and not just left
        // unset.
        p.desk->Imgview->setToolTip(u"an old one"_qs);
        QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), p.desk->Imgview->mapToGlobal(QPoint(5, 5)));
        // Delivers the event that Qt sends when the mouse rests on a widget. sendEvent returns
        // after it has been handled, so the new text can be read at once.
        QCoreApplication::sendEvent(p.desk->Imgview, &ask);
        QCOMPARE(p.desk->Imgview->toolTip(),
                 tip.isEmpty() ? QString() : tip.arg(p.world.photoFolder()));
        QCOMPARE(p.world.boxes.shown().size(), shownBefore);
    }
};

QTEST_MAIN(TestDeskPhotos)
#include "tst_deskphotos.moc"

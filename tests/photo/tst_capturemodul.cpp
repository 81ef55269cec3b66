#include <QtTest>

#include <QDir>
#include <QFile>
#include <QWidget>

#include <optional>

#include "photo/CaptureModul.h"
#include "platform/Paths.h"
#include "support/CaptureScript.h"
#include "support/TestEnv.h"

namespace {

// Expected texts in full. The first belongs to a program that ran but left no picture, the second
// to one that could not be started.
const QString kCancelled = u"캡쳐 작업이 취소되었습니다."_qs;
const QString kNotStarted = u"Capture 프로그램이 정상적으로 실행되지 않았습니다."_qs;

// Gives empty bytes for a file that cannot be opened, so a missing photo fails a comparison with
// real picture bytes without a separate check.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folder first, so it can also plant a file beside the program before any script is
// installed. A failed write stops the whole run through qFatal, because a QVERIFY in a helper
// would return only from the helper.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("not written: %s", qPrintable(path));
}

// Hidden files and folders count too, so temporary leftovers show up. Sorting by name gives the
// result a fixed order to compare with.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace

class TestCaptureModul : public QObject {
    Q_OBJECT

    std::optional<ScriptedEnv> world_;
    // Lies under the environment's root and is created empty for each test, so its listing shows
    // exactly what the call put there.
    QString photos_;
    QString source_;  // the picture the scripts leave as their drop file
    // Bytes of the file at source_, kept to prove that the photo arrives unchanged.
    QByteArray picture_;

  private slots:
    // The environment has to come first, since the other paths are built from its root. The source
    // picture lies outside the photo folder and so stays out of the folder listings.
    void init() {
        world_.emplace();
        photos_ = world_->env.root() + u"/photos"_qs;
        QVERIFY(QDir().mkpath(photos_));
        picture_ = CaptureScript::jpegBytes(1);
        source_ = world_->env.root() + u"/taken.jpg"_qs;
        writeAll(source_, picture_);
    }
    // Destroys the environment after each row, also when a check failed, so that boxes, scripts
    // and drop files don't reach the next one.
    void cleanup() { world_.reset(); }

    // What the program leaves and what the call makes of it.
    void capture_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("target");    // in the photo folder
        QTest::addColumn<QString>("existing");  // an old photo there first; empty: none
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("photos");  // the photo folder afterwards
        // Relies on two things: the SOURCE variable that capture() puts in front of the script,
        // and the program being started in its own folder, where the relative name becomes the
        // drop file.
        const QByteArray copy = "cp \"$SOURCE\" image.jpg";
        QTest::newRow("a picture taken") << copy << "1001.JPG"
                                         << "" << true << "" << QStringList{"1001.JPG"};
        QTest::newRow("an old photo replaced")
            << copy << "1001.JPG"
            << "1001.JPG" << true << "" << QStringList{"1001.JPG"};
        // The jpeg bytes are filed as they are: the extension of the target causes no conversion.
        QTest::newRow("a .BMP target gets the bytes unchanged")
            << copy << "1001.BMP"
            << "" << true << "" << QStringList{"1001.BMP"};
        // The target is "1001.JPG" but "1001.jpg" exists: the new bytes go into the existing file
        // under its own name, and no second photo appears.
        QTest::newRow("the photo under another letter case")
            << copy << "1001.JPG"
            << "1001.jpg" << true << "" << QStringList{"1001.jpg"};
        QTest::newRow("closed without a picture")
            << QByteArray("exit 0") << "1001.JPG"
            << "1001.JPG" << false << kCancelled << QStringList{"1001.JPG"};
        // The script leaves a picture and then ends with code 3; the picture decides, and the call
        // still returns true.
        QTest::newRow("an exit code is not read") << copy + "\nexit 3"
                                                  << "1001.JPG"
                                                  << "" << true << "" << QStringList{"1001.JPG"};
    }
    void capture() {
        QFETCH(QByteArray, script);
        QFETCH(QString, target);
        QFETCH(QString, existing);
        QFETCH(bool, taken);
        QFETCH(QString, message);
        QFETCH(QStringList, photos);
        // Made from another number than picture_. The content check further down expects one or
        // the other, depending on `taken`, so a row that takes nothing has to name an existing
        // photo.
        const QByteArray old = CaptureScript::jpegBytes(2);
        if (!existing.isEmpty())
            writeAll(photos_ + u'/' + existing, old);
        CaptureScript::install("SOURCE='" + source_.toUtf8() + "'\n" + script);

        QCOMPARE(
            CaptureModul::RunCaptureProgram(CaptureModul::programPath(), photos_ + u'/' + target),
            taken);
        QCOMPARE(world_->boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
        QCOMPARE(entries(photos_), photos);
        // Looks the file up as it is really spelled on disk, which the row with the other letter
        // case needs: opening "1001.JPG" directly would miss "1001.jpg" on a case-sensitive file
        // system.
        const QString written = Paths::findPath(photos_, target);
        QCOMPARE(readAll(written), taken ? picture_ : old);
        QVERIFY(!QFileInfo::exists(CaptureModul::dropFile()));
        // Nothing of the drop file stays beside the program.
        QCOMPARE(entries(QFileInfo(CaptureModul::programPath()).path()).filter(u"image"_qs),
                 QStringList());
    }

    // Started without arguments, in its own folder.
    void startedPlainInItsFolder() {
        // The script records its argument count and working folder as "count:folder", so the
        // expected text starts with "0:". The echo adds a line end, which trimmed() takes off
        // again.
        CaptureScript::install("echo \"$#:$PWD\" > started.txt\ncp '" + source_.toUtf8() +
                               "' image.jpg");
        QVERIFY(CaptureModul::RunCaptureProgram(CaptureModul::programPath(),
                                                photos_ + u"/1001.JPG"_qs));
        const QString folder = QFileInfo(CaptureModul::programPath()).path();
        QCOMPARE(readAll(folder + u"/started.txt"_qs).trimmed(),
                 "0:" + QFileInfo(folder).canonicalFilePath().toUtf8());
    }

    // The script is installed with false as its second argument and cannot be started. This
    // message carries no icon, unlike the critical one for a cancelled capture.
    void notExecutable() {
        CaptureScript::install("touch ran.txt", false);
        QVERIFY(!CaptureModul::RunCaptureProgram(CaptureModul::programPath(),
                                                 photos_ + u"/1001.JPG"_qs));
        QCOMPARE(world_->boxes.texts(), QStringList{kNotStarted});
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::None);
        QVERIFY(entries(photos_).isEmpty());
    }

    // A program that hands its work to another process: the wait ends with it, while the
    // other process still waits for the test.
    void forksAndExits() {
        const QString folder = world_->env.root();
        const QString ended = folder + u"/helper-ended"_qs;
        CaptureScript::install("(\n" + CaptureScript::holdUntilReleased(folder) + "touch '" +
                               ended.toUtf8() + "'\n) >/dev/null 2>&1 &\nexit 0");
        QVERIFY(!CaptureModul::RunCaptureProgram(CaptureModul::programPath(),
                                                 photos_ + u"/1001.JPG"_qs));
        QVERIFY(!QFileInfo::exists(ended));
        QFile release(CaptureScript::release(folder));
        QVERIFY(release.open(QIODevice::WriteOnly));
        QCOMPARE(world_->boxes.texts(), QStringList{kCancelled});
        QVERIFY(entries(photos_).isEmpty());
    }

    // A drop file from an earlier run is never filed as this person's photo.
    void staleDropFileIsNotTaken() {
        // The planted picture would look like a fresh result if it were still there when the
        // script ends. The call must report a cancelled capture, and the old file must be gone.
        writeAll(CaptureModul::dropFile(), CaptureScript::jpegBytes(3));
        CaptureScript::install("exit 0");
        QVERIFY(!CaptureModul::RunCaptureProgram(CaptureModul::programPath(),
                                                 photos_ + u"/1001.JPG"_qs));
        QCOMPARE(world_->boxes.texts(), QStringList{kCancelled});
        QVERIFY(entries(photos_).isEmpty());
        QVERIFY(!QFileInfo::exists(CaptureModul::dropFile()));
    }

    void staleDropFileThatCannotGo() {
        // A folder with something in it stands at the drop file's path, so it cannot be removed as
        // a file. The call must then give up before starting the program, which the absent ran.txt
        // proves; the message names the path in the way.
        QVERIFY(QDir().mkpath(CaptureModul::dropFile() + u"/inside"_qs));
        CaptureScript::install("touch ran.txt");
        QVERIFY(!CaptureModul::RunCaptureProgram(CaptureModul::programPath(),
                                                 photos_ + u"/1001.JPG"_qs));
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY(world_->boxes.texts().first().contains(CaptureModul::dropFile()));
        QVERIFY(!QFileInfo::exists(QFileInfo(CaptureModul::programPath()).path() + u"/ran.txt"_qs));
    }

    // The picture cannot be filed: message, false, the target as it was, the drop file kept.
    void pictureNotFiled_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("photo folder missing") << "missing folder";
        QTest::newRow("the target is a folder") << "folder target";
    }
    void pictureNotFiled() {
        QFETCH(QString, failure);
        QString target = photos_ + u"/1001.JPG"_qs;
        if (failure == u"missing folder")
            target = world_->env.root() + u"/nowhere/1001.JPG"_qs;
        else
            QVERIFY(QDir().mkpath(target + u"/inside"_qs));
        CaptureScript::install("cp '" + source_.toUtf8() + "' image.jpg");
        QVERIFY(!CaptureModul::RunCaptureProgram(CaptureModul::programPath(), target));
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY2(world_->boxes.texts().first().contains(
                     failure == u"missing folder" ? u"76 Path not found"_qs : u"1001.JPG"_qs),
                 qPrintable(world_->boxes.texts().first()));
        // The picture was taken but not filed, so its drop file must remain with its bytes intact;
        // otherwise the only copy the program made would be lost.
        QCOMPARE(readAll(CaptureModul::dropFile()), picture_);
        if (failure == u"missing folder")
            QVERIFY(!QFileInfo::exists(QFileInfo(target).path()));
        else
            QVERIFY(QFileInfo(target + u"/inside"_qs).isDir());
    }

    // While the program runs the windows take no input and stay open; afterwards they work.
    void windowsWaitForTheProgram() {
        QWidget window;
        window.show();
        QWidget disabledBefore;
        disabledBefore.setEnabled(false);
        disabledBefore.show();
        const QString folder = world_->env.root();
        CaptureScript::install(CaptureScript::holdUntilReleased(folder) + "cp '" +
                               source_.toUtf8() + "' image.jpg");
        std::optional<bool> enabledDuring;
        bool closedDuring = true;
        CaptureScript::Holder holder(folder, [&] {
            enabledDuring = window.isEnabled();
            closedDuring = window.close();
        });
        QVERIFY(CaptureModul::RunCaptureProgram(CaptureModul::programPath(),
                                                photos_ + u"/1001.JPG"_qs));
        QCOMPARE(enabledDuring, std::optional<bool>(false));
        QVERIFY(!closedDuring);
        QVERIFY(window.isVisible());
        QVERIFY(window.isEnabled());
        QVERIFY(!disabledBefore.isEnabled());
        QVERIFY(window.close());
    }
};

QTEST_MAIN(TestCaptureModul)
#include "tst_capturemodul.moc"

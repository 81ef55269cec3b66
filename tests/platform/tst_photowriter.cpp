/*
 * Checks how PhotoWriter places a picture in a folder: the format follows the extension, the
 * target must lie directly in the folder, and a refused or failed write leaves the old files as
 * they were. The tests share no state; those that write files do so in a temporary folder of their
 * own. They pass in the picture from portrait() or raw bytes, then read the result back, by its
 * content for the format and by a snapshot of the whole tree for side effects.
 */
#include <QtTest>

#include <QBuffer>
#include <QDirIterator>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/PhotoWriter.h"
#include "support/WriteFailure.h"

namespace {

// A portrait photo with four coloured quarters, so that a turned or cut result shows.
QImage portrait() {
    // A new QImage holds undefined pixels; the four 30 by 40 rectangles cover all 60 by 80 of
    // them, so the picture is the same each time.
    QImage photo(60, 80, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(0, 0, 30, 40, Qt::red);
    painter.fillRect(30, 0, 30, 40, Qt::green);
    painter.fillRect(0, 40, 30, 40, Qt::blue);
    painter.fillRect(30, 40, 30, 40, Qt::white);
    return photo;
}

// Every file below the folder with its bytes.
QMap<QString, QByteArray> tree(const QString& root) {
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a temporary file left behind by a write shows up in the
    // comparison.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return files;
}

QByteArray formatByContent(const QString& path) {
    QImageReader reader(path);
    // By default the reader goes by the file's extension first, and that is just what these tests
    // must not rely on.
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // The file closes when the function returns, so the bytes are on disk before the test goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class TestPhotoWriter : public QObject {
    Q_OBJECT
  private slots:
    void formatByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("lower-case bmp") << "hong.bmp" << QByteArray("bmp");
        // The extension counts without regard to letter case, while the file keeps the name
        // exactly as it was given.
        QTest::newRow("upper-case JPG") << "hong.JPG" << QByteArray("jpeg");
        QTest::newRow("gif") << "hong.gif" << QByteArray("gif");
        QTest::newRow("Korean name") << "홍길동.Jpg" << QByteArray("jpeg");
    }
    void formatByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        const QString folder = dir.filePath("photos");
        QVERIFY(QDir().mkdir(folder));
        AppError error;
        const auto written =
            PhotoWriter::write(portrait(), folder, PhotoWriter::photoPath(folder, name), &error);
        QVERIFY2(written, qPrintable(error.description));
        QCOMPARE(*written, QDir(folder).filePath(name));
        QCOMPARE(formatByContent(*written), format);
        const QImage back(*written);
        QCOMPARE(back.size(), QSize(60, 80));
        // Lossy JPEG still shows each quarter's colour.
        const QList<QPair<QPoint, QColor>> probes = {{{15, 20}, Qt::red},
                                                     {{45, 20}, Qt::green},
                                                     {{15, 60}, Qt::blue},
                                                     {{45, 60}, Qt::white}};
        for (const auto& [point, colour] : probes) {
            // The probes are the middles of the quarters, for example 30 + 30 / 2 = 45 across and
            // 40 + 40 / 2 = 60 down, well away from the edges where JPEG mixes neighbouring
            // colours. Each channel may be off by up to 7.
            const QColor got = back.pixelColor(point);
            QVERIFY2(qAbs(got.red() - colour.red()) < 8 && qAbs(got.green() - colour.green()) < 8 &&
                         qAbs(got.blue() - colour.blue()) < 8,
                     qPrintable(got.name()));
        }
    }

    // Refused targets write nothing, anywhere, and create no folder.
    void refusedTargets_data() {
        QTest::addColumn<QString>("target");  // "<f>" stands for the photo folder
        QTest::addColumn<int>("number");
        QTest::newRow("four-letter extension") << "<f>/hong.jpeg" << AppError::InvalidFileFormat;
        QTest::newRow("no extension") << "<f>/hong" << AppError::InvalidFileFormat;
        QTest::newRow("png") << "<f>/hong.png" << AppError::InvalidFileFormat;
        // The folder sub exists in this test, so the refusal is about the place and not about a
        // missing folder: only direct children are accepted.
        QTest::newRow("name with a slash") << "<f>/sub/hong.jpg" << AppError::BadFileName;
        QTest::newRow("up and out") << "<f>/../hong.jpg" << AppError::BadFileName;
        QTest::newRow("dot-dot name") << "<f>/.." << AppError::BadFileName;
        QTest::newRow("dot name") << "<f>/." << AppError::BadFileName;
        QTest::newRow("empty name") << "<f>/" << AppError::BadFileName;
        // Becomes photos-other, which begins with the photo folder's own name, so comparing only
        // the start of the path would let it through.
        QTest::newRow("another folder") << "<f>-other/hong.jpg" << AppError::BadFileName;
        QTest::newRow("the folder's parent") << "<f>/../photos2/hong.jpg" << AppError::BadFileName;
        // The character is added on its own because a C string literal would end at the NUL.
        QTest::newRow("NUL in the name")
            << QString("<f>/ho") + QChar(0) + "ng.jpg" << AppError::BadFileName;
    }
    void refusedTargets() {
        QFETCH(QString, target);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString folder = dir.filePath("photos");
        QVERIFY(QDir().mkpath(folder + "/sub"));
        QVERIFY(QDir().mkdir(dir.filePath("photos-other")));
        QVERIFY(QDir().mkdir(dir.filePath("photos2")));
        // An existing photo that must come through every refusal with its bytes unchanged.
        writeBytes(folder + "/keep.jpg", "old");
        const auto before = tree(dir.path());
        target.replace("<f>", folder);
        AppError error;
        QVERIFY(!PhotoWriter::write(portrait(), folder, target, &error));
        QCOMPARE(error.number, number);
        QVERIFY(!error.description.isEmpty());
        // A copied file goes by the same place rules, whatever its extension.
        error = {};
        const bool copied = PhotoWriter::writeBytes("copy", folder, target, &error).has_value();
        // Copied bytes are not tied to an extension, so the three rows refused for their format
        // succeed here and the rows refused for their place fail again with the same number.
        QCOMPARE(copied, number == AppError::InvalidFileFormat);
        // The copy was allowed, so it is taken away before the tree is compared with the earlier
        // snapshot.
        if (copied)
            QFile::remove(target);
        else
            QCOMPARE(error.number, number);
        QCOMPARE(tree(dir.path()), before);
    }

    void missingFolderIsCreated() {
        QTemporaryDir dir;
        // Two levels are missing, deleted and photos, so creating just the last one would not be
        // enough.
        const QString folder = dir.filePath("deleted/photos");
        AppError error;
        const auto written =
            PhotoWriter::write(portrait(), " " + folder + " ", folder + "/hong.GIF ", &error);
        QVERIFY2(written, qPrintable(error.description));
        // The spaces around the folder and after the name, passed in above, are gone from the
        // result, while the capitals of the extension stay.
        QCOMPARE(*written, folder + "/hong.GIF");
        QCOMPARE(formatByContent(*written), QByteArray("gif"));
    }

    void failedWriteKeepsOldBytes() {
        QTemporaryDir dir;
        writeBytes(dir.filePath("hong.bmp"), "old photo");
        AppError error;
        {
            // Confined to this block so that the checks below read the folder after the failure
            // has ended.
            WriteFailure failure;
            QVERIFY(!PhotoWriter::write(portrait(), dir.path(), dir.filePath("hong.bmp"), &error));
        }
        QVERIFY(!error.description.isEmpty());
        QCOMPARE(tree(dir.path()), (QMap<QString, QByteArray>{{"hong.bmp", "old photo"}}));
    }

    // The name found under another letter case is replaced in place; a second variant, and
    // every other file, stays as it was.
    void caseVariantWrittenInPlace_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("one variant") << QStringList{"hong.jpg"} << "hong.jpg";
        // The two names can lie side by side only on a file system that tells letter case apart.
        QTest::newRow("exact name wins") << QStringList{"hong.jpg", "HONG.JPG"} << "HONG.JPG";
        // Neither name matches HONG.JPG exactly, and the empty string says that either may be
        // replaced; the test then only asks that it be exactly one.
        QTest::newRow("two variants") << QStringList{"Hong.jpg", "hong.JPG"} << "";
    }
    void caseVariantWrittenInPlace() {
        QFETCH(QStringList, present);
        QFETCH(QString, replaced);
        QTemporaryDir dir;
        // Each file holds its own name as its content, so a file whose content differs later is
        // the one that was replaced.
        for (const QString& name : present)
            writeBytes(dir.filePath(name), name.toUtf8());
        writeBytes(dir.filePath("kim.jpg"), "kim");
        AppError error;
        const auto written =
            PhotoWriter::write(portrait(), dir.path(), dir.filePath("HONG.JPG"), &error);
        QVERIFY2(written, qPrintable(error.description));
        const auto after = tree(dir.path());
        // The variants and kim.jpg, and nothing else: a new HONG.JPG beside an existing hong.jpg
        // would make one too many.
        QCOMPARE(after.size(), present.size() + 1);
        QCOMPARE(after.value("kim.jpg"), QByteArray("kim"));
        int replacedCount = 0;
        for (const QString& name : present) {
            QVERIFY(after.contains(name));
            if (after.value(name) != name.toUtf8()) {
                ++replacedCount;
                // The returned path must be the name found on disk, not the spelling that was
                // asked for.
                QCOMPARE(*written, dir.filePath(name));
                QCOMPARE(formatByContent(*written), QByteArray("jpeg"));
            }
        }
        QCOMPARE(replacedCount, 1);
        if (!replaced.isEmpty())
            QCOMPARE(*written, dir.filePath(replaced));
    }

    // A chosen picture file is copied as it is, into an existing case variant of the name.
    void copiesBytesUnchanged() {
        QTemporaryDir dir;
        writeBytes(dir.filePath("HONG.jpg"), "old");
        // BMP bytes under a .jpg name: if the picture were encoded again to suit the extension,
        // the comparison at the end would fail.
        const QByteArray bmp = [] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            portrait().save(&buffer, "BMP");
            return bytes;
        }();
        AppError error;
        // The folder is passed with a slash at its end, which must not make the target look as if
        // it lay elsewhere.
        const auto written =
            PhotoWriter::writeBytes(bmp, dir.path() + "/", dir.filePath("hong.JPG"), &error);
        QVERIFY2(written, qPrintable(error.description));
        QCOMPARE(tree(dir.path()), (QMap<QString, QByteArray>{{"HONG.jpg", bmp}}));
    }

    // A photo of thousands of colours goes through the colour reduction; a few colours keep
    // their exact values.
    void gifColours() {
        QImage many(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < many.height(); ++y) {
            // Red grows across and green grows down, each reaching 255 at the far edge: 299 * 255
            // / 299 = 255. Blue wraps at 256, which adds many more combinations than the 256
            // colours a GIF palette can hold.
            for (int x = 0; x < many.width(); ++x)
                many.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, (x + y) % 256));
        }
        AppError error;
        const auto bytes = PhotoWriter::encode(many, PhotoWriter::Format::Gif, &error);
        QVERIFY2(bytes, qPrintable(error.description));
        QImage back = QImage::fromData(*bytes, "GIF");
        QCOMPARE(back.size(), QSize(300, 200));
        // The last pixel was written with red and green at 255. The reduction may shift them, but
        // a result of 200 or less would mean the colours were lost or the rows misplaced.
        const QColor corner = back.pixelColor(299, 199);
        QVERIFY2(corner.red() > 200 && corner.green() > 200, qPrintable(corner.name()));

        const auto few = PhotoWriter::encode(portrait(), PhotoWriter::Format::Gif, &error);
        QVERIFY(few);
        // QImage compares pixels only between like formats, and a GIF is read back with a format
        // of its own, so it is converted to that of portrait() first.
        back = QImage::fromData(*few, "GIF").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(back, portrait());
    }
};

// Painting rectangles on a QImage and encoding it need no GUI application, so this runs without a
// display.
QTEST_GUILESS_MAIN(TestPhotoWriter)
#include "tst_photowriter.moc"

/*
 * Checks the picture handling used for printing: reduction to one bit, reading files by their
 * content, and stretched drawing. Small pictures are painted in memory, passed through Imaging and
 * compared pixel by pixel, with a barcode decoder as a second judge where bars are involved. Files
 * for the reading tests are written to a temporary folder that goes away with each test row. The
 * last test chains the steps in their printing order, from drawn barcode to decoded page.
 */
#include <QtTest>

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/Barcode.h"
#include "platform/Imaging.h"
#include "support/BarcodeDecode.h"

namespace {

// Left half red, right half blue, a green bottom-right quarter.
QImage quarters(int width = 40, int height = 20) {
    // The picture starts all red, then blue covers the right half and green is painted over the
    // lower part of the blue, so the order of the fills matters. Taking width minus half the width
    // also covers odd sizes: a width of 5 gives 2 red columns and 3 blue ones.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter painter(&picture);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::green);
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Returns nothing because QVERIFY leaves its enclosing function with a bare return; on failure the
// test is marked as failed, but the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class TestImaging : public QObject {
    Q_OBJECT
  private slots:
    void oneBitCopy_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("black");
        QTest::newRow("white") << QColor(Qt::white) << false;
        QTest::newRow("black") << QColor(Qt::black) << true;
        QTest::newRow("light grey") << QColor(200, 200, 200) << false;
        QTest::newRow("dark grey") << QColor(60, 60, 60) << true;
        // This row and the next pin the threshold: 127 must turn black and 128 white.
        QTest::newRow("grey just below half") << QColor(127, 127, 127) << true;
        QTest::newRow("grey at half") << QColor(128, 128, 128) << false;
        // Brightness is weighted, not averaged. With the weights of Qt's qGray, (11 r + 16 g + 5
        // b) / 32, pure red comes to 87 and is dark, while yellow comes to 215 and is light.
        QTest::newRow("red is dark") << QColor(Qt::red) << true;
        QTest::newRow("yellow is light") << QColor(Qt::yellow) << false;
        QTest::newRow("navy") << QColor(0, 0, 128) << true;
        QTest::newRow("light cyan") << QColor(180, 255, 255) << false;
        QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << false;
        // Transparency counts as seen on white paper: black at alpha 100 leaves a grey of 155,
        // which is light, and at alpha 200 a grey of 55, which is dark.
        QTest::newRow("half transparent black") << QColor(0, 0, 0, 100) << false;
        QTest::newRow("mostly opaque black") << QColor(0, 0, 0, 200) << true;
    }
    void oneBitCopy() {
        QFETCH(QColor, colour);
        QFETCH(bool, black);
        // A row of 7 pixels does not fill a whole byte at one bit each, so mistakes in row padding
        // or bit order would show.
        QImage picture(7, 5, QImage::Format_ARGB32);
        picture.fill(colour);
        const QImage copy = Imaging::oneBitCopy(picture);
        QCOMPARE(copy.size(), picture.size());
        QCOMPARE(copy.depth(), 1);
        // Colours are compared rather than bit values, so it does not matter which of the two bit
        // values stands for black.
        const QRgb expected = black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int y = 0; y < copy.height(); ++y) {
            for (int x = 0; x < copy.width(); ++x)
                QCOMPARE(copy.pixel(x, y), expected);
        }
    }

    // A drawn barcode keeps its bars exactly: only pure black and white were in it.
    void oneBitCopyOfABarcode() {
        Barcode barcode;
        barcode.setSymbology(7);
        barcode.setData(u"CARD-01"_qs);
        barcode.setBackColor(0x00E0FFFF);  // pale yellow counts as light
        const QImage drawn = barcode.image(QSize(317, 93));
        const QImage copy = Imaging::oneBitCopy(drawn);
        QCOMPARE(copy.size(), QSize(317, 93));
        // Equal runs hold each bar to its exact width; the decoder below would still read a code
        // with a bar slightly off.
        QCOMPARE(BarcodeDecode::runs(copy.convertToFormat(QImage::Format_RGB32), 20),
                 BarcodeDecode::runs(drawn, 20));
        QCOMPARE(BarcodeDecode::decode(copy).text, u"CARD-01"_qs);
        // A null picture gives a null copy rather than an error.
        QVERIFY(Imaging::oneBitCopy(QImage()).isNull());
    }

    // The format comes from the content, whatever the name says.
    void readDecidesFromContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png named bmp") << "bartemp.bmp" << QByteArray("PNG");
        QTest::newRow("bmp named jpg") << "photo.jpg" << QByteArray("BMP");
        QTest::newRow("png without extension") << "picture" << QByteArray("PNG");
        QTest::newRow("bmp named gif") << "staticpic.gif" << QByteArray("BMP");
    }
    void readDecidesFromContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        const QImage picture = quarters();
        writeFile(dir.filePath(name), encoded(picture, format.constData()));
        AppError error;
        const QImage read = Imaging::read(dir.filePath(name), &error);
        QVERIFY2(!read.isNull(), qPrintable(error.description));
        // PNG and BMP both keep this picture without loss, so no differing pixel is allowed. The
        // conversion puts both pictures in the same pixel format before they are compared.
        QCOMPARE(
            BarcodeDecode::differingPixels(read.convertToFormat(QImage::Format_RGB32), picture), 0);
    }

    void readFailures_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("number");
        QTest::newRow("missing file") << "none.jpg" << int(AppError::FileNotFound);
        // A missing parent folder has its own number, apart from a missing file in a folder that
        // exists. A folder given in place of a file counts as a missing file.
        QTest::newRow("missing folder") << "nofolder/none.jpg" << int(AppError::PathNotFound);
        QTest::newRow("a folder") << "sub" << int(AppError::FileNotFound);
        QTest::newRow("not a picture") << "text.jpg" << AppError::InvalidPicture;
        // An empty file can be opened but has no content to recognise, so it counts as a bad
        // picture and not as a missing one.
        QTest::newRow("empty file") << "empty.bmp" << AppError::InvalidPicture;
    }
    void readFailures() {
        QFETCH(QString, relative);
        QFETCH(int, number);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(u"sub"_qs);
        writeFile(dir.filePath(u"text.jpg"_qs), "not a picture at all");
        writeFile(dir.filePath(u"empty.bmp"_qs), {});
        AppError error;
        QVERIFY(Imaging::read(dir.filePath(relative), &error).isNull());
        QCOMPARE(error.number, number);
        // The message has to carry the full path, not just the relative name from the table.
        QVERIFY(error.description.contains(dir.filePath(relative)));
    }

    void drawStretchedFillsTheRectangle() {
        QImage target(200, 100, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        // The 4 by 2 source covers x 10 to 169 and y 20 to 59, so each source pixel becomes a
        // block of 40 by 20. The points checked lie 2 pixels inside the corners; x 167, for
        // example, is (167 - 10) / 40, source column 3, which is blue above and green below.
        Imaging::drawStretched(painter, QRectF(10, 20, 160, 40), quarters(4, 2));
        painter.end();
        QCOMPARE(target.pixel(12, 22), qRgb(255, 0, 0));
        QCOMPARE(target.pixel(12, 57), qRgb(255, 0, 0));
        QCOMPARE(target.pixel(167, 22), qRgb(0, 0, 255));
        QCOMPARE(target.pixel(167, 57), qRgb(0, 255, 0));
        // These four strips together cover everything outside the rectangle, so a stretch that
        // spills over by one pixel on any side is caught.
        QVERIFY(BarcodeDecode::onlyColour(target, Qt::white, QRect(0, 0, 200, 20)));
        QVERIFY(BarcodeDecode::onlyColour(target, Qt::white, QRect(0, 60, 200, 40)));
        QVERIFY(BarcodeDecode::onlyColour(target, Qt::white, QRect(0, 0, 10, 100)));
        QVERIFY(BarcodeDecode::onlyColour(target, Qt::white, QRect(170, 0, 30, 100)));
    }

    // The barcode road of printing, in memory: drawn at the control's size in screen
    // pixels, made one-bit, stretched to the printed size on the page.
    void barcodeRoadInMemory() {
        Barcode barcode;
        barcode.setSymbology(13);
        barcode.setData(u"880123456789"_qs);
        // This comes to 200 by 60 pixels.
        const QImage drawn = barcode.image(QSize(3000 / 15, 900 / 15));
        const QImage oneBit = Imaging::oneBitCopy(drawn);
        QImage page(1000, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // The target is fractional on purpose: 624.6 / 200 is about 3.12 page pixels for each
        // source pixel, so equal bars cannot all come out equally wide, and the code must still be
        // readable.
        Imaging::drawStretched(painter, QRectF(100.4, 50.2, 624.6, 280.8), oneBit);
        painter.end();
        // Stretched without smoothing: nothing but black and white on the page.
        for (int y = 0; y < page.height(); y += 7) {
            // Each seventh row is checked, but in full width, since smoothing would show as grey
            // at the edges of the bars.
            for (int x = 0; x < page.width(); ++x) {
                // The mask removes the alpha byte, which is set in the value of an opaque pixel,
                // so that black compares as 0.
                const QRgb pixel = page.pixel(x, y) & 0xFFFFFF;
                QVERIFY(pixel == 0 || pixel == 0xFFFFFF);
            }
        }
        const BarcodeDecode::Decoded decoded = BarcodeDecode::decode(page);
        QCOMPARE(decoded.format, u"EAN-13"_qs);
        // The data had 12 digits and the 13th is the check digit. The digits in odd places add up
        // to 28 and those in even places to 33; 28 + 3 * 33 is 127, and 3 more reach the next
        // multiple of ten.
        QCOMPARE(decoded.text, u"8801234567893"_qs);
    }
};

QTEST_MAIN(TestImaging)
#include "tst_imaging.moc"

/*
 * Tests how a card side is written to a layout file. smallSide() builds a side in memory, and
 * goldenBytes is the exact file it must give; the tests save the one, compare with the other, and
 * read the file back through CardFormFile and CardSideBuilder to prove that a round trip loses
 * nothing. The remaining tests cover saves that must fail, where the file already on disk has to
 * keep its bytes. A change to the line format or to smallSide() needs the same change in
 * goldenBytes.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include "cardform/CardFormFile.h"
#include "cardform/CardFormReader.h"
#include "cardform/CardFormWriter.h"
#include "cardform/CardSideBuilder.h"
#include "store/SharedState.h"
#include "support/DesignerMessages.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

namespace {

// Two texts in slots 1 and 4 (and an emptied one in slot 6), a picture in slot 3, a barcode,
// the photo and a background.
CardSide smallSide() {
    CardSide side;
    side.head = {"2", u"가로"_qs, "Y", "DATA3"};
    // The blanks around this path, the picture path, the second caption and the printed width are
    // there to be trimmed: none of them appears in goldenBytes.
    side.background.path = u" /data/카드/배경.jpg "_qs;
    // Slots count from 0 and names in the file from 1, so index 2 is written as IMAGE3, and
    // texts[3] below as LABEL4.
    side.pictures[2] = CardPicture{{100, 100, 1000, 1100}, u" /data/로고.png"_qs};

    CardText fixed;
    // This text sets no data field, so it is written as a STATIC line. The next one has a field
    // and becomes a VARIABLE line, which carries that field after the name.
    fixed.box = {0, 0, 1200, 200};
    fixed.fontName = u"굴림체"_qs;
    fixed.fontSize = 10;
    fixed.caption = u"고정문자 1"_qs;
    side.texts[0] = fixed;

    CardText name;
    name.field = u"성명"_qs;
    name.align = 2;
    // Covers both forms of a fraction: 850.5 is written as "850.5", but 0.5 as ".5", without the
    // leading zero.
    name.box = {850.5f, 0.5f, 2000, 300};
    name.fontName = "NanumGothic";
    name.fontSize = 10.5f;
    // Bold and italic together are written as the single style number 3; the first text has
    // neither and gets 0.
    name.bold = true;
    name.italic = true;
    name.foreColor = 255;
    name.backColor = OleColor::White;
    name.caption = u" 홍길동 "_qs;
    side.texts[3] = name;

    // A copy of the first text with a box and font but no caption. It must leave no line, so
    // goldenBytes has no LABEL6.
    CardText emptied = fixed;
    emptied.caption.clear();
    side.texts[5] = emptied;

    // Symbology, sample, printed height and direction keep their defaults, which the file shows as
    // 3, 1234567890, an empty field and 0. The empty fixed text also leaves an empty field, hence
    // the "##" before the colour.
    CardBarcode barcode;
    barcode.box = {100, 2000, 2700, 435};
    barcode.dot = 2;
    barcode.field = u"학번"_qs;
    barcode.formula = u"학번+차수"_qs;
    barcode.backColor = OleColor::WindowBackground;
    barcode.printedWidth = " 2700 ";
    side.barcode = barcode;

    side.photo = CardBox{3600, 200, 1000, 1100};
    return side;
}

// The file of smallSide(), byte for byte: CP949, CR LF, "#" closing the head line only.
const QByteArray goldenBytes =
    "2#\xB0\xA1\xB7\xCE#Y#DATA3#\r\n"
    "BACKGROUND#BACKGROUND#/data/\xC4\xAB\xB5\xE5/\xB9\xE8\xB0\xE6.jpg\r\n"
    "IMAGE#IMAGE3#100#100#1000#1100#/data/\xB7\xCE\xB0\xED.png\r\n"
    "STATIC#LABEL1#0#0#0#1200#200#\xB1\xBC\xB8\xB2\xC3\xBC#10#0#-2147483640#-2147483643#"
    "\xB0\xED\xC1\xA4\xB9\xAE\xC0\xDA 1\r\n"
    "VARIABLE#LABEL4#\xBC\xBA\xB8\xED#2#850.5#.5#2000#300#NanumGothic#10.5#3#255#16777215#"
    "\xC8\xAB\xB1\xE6\xB5\xBF\r\n"
    "BARCODE#3#100#2000#2700#435#2#\xC7\xD0\xB9\xF8#\xC7\xD0\xB9\xF8+\xC2\xF7\xBC\xF6##"
    "-2147483643#1234567890#2700##0\r\n"
    "PHOTO#PHOTO#3600#200#1000#1100\r\n";

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file fails the comparison with
    // goldenBytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every row starts
// with a new TestEnv and its own Cards folder.
class TestCardForm : public QObject {
    Q_OBJECT
  private:
    QString cardsFolder() const { return env_->programFolder() + "/Cards"; }

    std::unique_ptr<TestEnv> env_;

  private slots:
    void init() {
        env_ = std::make_unique<TestEnv>();
        QVERIFY(QDir().mkpath(cardsFolder()));
    }
    void cleanup() { env_.reset(); }

    void goldenFile() {
        const QString path = cardsFolder() + u"/학생증.cdf"_qs;
        AppError error;
        QVERIFY2(CardFormWriter::save(path, smallSide(), &error), qPrintable(error.description));
        QCOMPARE(readAll(path), goldenBytes);
    }

    void writeReadWriteGivesTheSameBytes() {
        const QString path = cardsFolder() + "/card.cdf";
        QVERIFY(CardFormWriter::save(path, smallSide()));
        const auto lines = CardFormFile::readLines(path);
        QVERIFY(lines);

        // Reading also fills the shared layout and object variables passed here, which the checks
        // further down rely on.
        const auto read = CardSideBuilder::read(*lines, shared().layout, shared().object);
        QCOMPARE(read.headFields, 4);
        QVERIFY(read.unbuilt.isEmpty());
        QCOMPARE(read.side.texts[3]->caption, u"홍길동"_qs);
        QCOMPARE(read.side.texts[0]->style(), 0);
        QCOMPARE(read.side.texts[3]->style(), 3);
        QVERIFY(!read.side.texts[5]);  // an emptied caption is not written
        QCOMPARE(read.side.pictures[2]->path, u"/data/로고.png"_qs);

        // Every reader leaves the layout header in the shared variables.
        QCOMPARE(shared().layout.CardSides, QString("2"));
        QCOMPARE(shared().layout.CardDirection, u"가로"_qs);
        QCOMPARE(shared().layout.MsField, QString("DATA3"));
        QCOMPARE(shared().layout.BarFormula, u"학번+차수"_qs);
        // The object variables hold the line read last, and the photo is the last line of the
        // file.
        QCOMPARE(shared().object.ObjKind, QString("PHOTO"));

        const QString again = cardsFolder() + "/again.cdf";
        QVERIFY(CardFormWriter::save(again, read.side));
        QCOMPARE(readAll(again), goldenBytes);
    }

    void sideWithoutObjectsIsTwoLines() {
        CardSide side;
        side.head = {"1", u"세로"_qs, "N", ""};
        // The background line is written even without a path. The empty stripe field still has its
        // own "#", so the head line ends in "N##".
        QCOMPARE(*CardFormWriter::encode(side),
                 QByteArray("1#\xBC\xBC\xB7\xCE#N##\r\nBACKGROUND#BACKGROUND#\r\n"));
    }

    void writerTakesTheSharedHeadAndBarcodeData() {
        shared().layout.CardSides = "1";
        shared().layout.CardDirection = u"세로"_qs;
        shared().layout.MsEncode = "N";
        shared().layout.BarField = "DATA2";
        shared().layout.BarFormula = "DATA2+" + u"사용문자열"_qs;
        shared().layout.BarString = "K-";
        CardSide side;
        // Head and barcode data are copied out of the shared variables before writing. The
        // barcode's other values are its defaults: box 0, 0, 2700, 435, dot 0 and a white
        // background, 16777215.
        side.head = CardFormHead::of(shared().layout);
        side.barcode = CardBarcode{};
        side.barcode->takeData(shared().layout);
        const QStringList lines = *CardFormWriter::lines(side);
        QCOMPARE(lines.first(), u"1#세로#N##"_qs);
        QCOMPARE(lines.last(), "BARCODE#3#0#0#2700#435#0#DATA2#DATA2+" + u"사용문자열"_qs +
                                   "#K-#16777215#1234567890###0");
    }

    void characterOutsideTheCodePageBecomesQuestionMark() {
        CardSide side;
        side.head = {"1", "", "N", ""};
        side.background.path = u"/data/😀.jpg"_qs;
        // The emoji takes two UTF-16 units but must give one question mark. Splitting at the line
        // feed leaves the carriage return at the end of the piece.
        QCOMPARE(CardFormWriter::encode(side)->split('\n').at(1),
                 QByteArray("BACKGROUND#BACKGROUND#/data/?.jpg\r"));
    }

    void refusedTextKeepsTheOldFile_data() {
        // The number selects the case in the test's switch, and the object is the name that the
        // error description must start with.
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("object");
        QTest::newRow("# in a fixed caption") << 0 << "LABEL1";
        QTest::newRow("CR in a data caption") << 1 << "LABEL4";
        QTest::newRow("LF in a data field") << 2 << "LABEL4";
        QTest::newRow("# in a picture path") << 3 << "IMAGE3";
        QTest::newRow("# in the barcode sample") << 4 << "BARCOD1";
        QTest::newRow("# in the barcode fixed text") << 5 << "BARCOD1";
        QTest::newRow("# in the stripe field") << 6 << "HEAD";
        QTest::newRow("LF in a font name") << 7 << "LABEL1";
        QTest::newRow("# in the background path") << 8 << "BACKGROUND";
    }
    void refusedTextKeepsTheOldFile() {
        QFETCH(int, what);
        QFETCH(QString, object);
        const QString path = cardsFolder() + "/card.cdf";
        // A good file is written first, so that the last comparison can show that the refused save
        // left it alone.
        QVERIFY(CardFormWriter::save(path, smallSide()));

        CardSide side = smallSide();
        // Each case puts one separator, "#", CR or LF, into one text of a side that could
        // otherwise be saved, so the refusal can come from that text alone.
        switch (what) {
            case 0:
                side.texts[0]->caption = "A#B";
                break;
            case 1:
                side.texts[3]->caption = "A\rB";
                break;
            case 2:
                side.texts[3]->field = "DATA\n1";
                break;
            case 3:
                side.pictures[2]->path = "/data/#1.png";
                break;
            case 4:
                side.barcode->sample = "12#34";
                break;
            case 5:
                side.barcode->fixedText = "#";
                break;
            case 6:
                side.head.msField = "DATA#3";
                break;
            case 7:
                side.texts[0]->fontName = "Nanum\nGothic";
                break;
            case 8:
                side.background.path = "/data/#bg.jpg";
                break;
        }
        AppError error;
        QVERIFY(!CardFormWriter::save(path, side, &error));
        QCOMPARE(error.number, CardFormWriter::RefusedText);
        QVERIFY2(error.description.startsWith(object + ": "), qPrintable(error.description));
        QVERIFY(error.description.contains(DesignerMessages::TextRefused));
        QCOMPARE(readAll(path), goldenBytes);
    }

    void failedWriteKeepsTheOldFile() {
        const QString path = cardsFolder() + "/card.cdf";
        QVERIFY(CardFormWriter::save(path, smallSide()));
        CardSide changed = smallSide();
        changed.texts[0]->caption = u"바뀐 글자"_qs;
        AppError error;
        {
            // noRoom lives only inside this block, so the checks below run after it is gone.
            WriteFailure noRoom;
            QVERIFY(!CardFormWriter::save(path, changed, &error));
        }
        QVERIFY(error.number != 0);
        QVERIFY(!error.description.isEmpty());
        QCOMPARE(readAll(path), goldenBytes);
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would also be noticed.
        QCOMPARE(QDir(cardsFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"card.cdf"});
    }

    void missingFolderIsReported() {
        // init creates only Cards, so this folder does not exist, and saving must not create the
        // file.
        const QString path = env_->programFolder() + "/NoCards/card.cdf";
        AppError error;
        QVERIFY(!CardFormWriter::save(path, smallSide(), &error));
        QCOMPARE(error.number, AppError::PathNotFound);
        QVERIFY(!QFile::exists(path));
    }

    void unwritableTargetIsReportedAndNothingIsLeft() {
        const QString path = cardsFolder() + "/card.cdf";
        QVERIFY(QDir().mkpath(path));  // a folder where the file should go
        AppError error;
        QVERIFY(!CardFormWriter::save(path, smallSide(), &error));
        QVERIFY(error.number != 0);
        QVERIFY(QFileInfo(path).isDir());
        // The filter leaves folders out, so the folder named card.cdf is not listed and any file
        // shown would be a remnant of the save.
        QCOMPARE(QDir(cardsFolder()).entryList(QDir::Files), QStringList());
    }

    // Saving writes the one file the name stands for, and deletes none: a variant in another
    // letter case is written in place when the exact name is missing, and left alone beside it.
    void savesOnlyTheNamedFile() {
        const auto write = [this](const QString& name) {
            QFile file(cardsFolder() + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The old content holds the file's own name, so the checks can tell which of two
            // variants was overwritten.
            file.write("old " + name.toLatin1() + "\r\n");
        };
        write("CARD.cdf");
        QVERIFY(CardFormWriter::save(cardsFolder() + "/card.cdf", smallSide()));
        QCOMPARE(QDir(cardsFolder()).entryList(QDir::Files), QStringList{"CARD.cdf"});
        QCOMPARE(readAll(cardsFolder() + "/CARD.cdf"), goldenBytes);

        // Now both spellings exist and the exact name must win. This needs a file system that
        // tells letter case apart, since the two names have to be two files.
        write("Card.cdf");
        write("CARD.cdf");
        QVERIFY(CardFormWriter::save(cardsFolder() + "/Card.cdf", smallSide()));
        QCOMPARE(readAll(cardsFolder() + "/CARD.cdf"), QByteArray("old CARD.cdf\r\n"));
        QCOMPARE(readAll(cardsFolder() + "/Card.cdf"), goldenBytes);
    }

    void storableTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << u"홍길동 1"_qs << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks and punctuation") << "  a+b, (c) " << true;
        QTest::newRow("hash") << "No#1" << false;
        QTest::newRow("carriage return") << "a\r" << false;
        // The separator stands first here and last in the row above, so a check that looks at one
        // end only would fail.
        QTest::newRow("line feed") << "\nb" << false;
    }
    void storableTexts() {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        QCOMPARE(CardFormText::isStorable(text), storable);
    }
};

QTEST_APPLESS_MAIN(TestCardForm)
#include "tst_cardform.moc"

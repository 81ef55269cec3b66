/*
 * Draws barcodes of the 17 symbologies into images, and once onto a PDF page, and reads them back
 * to check text, size, place and colour. makeBarcode() sets up a code, drawn() paints it, and
 * BarcodeDecode then decodes the picture or measures its bars. Symbologies 1, 10 and 15 are not
 * decoded but worked out bar by bar from their own rules. The images start out green, so that
 * pixels the drawing leaves alone can be told from its back colour. draw() returns an empty
 * optional on success and an AppError otherwise.
 */
#include <QtTest>

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Barcode.h"
#include "platform/BarcodeSymbology.h"
#include "platform/OleColor.h"
#include "support/BarcodeDecode.h"

namespace {

// Dot 0 stretches the symbol to its box and direction 0 leaves it unturned, so tests that are
// about neither can leave both out.
Barcode makeBarcode(int symbology, const QString& data, double dot = 0, double direction = 0) {
    Barcode barcode;
    barcode.setSymbology(symbology);
    barcode.setData(data);
    barcode.setDot(dot);
    barcode.setDirection(direction);
    return barcode;
}

// The whole picture is the target rectangle. The outcome is handed over only if the caller passes
// error; without it a failure shows in the picture alone.
QImage drawn(const Barcode& barcode, const QSize& size = QSize(600, 160),
             std::optional<AppError>* error = nullptr) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QPainter painter(&picture);
    const auto failed = barcode.draw(painter, QRectF(picture.rect()));
    if (error)
        *error = failed;
    return picture;
}

// Dark pixels' bounding box.
QRect inkBox(const QImage& picture) {
    // Starts as a null rectangle. Uniting that with another gives the other, so the first dark
    // pixel sets the box, and a picture without dark pixels returns it null.
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (BarcodeDecode::isDark(picture.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The row through the middle of the bars, clear of the text below them.
int barRow(const QImage& picture) {
    return picture.height() / 3;
}

// Bars of a pattern as narrow (false) or wide (true), checking that every space is narrow.
QList<bool> barWidthsWithNarrowSpaces(const QList<int>& runs) {
    const QList<int> m = BarcodeDecode::modules(runs);
    QList<bool> wide;
    // The first run is a bar, so even places are bars and odd places are spaces. A single space
    // that is not one module wide empties the whole result, and the caller's count of bars then
    // fails.
    for (int i = 0; i < m.size(); ++i) {
        if (i % 2 == 0)
            wide << (m[i] >= 2);
        else if (m[i] != 1)
            return {};
    }
    return wide;
}

}  // namespace

class TestBarcode : public QObject {
    Q_OBJECT
  private slots:
    void listIsTheDesignersList() {
        const QStringList names = BarcodeSymbologies::names();
        QCOMPARE(names.size(), 17);
        QCOMPARE(names.first(), u"2 of 5"_qs);
        // The list counts from 0 and the symbologies from 1, so place 2 holds symbology 3 and
        // place 14 holds symbology 15.
        QCOMPARE(names.at(2), u"3 of 9"_qs);
        QCOMPARE(names.at(14), u"PostNet"_qs);
        QCOMPARE(names.last(), u"ANSI 3 of 9(Extended)"_qs);
        // 0 and 18 lie just outside the range on either side, and find() gives null for both.
        QVERIFY(!BarcodeSymbologies::find(0));
        QVERIFY(!BarcodeSymbologies::find(18));
        QCOMPARE(BarcodeSymbologies::find(8)->name, "Code 128C");
    }

    // Each symbology that ZXing reads, drawn and decoded back.
    void decodesBack_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("extended");
        QTest::newRow("2 interleaved") << 2 << "1234567890"
                                       << "ITF"
                                       << "1234567890" << false;
        // This code packs its digits in pairs, so nine digits get a 0 in front to make ten.
        QTest::newRow("2 interleaved odd") << 2 << "123456789"
                                           << "ITF"
                                           << "0123456789" << false;
        QTest::newRow("3 code 39") << 3 << "CARD-01"
                                   << "Code39"
                                   << "CARD-01" << false;
        // Plain Code 39 has no small letters. They are drawn as capitals, not refused, and Code 93
        // does the same below.
        QTest::newRow("3 lower as capitals") << 3 << "card01"
                                             << "Code39"
                                             << "CARD01" << false;
        QTest::newRow("4 codabar") << 4 << "1234567890"
                                   << "Codabar"
                                   << "1234567890" << false;
        // The B and C in the data serve as start and stop characters, and the decoder returns only
        // what lies between them.
        QTest::newRow("4 codabar own start") << 4 << "B40-12$C"
                                             << "Codabar"
                                             << "40-12$" << false;
        // Extended Code 39 writes a small letter as two characters. The decoder has to be told to
        // join them again, hence the true in the last column.
        QTest::newRow("5 extended 39") << 5 << "Card-01a"
                                       << "Code39"
                                       << "Card-01a" << true;
        // Set A has control characters such as the tab, but no small letters; the error table has
        // a row for those.
        QTest::newRow("6 code 128A") << 6 << "CARD\t01"
                                     << "Code128"
                                     << "CARD\t01" << false;
        QTest::newRow("7 code 128B") << 7 << "card-01"
                                     << "Code128"
                                     << "card-01" << false;
        QTest::newRow("8 code 128C") << 8 << "1234567890"
                                     << "Code128"
                                     << "1234567890" << false;
        // Set C holds two digits to a character, which leaves the fifth digit over. It still comes
        // back without the leading 0 that symbology 2 adds.
        QTest::newRow("8 code 128C odd") << 8 << "12345"
                                         << "Code128"
                                         << "12345" << false;
        // Padded to the eleven digits 01234567890. Those in odd places add up to 20, times 3 is
        // 60, and the others to 25; 85 needs a check digit of 5.
        QTest::newRow("9 upc-a padded") << 9 << "1234567890"
                                        << "UPC-A"
                                        << "012345678905" << false;
        // Eleven digits need no padding: 3 x 14 + 16 = 58, so the check digit is 2.
        QTest::newRow("9 upc-a") << 9 << "03600029145"
                                 << "UPC-A"
                                 << "036000291452" << false;
        QTest::newRow("11 code 93") << 11 << "CARD-01"
                                    << "Code93"
                                    << "CARD-01" << false;
        QTest::newRow("11 lower as capitals") << 11 << "card"
                                              << "Code93"
                                              << "CARD" << false;
        // The last column concerns Code 39 only; Code 93 gives its small letters back without it.
        QTest::newRow("12 extended 93") << 12 << "Card-01a"
                                        << "Code93"
                                        << "Card-01a" << false;
        // From the left the weights are 1 and 3 in turn: 20 + 3 x 23 = 89, so the check digit is
        // 1.
        QTest::newRow("13 ean-13") << 13 << "400638133393"
                                   << "EAN-13"
                                   << "4006381333931" << false;
        // A thirteenth digit is taken as the check digit and has to be the right one; the code
        // then reads the same as from twelve digits.
        QTest::newRow("13 with check") << 13 << "4006381333931"
                                       << "EAN-13"
                                       << "4006381333931" << false;
        // Two zeros go in front to make twelve digits, and 25 + 3 x 20 = 85 gives the check digit
        // 5.
        QTest::newRow("13 padded") << 13 << "1234567890"
                                   << "EAN-13"
                                   << "0012345678905" << false;
        // With seven digits the weights start at 3: 3 x 24 + 14 = 86, so the check digit is 4.
        QTest::newRow("14 ean-8") << 14 << "9638507"
                                  << "EAN-8"
                                  << "96385074" << false;
        // Padded to 0000123: 3 x (1 + 3) + 2 = 14, so the check digit is 6.
        QTest::newRow("14 padded") << 14 << "123"
                                   << "EAN-8"
                                   << "00001236" << false;
        // Modulo 43: C12 A10 R27 D13 0 1 = 63, 63 mod 43 = 20 = K.
        QTest::newRow("16 ansi 39") << 16 << "CARD01"
                                    << "Code39"
                                    << "CARD01K" << false;
        // A digit counts as its own value: 1 to 9 and 0 add up to 45, and 45 mod 43 = 2.
        QTest::newRow("16 ansi digits") << 16 << "1234567890"
                                        << "Code39"
                                        << "12345678902" << false;
        // C12 +41 A10 +41 R27 +41 D13 1 = 186, 186 mod 43 = 14 = E.
        QTest::newRow("17 ansi extended") << 17 << "Card1"
                                          << "Code39"
                                          << "Card1E" << true;
    }
    void decodesBack() {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(bool, extended);
        std::optional<AppError> error;
        const QImage picture = drawn(makeBarcode(symbology, data), QSize(600, 160), &error);
        // The condition inside the message keeps an empty optional from being read, should the
        // macro evaluate the message on success too.
        QVERIFY2(!error, qPrintable(error ? error->description : QString()));
        const BarcodeDecode::Decoded decoded =
            BarcodeDecode::decode(picture, {.format = format, .extendedCode39 = extended});
        QVERIFY(decoded.found);
        QCOMPARE(decoded.format, format);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.orientation, 0);
    }

    // Industrial 2 of 5: two of five bars wide, every space narrow. Start wide wide narrow,
    // stop wide narrow wide; bars weighted 1 2 4 7 and parity, 0 written as 4 + 7.
    void industrialTwoOfFivePattern() {
        // 1 and 2 each use the parity bar, 9 is 2 + 7, and 0 is the special case 4 + 7 = 11.
        const QImage picture = drawn(makeBarcode(1, u"1290"_qs), QSize(800, 120));
        const QList<bool> wide = barWidthsWithNarrowSpaces(BarcodeDecode::runs(picture, 30));
        // 26 bars, so no check digit is added. The count has to come before the indexing below,
        // because a wide space would have left the list empty.
        QCOMPARE(wide.size(), 3 + 4 * 5 + 3);
        QCOMPARE(wide.mid(0, 3), (QList<bool>{true, true, false}));
        QCOMPARE(wide.mid(wide.size() - 3), (QList<bool>{true, false, true}));
        // The fifth bar is the parity bar and adds nothing to the value.
        const QList<int> weights{1, 2, 4, 7, 0};
        QString digits;
        for (int d = 0; d < 4; ++d) {
            int value = 0;
            int wideCount = 0;
            for (int b = 0; b < 5; ++b) {
                if (wide[3 + 5 * d + b]) {
                    value += weights[b];
                    ++wideCount;
                }
            }
            // Tells a misread bar apart even where the weights would still add up to a digit.
            QCOMPARE(wideCount, 2);
            digits += QString::number(value == 11 ? 0 : value);
        }
        QCOMPARE(digits, u"1290"_qs);
    }

    // MSI: each digit four bits, most significant first; 1 is a wide bar and narrow space,
    // 0 a narrow bar and wide space. Start is a 1 bit, stop a 0 bit and a narrow bar. The
    // modulo 10 check digit: double the number made of every second digit from the right,
    // add its digits and the other digits, and make the sum up to a multiple of ten.
    void msiPattern() {
        const QImage picture = drawn(makeBarcode(10, u"1234"_qs), QSize(800, 120));
        const QList<int> m = BarcodeDecode::modules(BarcodeDecode::runs(picture, 30));
        // 2 runs for the start, 5 digits of 4 bits with a bar and a space each, and 3 runs for the
        // stop make 45. The fifth digit is the check digit.
        QCOMPARE(m.size(), 2 + 5 * 4 * 2 + 3);
        QCOMPARE(m.mid(0, 2), (QList<int>{2, 1}));
        QCOMPARE(m.mid(m.size() - 3), (QList<int>{1, 2, 1}));
        QString digits;
        for (int d = 0; d < 5; ++d) {
            int value = 0;
            for (int bit = 0; bit < 4; ++bit) {
                // Each digit takes 8 places after the 2 of the start. For digit 1 and bit 2 the
                // bar is at 2 + 8 + 4 = 14 and the space at 15.
                const int bar = m[2 + 8 * d + 2 * bit];
                const int space = m[3 + 8 * d + 2 * bit];
                // One of the pair must be wide and the other narrow; two narrow or two wide runs
                // are no bit.
                QVERIFY(bar + space == 3);
                // For the bits 0 1 0 0 the value goes 0, 1, 2, 4.
                value = value * 2 + (bar == 2 ? 1 : 0);
            }
            digits += QString::number(value);
        }
        const QString data = u"1234"_qs;
        // For 1234 this becomes 24. The loop takes the 4 before the 2, and prepending puts them
        // back in reading order; the 3 and the 1 go into the sum.
        QString odd;
        int sum = 0;
        for (int i = int(data.size()) - 1; i >= 0; --i) {
            if ((data.size() - 1 - i) % 2 == 0)
                odd.prepend(data[i]);
            else
                sum += data[i].digitValue();
        }
        for (QChar c : QString::number(odd.toInt() * 2))
            sum += c.digitValue();
        // 24 doubled is 48, and 3 + 1 + 4 + 8 = 16 leaves a check digit of 4. The outer % 10 turns
        // a result of 10 into 0 when the sum is already a multiple of ten.
        QCOMPARE(digits, data + QString::number((10 - sum % 10) % 10));
        // The fixed text holds even if the calculation above and the drawing were wrong in the
        // same way.
        QCOMPARE(digits, u"12344"_qs);
    }

    // PostNet: full and half bars, a full frame bar at each end, each digit five bars of
    // which two are full, weighted 7 4 2 1 0 (0 written as 7 + 4), and a check digit that
    // makes the digit sum a multiple of ten. All bars stand on one line.
    void postnetPattern() {
        const QImage picture = drawn(makeBarcode(15, u"12345"_qs), QSize(600, 80));
        // PostNet has no text line, so the lowest dark row is the foot of the bars. Reading along
        // it finds the half bars as well, which a row higher up could miss.
        const int base = inkBox(picture).bottom();
        const QList<BarcodeDecode::Bar> bars = BarcodeDecode::bars(picture, base);
        // Two frame bars and six digits of five bars, the check digit included, make 32.
        QCOMPARE(bars.size(), 2 + 6 * 5);
        int tallest = 0;
        for (const auto& bar : bars) {
            QCOMPARE(bar.bottom, base);
            tallest = std::max(tallest, bar.bottom - bar.top + 1);
        }
        QList<bool> full;
        // The limit of three quarters lies between a half bar and a full one, so a pixel of
        // rounding does not change the answer.
        for (const auto& bar : bars)
            full << (bar.bottom - bar.top + 1 > tallest * 3 / 4);
        QVERIFY(full.first() && full.last());
        const QList<int> weights{7, 4, 2, 1, 0};
        QString digits;
        int sum = 0;
        for (int d = 0; d < 6; ++d) {
            int value = 0;
            int fullCount = 0;
            for (int b = 0; b < 5; ++b) {
                // Bar 0 is the frame, so a digit starts at 1 + 5 * d. The last one ends at bar 30,
                // and bar 31 closes the frame.
                if (full[1 + 5 * d + b]) {
                    value += weights[b];
                    ++fullCount;
                }
            }
            QCOMPARE(fullCount, 2);
            value = value == 11 ? 0 : value;
            sum += value;
            digits += QString::number(value);
        }
        QCOMPARE(digits, u"123455"_qs);
        // 1 + 2 + 3 + 4 + 5 = 15, and the check digit 5 brings the sum to 20.
        QCOMPARE(sum % 10, 0);
    }

    void humanReadableLine_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("line");
        QTest::newRow("2 of 5") << 1 << "1234" << true;
        QTest::newRow("3 of 9") << 3 << "1234" << true;
        QTest::newRow("code 128B") << 7 << "1234" << true;
        QTest::newRow("msi") << 10 << "1234" << true;
        QTest::newRow("ean-13") << 13 << "1234" << true;
        QTest::newRow("postnet") << 15 << "12345" << false;
    }
    void humanReadableLine() {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(bool, line);
        const QImage picture = drawn(makeBarcode(symbology, data), QSize(600, 160));
        // The lowest foot counts, because the bars of a code need not all end at one height; EAN
        // guard bars commonly reach further down.
        int lowestBar = 0;
        for (const auto& bar : BarcodeDecode::bars(picture, barRow(picture)))
            lowestBar = std::max(lowestBar, bar.bottom);
        const QRect ink = inkBox(picture);
        // Ink below the lowest bar can only be the text; without a text line both bottoms are the
        // same row.
        QCOMPARE(ink.bottom() > lowestBar, line);
    }

    // Clockwise quarter turns; multiples of 90 count as degrees.
    void directionTurnsTheCode_data() {
        QTest::addColumn<double>("direction");
        QTest::addColumn<int>("turns");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 3;
        QTest::newRow("4 full turn") << 4.0 << 0;
        // Turns count modulo 4, so 5 is the same as 1, and -1 below is the same as 3.
        QTest::newRow("5") << 5.0 << 1;
        QTest::newRow("-1") << -1.0 << 3;
        // Taken as quarter turns, 90 would give 90 mod 4 = 2; the expected 1 shows that it is read
        // as degrees.
        QTest::newRow("90 degrees") << 90.0 << 1;
        QTest::newRow("180 degrees") << 180.0 << 2;
        QTest::newRow("270 degrees") << 270.0 << 3;
        QTest::newRow("-90 degrees") << -90.0 << 3;
        // A half goes to the even neighbour, so 1.5 rounds up and 2.5 rounds down, both to 2.
        QTest::newRow("1.5 rounds to 2") << 1.5 << 2;
        QTest::newRow("2.5 rounds to 2") << 2.5 << 2;
    }
    void directionTurnsTheCode() {
        QFETCH(double, direction);
        QFETCH(int, turns);
        // An odd number of quarter turns swaps the sides of the box, so that the code still runs
        // along the long one.
        const bool across = turns % 2 == 1;
        const QSize size = across ? QSize(160, 600) : QSize(600, 160);
        const QImage picture = drawn(makeBarcode(7, u"card-01"_qs, 0, direction), size);
        const BarcodeDecode::Decoded decoded = BarcodeDecode::decode(picture);
        QVERIFY(decoded.found);
        QCOMPARE(decoded.text, u"card-01"_qs);
        // Brings a negative orientation into range first: -90 becomes 270, that is three turns.
        QCOMPARE((decoded.orientation + 360) % 360, turns * 90);
        // Bars across the run of the code: many runs along it, none across it.
        const QList<int> along =
            across ? BarcodeDecode::columnRuns(picture, 80) : BarcodeDecode::runs(picture, 80);
        // In set B this text takes a start, seven characters and a check of 6 runs each and a stop
        // of 7, which makes 61. A line running along the bars would cross far fewer.
        QVERIFY(along.size() > 40);
    }

    // At a dot width the symbol starts at the box's top-left corner, whatever its turn.
    void dotWidthFromTopLeft_data() {
        QTest::addColumn<int>("turns");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void dotWidthFromTopLeft() {
        QFETCH(int, turns);
        const bool across = turns % 2 == 1;
        const QSize size = across ? QSize(100, 900) : QSize(900, 100);
        const QImage picture = drawn(makeBarcode(7, u"CARD01"_qs, 2, turns), size);
        const QRect ink = inkBox(picture);
        // CARD01 in set B: start, six characters, check (11 modules each), stop (13),
        // and 10 modules of quiet zone at each end: 121 modules of 2 pixels.
        const int length = 121 * 2;
        if (across) {
            // The quiet zone of 10 modules at 2 pixels is 20. The box is 900 long, so a symbol
            // centred in it or set at its far end would miss this by far.
            QCOMPARE(ink.top(), 20);
            // bottom() is the last row inside the rectangle, hence the - 1: 242 - 20 - 1 = 221.
            QCOMPARE(ink.bottom(), length - 20 - 1);
        } else {
            QCOMPARE(ink.left(), 20);
            QCOMPARE(ink.right(), length - 20 - 1);
        }
        const QList<int> runs =
            across ? BarcodeDecode::columnRuns(picture, 50) : BarcodeDecode::runs(picture, 50);
        // The narrowest run is one module, exactly the dot width, so nothing has been stretched to
        // the box.
        QCOMPARE(*std::min_element(runs.begin(), runs.end()), 2);
        QVERIFY(BarcodeDecode::decode(picture).found);
    }

    void dotZeroStretchesAndWideDotFits_data() {
        QTest::addColumn<double>("dot");
        QTest::newRow("0 stretches") << 0.0;
        // 121 modules of 40 pixels would need 4840 where the box has 605, so the symbol is fitted
        // to the box as for dot 0.
        QTest::newRow("too wide for the box") << 40.0;
    }
    void dotZeroStretchesAndWideDotFits() {
        QFETCH(double, dot);
        const QImage picture = drawn(makeBarcode(7, u"CARD01"_qs, dot), QSize(605, 100));
        const QRect ink = inkBox(picture);
        // 121 modules over 605 pixels: 5 each, quiet zones of 50.
        QCOMPARE(ink.left(), 50);
        QCOMPARE(ink.right(), 605 - 50 - 1);
        QVERIFY(BarcodeDecode::decode(picture).found);
    }

    // Bars far taller than the encoder's own limit still fill the box.
    void veryTallBox() {
        std::optional<AppError> error;
        // 121 modules of one pixel: bars of some 2600 modules.
        const QImage picture = drawn(makeBarcode(7, u"CARD01"_qs), QSize(130, 2600), &error);
        QVERIFY2(!error, qPrintable(error ? error->description : QString()));
        const QList<BarcodeDecode::Bar> bars = BarcodeDecode::bars(picture, 100);
        QVERIFY(!bars.isEmpty());
        // The bars have to run from the very first row to beyond row 2500; what is left of the
        // 2600 goes to the text.
        QCOMPARE(bars.first().top, 0);
        QVERIFY(bars.first().bottom > 2500);
        QCOMPARE(BarcodeDecode::decode(picture).text, u"CARD01"_qs);
    }

    // A box very long and very thin pulls the text under the bars far out of shape: it is
    // drawn in a shape the font engine can draw (which fails on it otherwise), and the bars of
    // a visible box are still there.
    void longThinBoxes_data() {
        QTest::addColumn<QSizeF>("box");
        QTest::newRow("200,000 by .05") << QSizeF(200000, 0.05);
        QTest::newRow("2,000,000 by .001") << QSizeF(2e6, 0.001);
        QTest::newRow(".05 by 200,000") << QSizeF(0.05, 200000);
        QTest::newRow("1016 by .2: a twip high at 300 dpi") << QSizeF(1016, 0.2);
        QTest::newRow("300 by 4: visible") << QSizeF(300, 4);
    }
    void longThinBoxes() {
        QFETCH(QSizeF, box);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::green);
        for (const int symbology : {1, 3, 7, 12, 15, 17}) {
            // Ten digits are valid data for all six symbologies, so an error here would come from
            // the shape of the box.
            const Barcode barcode = makeBarcode(symbology, QStringLiteral("1234567890"));
            // Declared inside the loop so that it ends with each pass: an image can have only one
            // active painter at a time, and the pixels are read after the loop.
            QPainter painter(&picture);
            QVERIFY(!barcode.draw(painter, QRectF(QPointF(0, 0), box)));
        }
        if (box.height() >= 1)
            QVERIFY(!inkBox(picture.copy(0, 0, 300, 4)).isEmpty());
    }

    void settingsAreWholeNumbers() {
        Barcode barcode;
        // A new Barcode is symbology 3 with dot 0 before anything is set.
        QCOMPARE(barcode.symbology(), 3);
        QCOMPARE(barcode.dot(), qint16(0));
        // Halves go to the even neighbour here too: 2.5 gives 2, but 3.5 gives 4.
        barcode.setDot(2.5);
        QCOMPARE(barcode.dot(), qint16(2));
        barcode.setDot(3.5);
        QCOMPARE(barcode.dot(), qint16(4));
        // A value beyond the 16-bit range stops at the largest one, 32767, and does not wrap
        // round.
        barcode.setDot(1e9);
        QCOMPARE(barcode.dot(), qint16(32767));
        barcode.setDirection(-0.5);
        QCOMPARE(barcode.direction(), qint32(0));
        // The setting keeps 8 as it is and does not reduce it to 8 mod 4 = 0 turns.
        barcode.setDirection(7.5);
        QCOMPARE(barcode.direction(), qint32(8));
    }

    void errorDrawsOnlyTheBackColour_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ean-13 letters") << 13 << "12a"
                                        << "digits only";
        // For 123456789012 the sum is 26 + 3 x 22 = 92, which asks for the check digit 8, not 3.
        QTest::newRow("ean-13 wrong check") << 13 << "1234567890123"
                                            << "check digit";
        QTest::newRow("ean-13 too long") << 13 << "12345678901234"
                                         << "at most 13";
        // 3 x 16 + 12 = 60 asks for the check digit 0, not 8.
        QTest::newRow("ean-8 wrong check") << 14 << "12345678"
                                           << "check digit";
        // 3 x 26 + 20 = 98 asks for the check digit 2, not 3.
        QTest::newRow("upc-a wrong check") << 9 << "123456789013"
                                           << "check digit";
        QTest::newRow("2 of 5 letters") << 1 << "12A"
                                        << "Invalid character";
        QTest::newRow("code 39 hangul") << 3 << "학번1"
                                        << "Invalid character";
        QTest::newRow("code 39 underscore") << 3 << "A_B"
                                            << "Invalid character";
        QTest::newRow("codabar letter") << 4 << "12X4"
                                        << "Invalid character";
        // Unlike Code 39 and Code 93, this symbology does not turn small letters into capitals but
        // reports them.
        QTest::newRow("code 128A lower case") << 6 << "Card"
                                              << "capitals";
        QTest::newRow("code 128C letters") << 8 << "12AB"
                                           << "digits only";
        // contains() minds the case of letters, and this reason starts with a small one, unlike
        // the other rows about characters.
        QTest::newRow("code 93 underscore") << 11 << "A_B"
                                            << "invalid character '_'";
        QTest::newRow("extended 93 hangul") << 12 << "한"
                                            << "Invalid character";
        QTest::newRow("postnet letters") << 15 << "123A5"
                                         << "Invalid character";
        QTest::newRow("no data") << 7 << ""
                                 << "no data";
        // The setter takes any number; the error comes only from draw() and check().
        QTest::newRow("symbology 0") << 0 << "1234"
                                     << "not one of 1 to 17";
        QTest::newRow("symbology 18") << 18 << "1234"
                                      << "not one of 1 to 17";
    }
    void errorDrawsOnlyTheBackColour() {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(QString, reason);
        Barcode barcode = makeBarcode(symbology, data);
        // The bytes are blue 99, green CC and red FF, which is why QColor gets them the other way
        // round below.
        barcode.setBackColor(0x0099CCFF);  // 0x00BBGGRR
        std::optional<AppError> error;
        const QImage picture = drawn(barcode, QSize(300, 80), &error);
        QVERIFY(error);
        QCOMPARE(error->number, Barcode::ErrorNumber);
        QVERIFY2(error->description.contains(reason), qPrintable(error->description));
        // Neither a bar nor a green pixel may be left: the error still fills the whole box.
        QVERIFY(BarcodeDecode::onlyColour(picture, QColor(0xFF, 0xCC, 0x99)));
        // check() needs no painter, and it has to name the same reason as the drawing.
        const auto checked = barcode.check();
        QVERIFY(checked);
        QCOMPARE(checked->description, error->description);
    }

    void backColourFillsTheBox() {
        Barcode barcode = makeBarcode(7, u"CARD01"_qs, 2);
        barcode.setBackColor(0x00C0FFFF);  // light yellow
        const QImage picture = drawn(barcode, QSize(400, 100));
        const QColor yellow(0xFF, 0xFF, 0xC0);
        QVERIFY(BarcodeDecode::onlyColour(picture, yellow, QRect(0, 0, 20, 100)));
        // The symbol ends at 121 x 2 = 242 pixels, quiet zone included, so from 250 on there is
        // back colour only.
        QVERIFY(BarcodeDecode::onlyColour(picture, yellow, QRect(250, 0, 150, 100)));
        // Pixel 20 is the first one after the quiet zone and belongs to the first bar.
        QCOMPARE(picture.pixel(20, 10), qRgb(0, 0, 0));
        // A system colour follows the palette.
        barcode.setBackColor(OleColor::WindowBackground);
        const QImage system = drawn(barcode, QSize(400, 100));
        QCOMPARE(QColor(system.pixel(300, 50)), QGuiApplication::palette().color(QPalette::Base));
    }

    // A back value that is neither an RGB colour nor a system colour draws as white, so that
    // the bars stay readable.
    void backValueThatIsNoColour_data() {
        QTest::addColumn<qint32>("value");
        // 16777216 is 0x1000000, one more than the largest RGB value 0xFFFFFF.
        QTest::newRow("above RGB") << qint32(16777216);
        QTest::newRow("minus one") << qint32(-1);
        // As bits this is 0x8000001F, the mark of a system colour with index 31.
        QTest::newRow("beyond the system colours") << qint32(-2147483617);
    }
    void backValueThatIsNoColour() {
        QFETCH(qint32, value);
        Barcode barcode = makeBarcode(7, u"CARD01"_qs, 2);
        barcode.setBackColor(value);
        std::optional<AppError> error;
        const QImage picture = drawn(barcode, QSize(400, 100), &error);
        // Unlike bad data, a bad back colour is no error, and the code is drawn in full.
        QVERIFY(!error);
        QVERIFY(BarcodeDecode::onlyColour(picture, Qt::white, QRect(0, 0, 20, 100)));
        const BarcodeDecode::Decoded decoded = BarcodeDecode::decode(picture);
        QVERIFY(decoded.found);
        QCOMPARE(decoded.text, u"CARD01"_qs);
    }

    void zeroSizeDrawsNothing() {
        const Barcode barcode = makeBarcode(7, u"CARD01"_qs);
        QImage picture(50, 50, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QPainter painter(&picture);
        // A box without width is not an error either: the call reports success and paints nothing.
        QVERIFY(!barcode.draw(painter, QRectF(10, 10, 0, 30)));
        painter.end();
        QVERIFY(BarcodeDecode::onlyColour(picture, Qt::green));
        QVERIFY(barcode.image(QSize(0, 0)).isNull());
    }

    // Only the box is painted: the drawing fills the target rectangle and no more.
    void drawsOnlyIntoTheTarget() {
        const Barcode barcode = makeBarcode(13, u"400638133393"_qs);
        QImage picture(500, 300, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QPainter painter(&picture);
        QVERIFY(!barcode.draw(painter, QRectF(40, 60, 300, 120)));
        painter.end();
        // The target is covered with green in a copy, so any other colour left there was painted
        // outside it. The original keeps the code for decoding.
        QImage outside = picture.copy();
        QPainter mask(&outside);
        mask.fillRect(QRect(40, 60, 300, 120), Qt::green);
        mask.end();
        QVERIFY(BarcodeDecode::onlyColour(outside, Qt::green));
        QCOMPARE(BarcodeDecode::decode(picture).text, u"4006381333931"_qs);
    }

    // A printer takes the same drawing: a PDF page rendered back and decoded.
    void drawsOnAPrinterPage() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"card.pdf"_qs);
        {
            // Painter and writer go out of scope at the end of this block, in that order, which
            // completes the file before pdftoppm opens it.
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            // 86 x 54 mm at 600 dpi is about 2031 x 1276 dots, so the target below, some 1417 x
            // 354 dots from (200, 300), lies well inside the page.
            writer.setPageSize(QPageSize(QSizeF(86, 54), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            // 6 cm by 1.5 cm at 600 dpi; a screen pixel is 6.25 printer dots.
            const QRectF target(200, 300, 6 * 600 / 2.54, 1.5 * 600 / 2.54);
            QVERIFY(!makeBarcode(16, u"CARD01"_qs, 2).draw(painter, target, 600.0 / 96));
        }
        QProcess render;
        // The option -singlefile keeps the page number out of the name, so the picture is
        // card.png. The test needs pdftoppm on the search path.
        render.start(u"pdftoppm"_qs, {u"-r"_qs, u"200"_qs, u"-png"_qs, u"-singlefile"_qs, pdf,
                                      dir.filePath(u"card"_qs)});
        // This is also false when the program could not be started, so a missing pdftoppm fails
        // here.
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath(u"card.png"_qs));
        QVERIFY(!page.isNull());
        const BarcodeDecode::Decoded decoded = BarcodeDecode::decode(page);
        QCOMPARE(decoded.format, u"Code39"_qs);
        // The K is the check character that symbology 16 adds to the data.
        QCOMPARE(decoded.text, u"CARD01K"_qs);
    }
};

// The full main is needed, because the test of the system colour reads the palette of the GUI
// application.
QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"

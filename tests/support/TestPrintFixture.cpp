/*
 * Writes a card layout with its pictures and checks a rasterised page of it by colour. The layout
 * gives its elements distinct colours, so the checks can find one by the bounding box of its
 * pixels and compare that with the box in twips scaled to the page's resolution. The numbers in
 * the layout lines and the box functions in the header describe the same rectangles and must
 * change together.
 */
#include "support/TestPrintFixture.h"

#include <QtTest>

#include <QDir>
#include <QFile>

#include "platform/Codepage.h"
#include "support/BarcodeDecode.h"
#include "support/PdfPages.h"

namespace {

const QColor kPicture(255, 0, 0);
const QColor kPhoto(0, 0, 255);
const QColor kBackground(0, 255, 0);
// The layout stores a colour as red + 256 × green + 65536 × blue: 255 + 0 + 16711680 = 16711935,
// the number in the LABEL2 line.
const QColor kRightText(255, 0, 255);  // 16711935

using PdfPages::near;
using PdfPages::pixelsOf;

QString text(const QRect& r) {
    return PdfPages::describe(r);
}

// The dark (text and bar) pixels within rows and columns of `area`.
QRect darkIn(const QImage& page, const QRect& area) {
    const QRect inside = area & page.rect();  // a copy fills what lies outside with black
    // The bounds are found in the cropped copy's coordinates, so they are moved back by the crop's
    // corner to compare with page rectangles.
    return PdfPages::boundsOf(page.copy(inside), Qt::black, 110).translated(inside.topLeft());
}

}  // namespace

TestPrintFixture::TestPrintFixture(const QString& folder) : folder_(folder) {}

QPageSize TestPrintFixture::cardPaper() {
    // There are 1440 twips to an inch, so the card is about 2.13 × 3.39 inches. ExactMatch keeps
    // Qt from replacing it with a standard size that is nearly the same.
    return QPageSize(QSizeF(3065.0 / 1440, 4880.0 / 1440), QPageSize::Inch, "Card",
                     QPageSize::ExactMatch);
}

QString TestPrintFixture::writeLayout(const QString& programFolder, const QString& head,
                                      Barcode barcode, const QStringList& firstLines) const {
    const QString picture = folder_ + "/pictures/red.png";
    const QString background = folder_ + "/pictures/green.png";
    CompositionFixture::writePicture(picture, kPicture);
    CompositionFixture::writePicture(background, kBackground);
    CompositionFixture::writePicture(programFolder + "/sample.jpg", kPhoto);
    // These are the printed width and height in twips, as in printedBarcode(). A lone "#" leaves
    // both fields empty but keeps the field count, so the line ends in "CARD1234###0".
    const QString printed = barcode == PrintedBarcode ? "2700#1000" : "#";
    const QStringList lines =
        QStringList{head} + firstLines +
        QStringList{"BACKGROUND#BACKGROUND#" + background,
                    "IMAGE#IMAGE1#200#300#1000#800#" + picture,
                    "STATIC#LABEL1#2#200#1700#2600#500#NanumGothic#16#1#0#16777215#TEST",
                    "STATIC#LABEL2#1#200#2300#2600#400#NanumGothic#12#0#16711935#-2147483643#RIGHT",
                    QStringLiteral("BARCODE#7#200#3000#2700#435#0#DATA1#DATA1##16777215#%1#%2#0")
                        .arg(barcodeData, printed),
                    "PHOTO#PHOTO#1600#300#1000#1100"};
    return CompositionFixture::writeLines(programFolder + "/Cards/print.cdf", lines);
}

// A failed QVERIFY returns from this function only; the calling test goes on unless it checks
// QTest::currentTestFailed().
void TestPrintFixture::verifyPage(const QImage& page, int dpi, Barcode barcode) {
    QVERIFY(!page.isNull());
    const QRect picture = PdfPages::boundsOf(page, kPicture);
    QVERIFY2(near(picture, pixelsOf(pictureBox(), dpi), 2), qPrintable(text(picture)));
    const QRect photo = PdfPages::boundsOf(page, kPhoto);
    QVERIFY2(near(photo, pixelsOf(photoBox(), dpi), 2), qPrintable(text(photo)));
    // The layout names a background, yet none of its green may appear on the printed page.
    QVERIFY(PdfPages::boundsOf(page, kBackground).isEmpty());

    // The centred text's line is centred in its box and starts at the box's top.
    const QRect centredBox = pixelsOf(centredTextBox(), dpi);
    const QRect centred = darkIn(page, centredBox);
    QVERIFY2(!centred.isEmpty(), "no centred text");
    QVERIFY2(qAbs(centred.center().x() - centredBox.center().x()) <= 3, qPrintable(text(centred)));
    QVERIFY(centred.top() >= centredBox.top());
    QVERIFY(centred.top() - centredBox.top() < centredBox.height() / 2);
    // The right-aligned one ends at its box's right edge.
    const QRect rightBox = pixelsOf(rightTextBox(), dpi) & page.rect();
    const QRect right =
        PdfPages::boundsOf(page.copy(rightBox), kRightText).translated(rightBox.topLeft());
    QVERIFY2(!right.isEmpty(), "no right-aligned text");
    QVERIFY2(qAbs(right.right() - rightBox.right()) <= 4, qPrintable(text(right)));
    // Starting right of the middle shows that the text is short and pushed to the edge, since text
    // filling the box would also pass the check above.
    QVERIFY(right.left() > rightBox.center().x());

    // The barcode fills its printed rectangle (its box when it has no printed size) and
    // reads back.
    const QRect target = pixelsOf(barcode == PrintedBarcode ? printedBarcode() : barcodeBox(), dpi);
    // The search covers the card from the barcode's top to its bottom edge, 3000 + 1880 = 4880
    // twips, so bars drawn beyond the target are seen and fail the containment check.
    const QRect below = pixelsOf(QRectF(0, 3000, 3065, 1880), dpi) & page.rect();
    const QRect bars = darkIn(page, below);
    QVERIFY2(target.contains(bars), qPrintable(text(bars) + " in " + text(target)));
    // At 300 dpi a printed height of 1000 twips is about 208 pixels, so the bars must be at least
    // 166 high.
    QVERIFY2(bars.height() >= target.height() * 8 / 10, qPrintable(text(bars)));
    const auto decoded = BarcodeDecode::decode(page.copy(below));
    QVERIFY(decoded.found);
    QCOMPARE(decoded.text, QString::fromLatin1(barcodeData));
}

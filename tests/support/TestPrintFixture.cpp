#include "support/TestPrintFixture.h"

#include <QtTest>

#include <QDir>
#include <QFile>

#include "platform/Codepage.h"
#include "platform/OleColor.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/BarcodeDecode.h"
#include "support/PdfPages.h"

namespace {

const QColor kPicture(255, 0, 0);
const QColor kPhoto(0, 0, 255);
const QColor kBackground(0, 255, 0);
const QColor kRightText(255, 0, 255);  // 16711935

bool writePicture(const QString& path, const QColor& colour) {
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return picture.save(path, "PNG");  // the content decides the format, not the name
}

using PdfPages::near;
using PdfPages::pixelsOf;

QString text(const QRect& r) {
    return PdfPages::describe(r);
}

// The dark (text and bar) pixels within rows and columns of `area`.
QRect darkIn(const QImage& page, const QRect& area) {
    const QRect inside = area & page.rect();  // a copy fills what lies outside with black
    return PdfPages::boundsOf(page.copy(inside), Qt::black, 110).translated(inside.topLeft());
}

}  // namespace

TestPrintFixture::TestPrintFixture(const QString& folder) : folder_(folder) {}

QPageSize TestPrintFixture::cardPaper() {
    return QPageSize(QSizeF(3065.0 / 1440, 4880.0 / 1440), QPageSize::Inch, "Card",
                     QPageSize::ExactMatch);
}

QString TestPrintFixture::writeLayout(const QString& programFolder, const QString& head,
                                      Barcode barcode) const {
    const QString picture = folder_ + "/pictures/red.png";
    const QString background = folder_ + "/pictures/green.png";
    writePicture(picture, kPicture);
    writePicture(background, kBackground);
    writePicture(programFolder + "/sample.jpg", kPhoto);
    const QString printed = barcode == PrintedBarcode ? "2700#1000" : "#";
    const QStringList lines{
        head,
        "BACKGROUND#BACKGROUND#" + background,
        "IMAGE#IMAGE1#200#300#1000#800#" + picture,
        "STATIC#LABEL1#2#200#1700#2600#500#NanumGothic#16#1#0#16777215#TEST",
        "STATIC#LABEL2#1#200#2300#2600#400#NanumGothic#12#0#16711935#-2147483643#RIGHT",
        QStringLiteral("BARCODE#7#200#3000#2700#435#0#DATA1#DATA1##16777215#%1#%2#0")
            .arg(barcodeData, printed),
        "PHOTO#PHOTO#1600#300#1000#1100"};
    return CompositionFixture::writeLines(programFolder + "/Cards/print.cdf", lines);
}

void TestPrintFixture::verifyPage(const QImage& page, int dpi, Barcode barcode) {
    QVERIFY(!page.isNull());
    const QRect picture = PdfPages::boundsOf(page, kPicture);
    QVERIFY2(near(picture, pixelsOf(pictureBox(), dpi), 2), qPrintable(text(picture)));
    const QRect photo = PdfPages::boundsOf(page, kPhoto);
    QVERIFY2(near(photo, pixelsOf(photoBox(), dpi), 2), qPrintable(text(photo)));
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
    QVERIFY(right.left() > rightBox.center().x());

    // The barcode fills its printed rectangle (its box when it has no printed size) and
    // reads back.
    const QRect target = pixelsOf(barcode == PrintedBarcode ? printedBarcode() : barcodeBox(), dpi);
    const QRect below = pixelsOf(QRectF(0, 3000, 3065, 1880), dpi) & page.rect();
    const QRect bars = darkIn(page, below);
    QVERIFY2(target.contains(bars), qPrintable(text(bars) + " in " + text(target)));
    QVERIFY2(bars.height() >= target.height() * 8 / 10, qPrintable(text(bars)));
    const auto decoded = BarcodeDecode::decode(page.copy(below));
    QVERIFY(decoded.found);
    QCOMPARE(decoded.text, QString::fromLatin1(barcodeData));
}

const QColor CompositionFixture::picture(255, 0, 0);
const QColor CompositionFixture::secondPicture(255, 136, 0);
const QColor CompositionFixture::photo(0, 0, 255);
const QColor CompositionFixture::background(0, 255, 0);
const QColor CompositionFixture::fixedTextBox(0, 255, 255);

CompositionFixture::CompositionFixture(const QString& folder) : folder_(folder) {}

QString CompositionFixture::picturePath() const {
    return folder_ + "/pictures/red.png";
}

QString CompositionFixture::secondPicturePath() const {
    return folder_ + "/pictures/orange.png";
}

QString CompositionFixture::backgroundPath() const {
    return folder_ + "/pictures/green.png";
}

QString CompositionFixture::writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Cp949::encode(line) + "\r\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QString CompositionFixture::writeLayout(const QString& programFolder,
                                        const Options& options) const {
    writePicture(picturePath(), picture);
    writePicture(secondPicturePath(), secondPicture);
    writePicture(backgroundPath(), background);
    const auto colour = [](const QColor& c) { return QString::number(OleColor::fromQColor(c)); };
    const QString font = "#NanumGothic#12#0#";
    const QStringList lines{
        QStringLiteral("1#%1#%2#학번#").arg(options.direction, options.stripe),
        "BACKGROUND#BACKGROUND#" + backgroundPath(),
        "IMAGE#IMAGE1#200#200#800#600#" + picturePath(),
        "IMAGE#IMAGE2#1100#200#600#500#" + secondPicturePath(),
        "STATIC#LABEL1#0#200#850#1400#350" + font + "0#" + colour(fixedTextBox) + "#" + fixedText,
        "VARIABLE#LABEL2#성명#0#200#1350#1300#300" + font + colour(QColor(128, 0, 128)) +
            "#-2147483643#",
        "VARIABLE#LABEL3#차수#2#1600#1350#500#300" + font + colour(QColor(0, 128, 0)) +
            "#16777215#",
        "VARIABLE#LABEL4#발급일자4#0#200#1700#2700#300" + font + colour(QColor(0, 0, 128)) +
            "#-2147483643#",
        "VARIABLE#LABEL5#유효기간#0#200#2000#2700#300" + font + colour(QColor(128, 0, 0)) +
            "#-2147483643#",
        QStringLiteral("STATIC#LABEL29#0#200#2300#900#250") + font + colour(QColor(0, 96, 96)) +
            "#16777215#" + pairFirst,
        QStringLiteral("STATIC#LABEL30#0#0#2300#900#250") + font + colour(QColor(96, 96, 0)) +
            "#16777215#" + pairSecond,
        "BARCODE#7#200#2600#2700#300#0#학번#학번+차수##16777215#1234567890#2700#420#0",
        "PHOTO#PHOTO#1900#200#900#1100"};
    return writeLines(programFolder + "/Cards/" + options.fileName, lines);
}

PrintJob::Page CompositionFixture::page(int dotsPerInch) {
    PrintJob::Page page;
    page.size = QPageSize(QSizeF(4, 4), QPageSize::Inch, "Square", QPageSize::ExactMatch);
    page.orientation = QPageLayout::Portrait;
    page.dotsPerInch = dotsPerInch;
    return page;
}

void CompositionFixture::setDataDesign() {
    SharedState& state = shared();
    state.DataName[1] = "학번";
    state.DataName[2] = "성명";
    state.DataName[3] = "발급월";
    for (int slot = 4; slot <= 10; ++slot)
        state.DataName[slot] = QStringLiteral("DATA%1").arg(slot);
}

std::shared_ptr<PlainPersonRecord> CompositionFixture::person() {
    auto record = std::make_shared<PlainPersonRecord>();
    record->setDataText(1, "2401");
    record->setDataText(2, " 홍길동 ");
    record->setDataText(3, " 봄 학기 ");
    record->setCountText("3");
    QImage face(30, 40, QImage::Format_RGB32);
    face.fill(photo);
    record->setPhoto(face);
    record->setColumn("학번", "2401");
    record->setColumn("성명", "홍길동");
    return record;
}

#include <QtTest>

#include <QPainter>

#include "cardform/CardPainter.h"
#include "platform/OleColor.h"
#include "support/AddressSpaceCap.h"
#include "support/BarcodeDecode.h"
#include "support/PdfPages.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// A white card side of 4880 × 3065 twips at `dpi`, whose device resolution is `deviceDpi`.
QImage side(double dpi, double deviceDpi) {
    QImage image(int(4880 * dpi / 1440), int(3065 * dpi / 1440), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(deviceDpi / 0.0254));
    image.setDotsPerMeterY(qRound(deviceDpi / 0.0254));
    return image;
}

QImage filled(const QColor& colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The box in device pixels.
QRect pixels(const CardBox& box, double dpi) {
    return PdfPages::pixelsOf(QRectF(box.left, box.top, box.width, box.height), dpi);
}

bool near(const QRect& actual, const QRect& expected, int slack = 1) {
    return PdfPages::near(actual, expected, slack);
}

QString text(const QRect& r) {
    return PdfPages::describe(r);
}

CardText sampleText(int align, const QString& caption = QStringLiteral("TEST")) {
    CardText card;
    card.align = align;
    card.box = {600, 600, 2400, 600};
    card.fontName = QStringLiteral("NanumGothic");
    card.fontSize = 12;
    card.foreColor = 0;
    card.backColor = OleColor::fromQColor(kBlue);
    card.caption = caption;
    return card;
}

}  // namespace

// The one painter of card objects, on pictures at several resolutions.
class TestCardPainter : public QObject {
    Q_OBJECT
  private slots:
    // Twips become device units by the resolution asked for, whatever the device's own.
    void boxesFollowTheResolution_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("deviceDpi");
        QTest::addColumn<int>("mode");
        QTest::newRow("screen") << 96.0 << 96.0 << int(CardPainter::Mode::Screen);
        QTest::newRow("printer") << 300.0 << 300.0 << int(CardPainter::Mode::Print);
        QTest::newRow("device of another resolution")
            << 600.0 << 72.0 << int(CardPainter::Mode::Print);
    }
    void boxesFollowTheResolution() {
        QFETCH(double, dpi);
        QFETCH(double, deviceDpi);
        QFETCH(int, mode);
        QImage page = side(dpi, deviceDpi);
        const CardPicture picture{{200, 300, 1000, 800}, QStringLiteral("/p.png")};
        const CardBox photo{1600, 300, 1000, 1100};
        {
            QPainter painter(&page);
            CardPainter card(painter, dpi, CardPainter::Mode(mode));
            card.paintPicture(picture, filled(kRed));
            card.paintPhoto(photo, filled(kBlue));
        }
        const QRect red = PdfPages::boundsOf(page, kRed);
        QVERIFY2(near(red, pixels(picture.box, dpi)), qPrintable(text(red)));
        const QRect blue = PdfPages::boundsOf(page, kBlue);
        QVERIFY2(near(blue, pixels(photo, dpi)), qPrintable(text(blue)));
    }

    // The background fills the whole side, stretched.
    void backgroundOverTheSide() {
        QImage page = side(96, 96);
        QImage green(3, 5, QImage::Format_RGB32);
        green.fill(Qt::green);
        {
            QPainter painter(&page);
            CardPainter(painter, 96, CardPainter::Mode::Screen)
                .paintBackground(green, QSizeF(4880, 3065));
        }
        QCOMPARE(PdfPages::boundsOf(page, Qt::green), page.rect());
    }

    // On screen a text is its label: its box filled with its back colour unless transparent,
    // the caption wrapped inside the box.
    void screenTextIsItsLabel() {
        QImage page = side(96, 96);
        const CardText card = sampleText(0, QStringLiteral("AAAA BBBB CCCC DDDD EEEE FFFF GGGG"));
        {
            QPainter painter(&page);
            CardPainter(painter, 96, CardPainter::Mode::Screen).paintText(card, card.caption);
        }
        QVERIFY(near(PdfPages::boundsOf(page, kBlue), pixels(card.box, 96)));
        // Wrapped: nothing is drawn outside the box.
        QImage outside = page.copy();
        {
            QPainter painter(&outside);
            painter.fillRect(pixels(card.box, 96), Qt::white);
        }
        QVERIFY(BarcodeDecode::onlyColour(outside, Qt::white));

        QImage clear = side(96, 96);
        {
            QPainter painter(&clear);
            CardPainter(painter, 96, CardPainter::Mode::Screen)
                .paintText(card, card.caption, {true, false});
        }
        QVERIFY(PdfPages::boundsOf(clear, kBlue).isEmpty());
        QVERIFY(!BarcodeDecode::onlyColour(clear, Qt::white));
    }

    // Printed, a text is one line of what it shows, without its back colour, placed by its
    // alignment.
    void printedTextIsOneLine_data() {
        QTest::addColumn<int>("align");
        QTest::newRow("left") << 0;
        QTest::newRow("right") << 1;
        QTest::newRow("centred") << 2;
    }
    void printedTextIsOneLine() {
        QFETCH(int, align);
        constexpr double dpi = 300;
        QImage page = side(dpi, dpi);
        const CardText card = sampleText(align);
        {
            QPainter painter(&page);
            CardPainter(painter, dpi, CardPainter::Mode::Print).paintText(card, u"홍길동"_qs);
        }
        QVERIFY(PdfPages::boundsOf(page, kBlue).isEmpty());
        const QRect box = pixels(card.box, dpi);
        const QRect ink = PdfPages::boundsOf(page, Qt::black, 110);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.top() >= box.top() && ink.bottom() < box.top() + box.height() / 2,
                 qPrintable(text(ink)));
        const int slack = 6;
        if (align == 0)
            QVERIFY2(qAbs(ink.left() - box.left()) <= slack, qPrintable(text(ink)));
        else if (align == 1)
            QVERIFY2(qAbs(ink.right() - box.right()) <= slack, qPrintable(text(ink)));
        else
            QVERIFY2(qAbs(ink.center().x() - box.center().x()) <= slack, qPrintable(text(ink)));
    }

    // A printed line is not wrapped: a caption wider than its box runs past it.
    void printedLineRunsPastItsBox() {
        constexpr double dpi = 300;
        QImage page = side(dpi, dpi);
        CardText card = sampleText(0);
        card.box.width = 300;
        {
            QPainter painter(&page);
            CardPainter(painter, dpi, CardPainter::Mode::Print)
                .paintText(card, QStringLiteral("A LONG LINE THAT DOES NOT FIT"));
        }
        const QRect ink = PdfPages::boundsOf(page, Qt::black, 110);
        QVERIFY(ink.right() > pixels(card.box, dpi).right() + 100);
        QVERIFY(ink.height() < pixels(card.box, dpi).height() / 2);
    }

    // A font size in points is the same size on the card at every resolution.
    void fontSizeAtEveryResolution() {
        auto inkHeight = [](double dpi, double deviceDpi) {
            QImage page = side(dpi, deviceDpi);
            const CardText card = sampleText(0, QStringLiteral("H"));
            QPainter painter(&page);
            CardPainter(painter, dpi, CardPainter::Mode::Print).paintText(card, card.caption);
            painter.end();
            return PdfPages::boundsOf(page, Qt::black, 110).height() * 1440 / dpi;
        };
        const double screen = inkHeight(96, 96);
        QVERIFY(screen > 0);
        QVERIFY2(qAbs(inkHeight(600, 600) - screen) <= 20, qPrintable(QString::number(screen)));
        QVERIFY(qAbs(inkHeight(600, 72) - screen) <= 20);
    }

    // On screen the barcode draws itself into its box; printed it is laid out as its picture at
    // screen size stretched into the printed box, black on white. Both read back.
    void barcodeOnScreenAndPrinted() {
        CardBarcode barcode;
        barcode.symbology = 7;  // Code 128B
        barcode.box = {300, 600, 2700, 435};
        barcode.backColor = OleColor::fromQColor(QColor(255, 255, 0));
        const QString data = QStringLiteral("CARD1234");

        QImage screen = side(96, 96);
        {
            QPainter painter(&screen);
            CardPainter(painter, 96, CardPainter::Mode::Screen)
                .paintBarcode(barcode, data, barcode.box);
        }
        QVERIFY(near(PdfPages::boundsOf(screen, QColor(255, 255, 0), 0), pixels(barcode.box, 96)));
        QCOMPARE(BarcodeDecode::decode(screen).text, data);

        constexpr double dpi = 300;
        QImage page = side(dpi, dpi);
        const CardBox printed{300, 600, 2700, 1000};
        {
            QPainter painter(&page);
            CardPainter(painter, dpi, CardPainter::Mode::Print)
                .paintBarcode(barcode, data, printed);
        }
        // Black and white only, as a one-bit copy: the back colour does not print.
        QVERIFY(PdfPages::boundsOf(page, QColor(255, 255, 0), 60).isEmpty());
        const QRect bars = PdfPages::boundsOf(page, Qt::black, 110);
        QVERIFY2(pixels(printed, dpi).adjusted(-1, -1, 1, 1).contains(bars),
                 qPrintable(text(bars)));
        QVERIFY(bars.height() >= pixels(printed, dpi).height() * 8 / 10);
        QCOMPARE(BarcodeDecode::decode(page).text, data);
    }

    // The picture a barcode is printed from is never larger than the page: a box far beyond it
    // still prints within a bounded memory; a box that is no size prints nothing.
    void printedBarcodePictureHeldToThePage_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("printed");
        QTest::newRow("30,000,000 twips wide") << 30000000.f << true;
        QTest::newRow("beyond a 32-bit whole number") << 99999999999.f << true;
        QTest::newRow("not finite") << std::numeric_limits<float>::quiet_NaN() << false;
        QTest::newRow("negative") << -2700.f << false;
    }
    void printedBarcodePictureHeldToThePage() {
        QFETCH(float, width);
        QFETCH(bool, printed);
        CardBarcode barcode;
        barcode.symbology = 7;
        barcode.box = {0, 0, width, 435};
        const QString data = QStringLiteral("CARD1234");
        constexpr double dpi = 300;
        QImage page = side(dpi, dpi);
        const CardBox target{300, 600, 2700, 1000};
        {
            const AddressSpaceCap cap(64 << 20);
            QVERIFY(cap.active());
            QPainter painter(&page);
            CardPainter(painter, dpi, CardPainter::Mode::Print).paintBarcode(barcode, data, target);
        }
        if (!printed) {
            QVERIFY(BarcodeDecode::onlyColour(page, Qt::white));
            return;
        }
        const QRect bars = PdfPages::boundsOf(page, Qt::black, 110);
        QVERIFY2(pixels(target, dpi).adjusted(-1, -1, 1, 1).contains(bars), qPrintable(text(bars)));
        QCOMPARE(BarcodeDecode::decode(page).text, data);
    }

    // A barcode that cannot be made prints nothing.
    void barcodeThatCannotBeMadePrintsNothing() {
        CardBarcode barcode;
        barcode.symbology = 13;  // EAN-13: digits only
        QImage page = side(300, 300);
        {
            QPainter painter(&page);
            CardPainter(painter, 300, CardPainter::Mode::Print)
                .paintBarcode(barcode, QStringLiteral("ABC"), barcode.box);
        }
        QVERIFY(BarcodeDecode::onlyColour(page, Qt::white));
    }
};

QTEST_MAIN(TestCardPainter)
#include "tst_cardpainter.moc"

#include <QtTest>

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

#include "cardform/CardPainter.h"
#include "platform/OleColor.h"
#include "platform/print/PrintJob.h"
#include "store/Clock.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/BarcodeDecode.h"
#include "support/Composing.h"
#include "support/PdfPages.h"
#include "support/StripeFonts.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

namespace {

using F = CompositionFixture;
constexpr int kDpi = 300;

struct Printed {
    QByteArray pdf;
    CardPageResult result;
};

// One side printed on a page larger than the card, so that the backgrounds' boxes show whole.
Printed print(const QString& layout, PrintPath path,
              QPageLayout::Orientation orientation = QPageLayout::Landscape) {
    Printed printed;
    printed.pdf = PrintJob::render(F::page(kDpi), [&](PrintJob::Pages& pages) {
        printed.result = Composing::composition().composePage(
            layout, Composing::record(),
            {pages.painter(), pages.dotsPerInch(), orientation, path, shared().OutputDevice});
    });
    return printed;
}

QRect pixels(const QRectF& twips, double dpi = kDpi) {
    return PdfPages::pixelsOf(twips, dpi);
}

QString text(const QRect& r) {
    return PdfPages::describe(r);
}

// The device-context box of a text: its edges rounded to whole device pixels.
QRect gdiBox(const QRectF& twips, double dpi = kDpi) {
    const auto at = [dpi](double t) { return int(std::nearbyint(t * dpi / 1440)); };
    return QRect(QPoint(at(twips.left()), at(twips.top())),
                 QPoint(at(twips.right()) - 1, at(twips.bottom()) - 1));
}

std::optional<PdfPages::Word> word(const QList<PdfPages::Word>& words, const QString& text) {
    for (const auto& w : words) {
        if (w.text == text)
            return w;
    }
    return std::nullopt;
}

// The printed width of a text in twips as the composition measures it.
double widthOf(const QString& caption) {
    CardText text;
    text.fontName = "NanumGothic";
    text.fontSize = 12;
    return CardPainter::captionWidth(text, caption);
}

QString pathName(PrintPath path) {
    return path == PrintPath::PrinterObject ? "PP" : "P";
}

}  // namespace

// A layout composed with a person's record and printed on both paths, read back from the PDF.
class TestCardCompose : public QObject {
    Q_OBJECT
    std::optional<ScriptedEnv> world_;
    std::optional<F> fixture_;

    QString layout(const F::Options& options = {}) {
        return fixture_->writeLayout(world_->env.programFolder(), options);
    }

  private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(StripeFonts::install(&error), qPrintable(error));
    }
    void init() {
        world_.emplace();
        fixture_.emplace(world_->env.root());
        F::setDataDesign();
        shared().OutputDevice = "SMART-51";
        Composing::reset();
        Composing::use(F::person());
        Clock::set([] { return QDateTime(QDate(2026, 5, 7), QTime(8, 5, 3)); });
    }
    void cleanup() {
        Composing::use(nullptr);
        fixture_.reset();
        world_.reset();
        Clock::set({});
    }

    // Pictures, photo and background land on their twips on both paths; the background's
    // box is the path's own for the direction; the device-context path boxes its fixed text
    // in its back colour, the printer-object path does not.
    void boxesOnBothPaths_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QRectF>("background");
        const auto pp = int(PrintPath::PrinterObject);
        const auto p = int(PrintPath::DeviceContext);
        QTest::newRow("PP landscape") << pp << "가로" << QRectF(0, 0, 4900, 3140);
        QTest::newRow("PP portrait") << pp << "세로" << QRectF(0, 0, 3100, 4900);
        QTest::newRow("P landscape") << p << "가로" << QRectF(0, 0, 4816, 3050);
        QTest::newRow("P portrait") << p << "세로" << QRectF(0, 0, 3032, 4860);
    }
    void boxesOnBothPaths() {
        QFETCH(int, path);
        QFETCH(QString, direction);
        QFETCH(QRectF, background);
        F::Options options;
        options.direction = direction;
        const auto orientation =
            direction == u"세로" ? QPageLayout::Portrait : QPageLayout::Landscape;
        const Printed printed = print(layout(options), PrintPath(path), orientation);
        QVERIFY(!printed.result.error);
        const QImage page = PdfPages::rasterise(printed.pdf, kDpi);
        QVERIFY(!page.isNull());
        const struct {
            QColor colour;
            QRectF box;
        } boxes[] = {{F::picture, F::pictureBox()},
                     {F::secondPicture, F::secondPictureBox()},
                     {F::photo, F::photoBox()},
                     {F::background, background}};
        for (const auto& expected : boxes) {
            const QRect found = PdfPages::boundsOf(page, expected.colour);
            QVERIFY2(PdfPages::near(found, pixels(expected.box), 1),
                     qPrintable(text(found) + " for " + text(pixels(expected.box))));
        }
        const QRect textBox = PdfPages::boundsOf(page, F::fixedTextBox, 10);
        if (PrintPath(path) == PrintPath::DeviceContext)
            QVERIFY2(PdfPages::near(textBox, gdiBox(F::fixedTextBoxTwips()), 1),
                     qPrintable(text(textBox)));
        else
            QVERIFY2(textBox.isEmpty(), qPrintable(text(textBox)));
    }

    // The printer-object path starts a line where the caption's width on screen puts it by its
    // alignment in its box.
    void lineLeftByAlignment_data() {
        QTest::addColumn<int>("align");
        QTest::addColumn<double>("left");
        QTest::newRow("centred") << 2 << 350.0;
        QTest::newRow("right") << 1 << 600.0;
        QTest::newRow("left") << 0 << 100.0;
    }
    void lineLeftByAlignment() {
        QFETCH(int, align);
        QFETCH(double, left);
        QCOMPARE(CardPainter::lineLeft(align, 100, 800, 300), left);

        const QString caption = QStringLiteral("WIDE%1").arg(align);
        const QString path = F::writeLines(
            world_->env.programFolder() + "/Cards/lines.cdf",
            {"1#가로#N##", QStringLiteral("STATIC#LABEL1#%1#100#400#800#300#NanumGothic#12#0#0#"
                                          "-2147483643#%2")
                               .arg(align)
                               .arg(caption)});
        const Printed printed = print(path, PrintPath::PrinterObject);
        const auto found = word(PdfPages::words(printed.pdf), caption);
        QVERIFY(found);
        const double expected = CardPainter::lineLeft(align, 100, 800, widthOf(caption)) / 20;
        QVERIFY2(
            qAbs(found->box.left() - expected) <= 0.5,
            qPrintable(QString::number(found->box.left()) + " for " + QString::number(expected)));
        QVERIFY(qAbs(found->box.top() - 400 / 20.0) <= 1.5);
    }

    // Texts 29 and 30 print side by side on one line, centred together, on both paths.
    void pairSideBySide_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("PP") << int(PrintPath::PrinterObject);
        QTest::newRow("P") << int(PrintPath::DeviceContext);
    }
    void pairSideBySide() {
        QFETCH(int, path);
        const Printed printed = print(layout(), PrintPath(path));
        const int w1 = int(std::nearbyint(widthOf(F::pairFirst)));
        const int w2 = int(std::nearbyint(widthOf(F::pairSecond)));
        const double pairLeft = std::nearbyint(F::pairFirstLeft + 1531 - (w1 + w2) / 2.0);
        QCOMPARE(Composing::composition().members().PairLeft, int(pairLeft));
        // Side by side without a gap, the two read back as one word.
        const auto both =
            word(PdfPages::words(printed.pdf), QString(F::pairFirst) + QString(F::pairSecond));
        QVERIFY(both);
        QVERIFY2(qAbs(both->box.left() - pairLeft / 20) <= 0.5,
                 qPrintable(QString::number(both->box.left())));
        const double centre = both->box.center().x();
        QVERIFY2(qAbs(centre - (F::pairFirstLeft + 1531) / 20) <= 1.5,
                 qPrintable(QString::number(centre)));
        // Each in its own colour: text 30 starts where text 29's width ends.
        const QImage page = PdfPages::rasterise(printed.pdf, kDpi);
        const QRect line = pixels(QRectF(0, F::pairTop, 3065, 250));
        const QRect first =
            PdfPages::boundsOf(page.copy(line), QColor(0, 96, 96), 30).translated(line.topLeft());
        const QRect second =
            PdfPages::boundsOf(page.copy(line), QColor(96, 96, 0), 30).translated(line.topLeft());
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY2(first.right() < second.left(), qPrintable(text(first) + " " + text(second)));
        const int secondLeft = pixels(QRectF(pairLeft + w1, 0, 1, 1)).left();
        QVERIFY2(second.left() >= secondLeft && second.left() - secondLeft <= 8,
                 qPrintable(text(second) + " from " + QString::number(secondLeft)));
    }

    // A lone text of the pair is centred alike, the other's width 0.
    void lonePairText_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("ownLeft");
        QTest::newRow("29 alone") << 29 << 200.0;
        QTest::newRow("30 alone") << 30 << 400.0;
    }
    void lonePairText() {
        QFETCH(int, number);
        QFETCH(double, ownLeft);
        const QString path = F::writeLines(
            world_->env.programFolder() + "/Cards/lone.cdf",
            {"1#가로#N##", QStringLiteral("STATIC#LABEL%1#0#%2#2300#900#250#NanumGothic#12#0#0#"
                                          "16777215#ALONE")
                               .arg(number)
                               .arg(ownLeft)});
        const auto found =
            word(PdfPages::words(print(path, PrintPath::DeviceContext).pdf), "ALONE");
        QVERIFY(found);
        const double left = std::nearbyint(ownLeft + 1531 - std::nearbyint(widthOf("ALONE")) / 2);
        QVERIFY2(qAbs(found->box.left() - left / 20) <= 0.5,
                 qPrintable(QString::number(found->box.left())));
    }

    // The barcode carries the field's value then the count, at its printed size.
    void barcodeReadsBack_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("PP") << int(PrintPath::PrinterObject);
        QTest::newRow("P") << int(PrintPath::DeviceContext);
    }
    void barcodeReadsBack() {
        QFETCH(int, path);
        const Printed printed = print(layout(), PrintPath(path));
        QVERIFY(!printed.result.error);
        const QImage page = PdfPages::rasterise(printed.pdf, kDpi);
        const QRect target = pixels(F::printedBarcode());
        // From below the pair's line, so that only bars are dark.
        const QRect area = target.adjusted(-30, -8, 30, 60);
        const QRect bars =
            PdfPages::boundsOf(page.copy(area), Qt::black, 110).translated(area.topLeft());
        QVERIFY2(target.adjusted(-1, -1, 1, 1).contains(bars), qPrintable(text(bars)));
        QVERIFY(bars.height() >= target.height() * 9 / 10);
        const auto decoded = BarcodeDecode::decode(page.copy(area));
        QVERIFY(decoded.found);
        QCOMPARE(decoded.text, QString(F::barcodeData));
        QCOMPARE(Composing::composition().members().BarPrintWidth, 2700);
        QCOMPARE(Composing::composition().members().BarPrintHeight, 420);
    }

    // The printed barcode is as sharp as the printer: at 300 dpi no grey between bars and
    // spaces, its digits are text under the bars, and no picture of it reaches the PDF but a
    // lossless one-bit one.
    void barcodePrintsSharp_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("PP") << int(PrintPath::PrinterObject);
        QTest::newRow("P") << int(PrintPath::DeviceContext);
    }
    void barcodePrintsSharp() {
        QFETCH(int, path);
        const Printed printed = print(layout(), PrintPath(path));
        QVERIFY(!printed.result.error);
        const QImage page = PdfPages::rasterise(printed.pdf, kDpi);
        const QRect target = pixels(F::printedBarcode());
        // The bars' rows: clear of the box's edges and of the digits below.
        const QRect barRows(target.left() + 2, target.top() + 2, target.width() - 4,
                            target.height() * 2 / 5);
        int black = 0;
        int grey = 0;
        for (int y = barRows.top(); y <= barRows.bottom(); ++y) {
            for (int x = barRows.left(); x <= barRows.right(); ++x) {
                const int level = qGray(page.pixel(x, y));
                if (level < 16)
                    ++black;
                else if (level < 240)
                    ++grey;
            }
        }
        QVERIFY(black > barRows.width() * barRows.height() / 5);
        QCOMPARE(grey, 0);

        const auto digits = word(PdfPages::words(printed.pdf), F::barcodeData);
        QVERIFY2(digits, qPrintable(PdfPages::text(printed.pdf)));
        const QRectF box(F::printedBarcode().topLeft() / 20, F::printedBarcode().size() / 20);
        QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(digits->box),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(digits->box.left())
                                .arg(digits->box.top())
                                .arg(digits->box.width())
                                .arg(digits->box.height())));
        QVERIFY(digits->box.top() > box.center().y());

        // A side holding only the barcode: any picture in its PDF is the barcode's.
        const QString alone =
            F::writeLines(world_->env.programFolder() + "/Cards/bars.cdf",
                          {"1#가로#N##",
                           "BARCODE#7#200#2600#2700#300#0#학번#학번+차수##16777215#"
                           "1234567890#2700#420#0"});
        const Printed bars = print(alone, PrintPath(path));
        QVERIFY(!bars.result.error);
        const auto pictures = PdfPages::pictures(bars.pdf);
        QVERIFY(pictures);
        for (const PdfPages::Picture& picture : *pictures) {
            QVERIFY2(picture.encoding != u"jpeg" && picture.encoding != u"jpx",
                     qPrintable(picture.encoding));
            QVERIFY2(picture.bits == 1 || picture.colour == u"gray",
                     qPrintable(picture.colour + " " + QString::number(picture.bits)));
        }
        QVERIFY(word(PdfPages::words(bars.pdf), F::barcodeData));
    }

    // The stripe is the page's first text, in the card printer driver's stripe font.
    void stripeFirst_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("font");
        QTest::newRow("PP") << int(PrintPath::PrinterObject) << "SMART-51"
                            << "Track2-Magneticstripe";
        QTest::newRow("P") << int(PrintPath::DeviceContext) << "SMART-51"
                           << "Track2-Magneticstripe";
        QTest::newRow("XPS printer, any case")
            << int(PrintPath::PrinterObject) << "  xps Card Printer"
            << "MagTrack2XPSCardPrinter";
    }
    void stripeFirst() {
        QFETCH(int, path);
        QFETCH(QString, printer);
        QFETCH(QString, font);
        shared().OutputDevice = printer;
        const Printed printed = print(layout(), PrintPath(path));
        QVERIFY(!printed.result.error);
        QCOMPARE(printed.result.stripe, QString(F::stripe));
        QCOMPARE(PdfPages::text(printed.pdf).section(u'\n', 0, 0), QString(F::stripe));
        const QStringList fonts = PdfPages::fonts(printed.pdf);
        QVERIFY2(fonts.contains(font), qPrintable(fonts.join(", ")));
        const QString other = font == u"MagTrack2XPSCardPrinter" ? "Track2-Magneticstripe"
                                                                 : "MagTrack2XPSCardPrinter";
        QVERIFY(!fonts.contains(other));
    }

    // A back layout, a stripe flag other than "Y" and a head line that was not taken print no
    // stripe.
    void noStripe_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("headTaken");
        QTest::newRow("back layout") << "compose뒤.cdf"
                                     << "Y" << true;
        QTest::newRow("flag N") << "compose.cdf"
                                << "N" << true;
        QTest::newRow("head line not taken") << "compose.cdf"
                                             << "Y" << false;
    }
    void noStripe() {
        QFETCH(QString, fileName);
        QFETCH(QString, flag);
        QFETCH(bool, headTaken);
        F::Options options;
        options.fileName = fileName;
        options.stripe = flag;
        QString path = layout(options);
        if (!headTaken) {
            // The layout read before asked for a stripe on the same field.
            QVERIFY(!print(layout(), PrintPath::PrinterObject).result.stripe.isEmpty());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            bytes[0] = '0';
            file.seek(0);
            file.write(bytes);
        }
        const Printed printed = print(path, PrintPath::PrinterObject);
        QVERIFY(!printed.result.error);
        QVERIFY(printed.result.stripe.isEmpty());
        const QStringList fonts = PdfPages::fonts(printed.pdf);
        QVERIFY(!fonts.contains("Track2-Magneticstripe"));
        // The barcode's digits (학번 then the count) are text too: no word is the stripe's.
        const QStringList words =
            PdfPages::text(printed.pdf).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        QVERIFY2(!words.contains(F::stripe), qPrintable(words.join(' ')));
        // The rest of the side is printed all the same.
        QVERIFY(PdfPages::text(printed.pdf).contains(F::pairFirst));
    }

    // A stripe field that the person row lacks, or no current row, stops the side untold:
    // the print job reports it.
    void stripeValueMissing_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<int>("number");
        QTest::newRow("no such column") << true << int(AppError::ColumnNotFound);
        QTest::newRow("no current row") << false << int(AppError::NoCurrentRow);
    }
    void stripeValueMissing() {
        QFETCH(bool, row);
        QFETCH(int, number);
        auto person = F::person();
        if (!row)
            person->clearRow();
        Composing::use(person);
        const QString path = F::writeLines(
            world_->env.programFolder() + "/Cards/s.cdf",
            {row ? "1#가로#Y#주소#" : "1#가로#Y#학번#", "PHOTO#PHOTO#1900#200#900#1100"});
        const Printed printed = print(path, PrintPath::PrinterObject);
        QVERIFY(printed.result.error);
        QCOMPARE(printed.result.error->number, number);
        QVERIFY(!printed.result.errorShown);
        QVERIFY(world_->boxes.shown().isEmpty());
        QVERIFY(!Composing::composition().surface().Photo.visible);
    }

    // The data texts, the count and the fixed text with its "&" as they stand, on both paths.
    void textsAsComposed_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("PP") << int(PrintPath::PrinterObject);
        QTest::newRow("P") << int(PrintPath::DeviceContext);
    }
    void textsAsComposed() {
        QFETCH(int, path);
        // Qt's embedded NanumGothic maps its blank glyph to U+0001 for text extraction.
        const QString text =
            PdfPages::text(print(layout(), PrintPath(path)).pdf).replace(QChar(1), u' ');
        for (const char* expected :
             {"R&D", "홍길동", "2026년 05월 07일", "2027년 05월 06일까지", "STUDENT", "CARD"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(pathName(PrintPath(path)) + ": " + text));
        QVERIFY(text.contains(QStringLiteral("홍길동 3")));
    }

    // The device-context path draws each text in its box: left, right or centred, cut at the
    // box's edge, black for the button text, window text and 0 whatever the screen's colours,
    // any other colour as it stands.
    void deviceContextTextsInTheirBoxes() {
        const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 160, 0), orange(255, 128, 0);
        const QColor magenta(255, 0, 255);
        const auto colour = [](const QColor& c) {
            return QString::number(OleColor::fromQColor(c));
        };
        const auto line = [](int slot, int align, const QRectF& box, const QString& fore,
                             const QString& caption) {
            return QStringLiteral(
                       "STATIC#LABEL%1#%2#%3#%4#%5#%6#NanumGothic#12#0#%7#-2147483643#%8")
                .arg(slot)
                .arg(align)
                .arg(box.left())
                .arg(box.top())
                .arg(box.width())
                .arg(box.height())
                .arg(fore, caption);
        };
        const QRectF left(200, 200, 2400, 400), right(200, 700, 2400, 400),
            centre(200, 1200, 2400, 400), cut(200, 1700, 800, 400);
        const QList<QRectF> systemBoxes{
            {200, 2200, 700, 400}, {1000, 2200, 700, 400}, {1800, 2200, 700, 400}};
        const QString path = F::writeLines(
            world_->env.programFolder() + "/Cards/texts.cdf",
            {"1#가로#N##", line(1, 0, left, colour(red), "WIDE"),
             line(2, 1, right, colour(blue), "WIDE"), line(3, 2, centre, colour(green), "WIDE"),
             line(4, 0, cut, colour(orange), "MMMMMMMMMMMMMMMMMMMMMMMM"),
             line(5, 0, systemBoxes[0], "-2147483630", "BTN"),
             line(6, 0, systemBoxes[1], "-2147483640", "WIN"),
             line(7, 0, systemBoxes[2], "0", "ZERO")});
        // The screen's button and window text in magenta: the card still prints them black.
        const QPalette before = QGuiApplication::palette();
        QPalette loud = before;
        loud.setColor(QPalette::ButtonText, magenta);
        loud.setColor(QPalette::WindowText, magenta);
        QGuiApplication::setPalette(loud);
        const Printed printed = print(path, PrintPath::DeviceContext);
        QGuiApplication::setPalette(before);
        QVERIFY(!printed.result.error);
        const QImage page = PdfPages::rasterise(printed.pdf, kDpi);
        QVERIFY(!page.isNull());

        const QRect l = PdfPages::boundsOf(page, red, 60);
        const QRect r = PdfPages::boundsOf(page, blue, 60);
        const QRect c = PdfPages::boundsOf(page, green, 60);
        const QRect o = PdfPages::boundsOf(page, orange, 60);
        for (const QRect& ink : {l, r, c, o})
            QVERIFY(!ink.isEmpty());
        const QRect lBox = pixels(left), rBox = pixels(right), cBox = pixels(centre),
                    oBox = pixels(cut);
        // Alignment within the box: the ink starts at the left, ends at the right, or sits
        // about the middle; each is far narrower than its box.
        QVERIFY2(l.left() >= lBox.left() && l.left() <= lBox.left() + 8, qPrintable(text(l)));
        QVERIFY(l.right() < lBox.center().x());
        QVERIFY2(r.right() <= rBox.right() && r.right() >= rBox.right() - 8, qPrintable(text(r)));
        QVERIFY(r.left() > rBox.center().x());
        QVERIFY2(qAbs(c.center().x() - cBox.center().x()) <= 4, qPrintable(text(c)));
        // Top-aligned, inside the box.
        for (const auto& [ink, box] : {std::pair{l, lBox}, {r, rBox}, {c, cBox}})
            QVERIFY2(box.contains(ink) && ink.top() - box.top() < box.height() / 3,
                     qPrintable(text(ink)));
        // A text longer than its box is cut at the box's right edge.
        QVERIFY2(o.right() <= oBox.right() && o.right() >= oBox.right() - 8, qPrintable(text(o)));
        QVERIFY(o.left() >= oBox.left());

        QVERIFY(PdfPages::boundsOf(page, magenta, 60).isEmpty());
        for (const QRectF& box : systemBoxes) {
            const QRect inBox = pixels(box);
            const QRect ink = PdfPages::boundsOf(page.copy(inBox), Qt::black, 60);
            QVERIFY2(!ink.isEmpty(), qPrintable(text(inBox)));
        }
    }
};

QTEST_MAIN(TestCardCompose)
#include "tst_cardcompose.moc"

// Card composition on the print path against drawing the same card bare, with only a
// QGuiApplication (no window).
//
// Without arguments: the composition test's side (background, two pictures, photo, texts,
// data texts, the pair, the barcode) composed as a print job composes it (the layout file read,
// the side composed onto a page, each card a PDF document of its own at 300 dpi), against
// QPdfWriter drawing the same content bare (pictures decoded and the barcode's bars and digits
// laid out outside the timer). It prints:
// - the cold first card: each in a fresh process, the first card it makes (medians of
//   alternating processes), goal at most 4 times the bare one;
// - the margin per card (the time each further card takes), medians of alternating rounds of
//   cards for different people, goal at most 1.3 times the bare one;
// - the peak memory after 100 and after 1,000 cards, which must stay flat.
// Exits non-zero when a goal is missed.
//
// With LAYOUT N: composes that layout file N times for generated people, one PDF each, and
// prints the time per card and the peak memory, which must not grow with N.

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchInstallation.h"
#include "cardform/CardFormFile.h"
#include "cardform/CardSideBuilder.h"
#include "cardprint/CardComposition.h"
#include "cardprint/LayoutPictures.h"
#include "platform/Barcode.h"
#include "platform/Imaging.h"
#include "platform/Twips.h"
#include "platform/print/PrintJob.h"
#include "platform/ui/Dialogs.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/TestPrintFixture.h"

namespace {

using F = CompositionFixture;
constexpr int kDpi = 300;
constexpr int kCardsPerRound = 50;
constexpr int kRounds = 7;
constexpr int kColdRuns = 5;
constexpr int kMemoryCards = 1000;
constexpr int kMemoryEarly = 100;
constexpr double kColdGoal = 4.0;
constexpr double kMarginGoal = 1.3;
constexpr long kMostGrowthKb = 16 * 1024;
const char* const kPrinter = "SMART-51";

// The highest resident memory the process has reached so far. The figure never falls, so the
// difference of two calls shows only growth beyond the earlier peak, not memory taken and released
// below it.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The hue advances by 37 degrees a person and wraps at 360: n = 9 gives 333, n = 10 gives 10. As
// 37 and 360 have no common factor, a hue comes back only after 360 people, so the people of one
// comparison all have different photos.
QImage photoOf(int n) {
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
    return photo;
}

// Person n of the run: its own number, name, count and photo.
std::shared_ptr<PlainPersonRecord> personOf(int n, const QStringList& columns) {
    auto person = std::make_shared<PlainPersonRecord>();
    const QString number = QString::number(2400 + n);
    for (int slot = 1; slot <= PersonRecord::DataFields; ++slot) {
        // Slot 1 holds the number alone; the other slots carry slot and person, so person 5 has
        // 값2-5 in slot 2.
        const QString value = slot == 1 ? number : QStringLiteral("값%1-%2").arg(slot).arg(n);
        person->setDataText(slot, value);
        const QString& name = shared().DataName[slot];
        if (!name.isEmpty())
            person->setColumn(name, value);
    }
    // Extra columns get the number, which is digits only, whatever the layout uses the field for.
    for (const QString& column : columns)
        person->setColumn(column, number);
    // Cycles through 1 to 9 (n = 8 gives 9, n = 9 gives 1). One digit throughout keeps the barcode
    // data of against() at five characters for all its people.
    person->setCountText(QString::number(n % 9 + 1));
    person->setPhoto(photoOf(n));
    return person;
}

// The print path as a job runs it for one card: its layout file read, the side composed on a
// composition of its own onto a page of a new document; the pictures kept between jobs.
class PrintPathCard {
  public:
    explicit PrintPathCard(const QString& layout) : layout_(layout) {}

    QByteArray print(const PersonRecord& person) {
        AppError error;
        const auto side = CardLayoutFile::read(layout_, &error);
        if (!side) {
            std::fprintf(stderr, "layout: %s\n", qPrintable(error.description));
            return {};
        }
        CardComposition composition(&kept_);
        return PrintJob::render(F::page(kDpi), [&](PrintJob::Pages& pages) {
            const CardPageResult result = composition.composePage(
                *side, person,
                {pages.painter(), pages.dotsPerInch(), QPageLayout::Landscape,
                 PrintPath::PrinterObject, QString::fromLatin1(kPrinter)});
            if (result.error && stopped_++ == 0)
                std::fprintf(stderr, "composition stopped: %d %s\n", result.error->number,
                             qPrintable(result.error->description));
        });
    }
    int stopped() const { return stopped_; }

  private:
    QString layout_;
    LayoutPictures kept_;
    int stopped_ = 0;
};

// The same card drawn straight onto a PDF page of its own.
class BareCard {
  public:
    // The pictures are decoded here, once, so page() only draws them and the floor contains no
    // decoding.
    explicit BareCard(const F& fixture)
        : background_(Imaging::read(fixture.backgroundPath())),
          picture_(Imaging::read(fixture.picturePath())),
          second_(Imaging::read(fixture.secondPicturePath())) {}

    // The barcode's bars on whole printer dots and its digits, laid out beforehand.
    static QPicture barcodeFor(const QString& data) {
        Barcode barcode;
        barcode.setSymbology(7);
        barcode.setData(data);
        const QSize screen(Twips::toPixels(F::barcodeBox().width()),
                           Twips::toPixels(F::barcodeBox().height()));
        const QRectF area = Twips::toDevice(F::printedBarcode(), kDpi);
        QPicture picture;
        QPainter painter(&picture);
        painter.translate(area.topLeft());
        painter.scale(area.width() / screen.width(), area.height() / screen.height());
        barcode.draw(painter, QRectF(QPointF(0, 0), QSizeF(screen)), 1.0,
                     Barcode::Edges::DevicePixels);
        painter.end();
        return picture;
    }

    QByteArray page(const PlainPersonRecord& person, const QPicture& barcode) const {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageLayout(QPageLayout(F::page().size, QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const auto at = [](const QRectF& twips) { return Twips::toDevice(twips, kDpi); };
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(at({0, 0, 4900, 3140}), background_);
        painter.drawImage(at(F::pictureBox()), picture_);
        painter.drawImage(at(F::secondPictureBox()), second_);
        painter.drawImage(at(F::photoBox()), person.photo());
        QFont font("NanumGothic");
        font.setPointSizeF(12);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &writer);
        const auto line = [&](double left, double top, const QString& text) {
            painter.drawText(
                QPointF(Twips::toDevice(left, kDpi), Twips::toDevice(top, kDpi) + metrics.ascent()),
                text);
        };
        line(200, 850, F::fixedText);
        line(200, 1350, person.dataText(2));
        line(1700, 1350, person.countText());
        line(200, 1700, QStringLiteral("2026년 05월 07일 "));
        line(200, 2000, QStringLiteral("2027년 05월 06일까지 "));
        line(1200, 2300, F::pairFirst);
        line(1900, 2300, F::pairSecond);
        painter.drawPicture(0, 0, barcode);
        painter.end();
        return buffer.data();
    }

  private:
    QImage background_, picture_, second_;
};

double millis(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

QString sideOf(const QString& root) {
    const F fixture(root);
    F::Options options;
    options.stripe = "N";  // no card printer driver's stripe font on a bench machine
    return fixture.writeLayout(root + "/Vq", options);
}

// In a fresh process: the first card it makes, composed or bare.
int coldCard(const QString& root, bool composedCard) {
    const QString layout = sideOf(root);
    const auto person = personOf(0, {});
    double ms = 0;
    if (composedCard) {
        PrintPathCard card(layout);
        ms = millis([&] { card.print(*person); });
    } else {
        const BareCard bare{F(root)};
        const QPicture barcode = BareCard::barcodeFor(person->dataText(1) + person->countText());
        ms = millis([&] { bare.page(*person, barcode); });
    }
    std::printf("%.3f\n", ms);
    return 0;
}

double coldInChild(const QString& program, const char* which) {
    QProcess child;
    child.start(program, {QStringLiteral("--cold"), QString::fromLatin1(which)});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        BenchInstallation::fail("card_compose", "the cold card's process failed");
    return child.readAllStandardOutput().trimmed().toDouble();
}

int against(const QString& program, const QString& root) {
    // Cold first cards, each in a process of its own, alternating.
    QList<double> coldComposed, coldBare;
    for (int run = 0; run < kColdRuns; ++run) {
        coldComposed << coldInChild(program, "composed");
        coldBare << coldInChild(program, "bare");
    }
    std::sort(coldComposed.begin(), coldComposed.end());
    std::sort(coldBare.begin(), coldBare.end());
    const double firstComposed = coldComposed.at(kColdRuns / 2);
    const double firstBare = coldBare.at(kColdRuns / 2);

    // The margin per card, for people made outside the timers.
    const QString layout = sideOf(root);
    std::vector<std::shared_ptr<PlainPersonRecord>> people;
    std::vector<QPicture> barcodes;
    for (int n = 0; n < kCardsPerRound; ++n) {
        people.push_back(personOf(n + 1, {}));
        barcodes.push_back(
            BareCard::barcodeFor(people.back()->dataText(1) + people.back()->countText()));
    }
    PrintPathCard card(layout);
    const BareCard bare{F(root)};
    const auto [composedMs, bareMs] = BenchInstallation::medianMs(
        kRounds,
        [&] {
            for (const auto& person : people)
                card.print(*person);
        },
        [&] {
            for (int n = 0; n < kCardsPerRound; ++n)
                bare.page(*people[n], barcodes[n]);
        });
    const double marginComposed = composedMs / kCardsPerRound;
    const double marginBare = bareMs / kCardsPerRound;

    // Memory over 1,000 cards, one PDF each.
    long earlyKb = 0;
    for (int n = 0; n < kMemoryCards; ++n) {
        card.print(*personOf(n, {}));
        if (n + 1 == kMemoryEarly)
            earlyKb = peakKb();
    }
    const long endKb = peakKb();

    const double cold = firstComposed / firstBare;
    const double margin = marginComposed / marginBare;
    std::printf("cold first card: composed %.2f ms, bare %.2f ms, ratio %.2f (goal <= %.1f)\n",
                firstComposed, firstBare, cold, kColdGoal);
    std::printf("margin per card: composed %.2f ms, bare %.2f ms, ratio %.2f (goal <= %.1f)\n",
                marginComposed, marginBare, margin, kMarginGoal);
    std::printf("peak memory: %ld KB after %d cards, %ld KB after %d (goal: at most %ld KB more)\n",
                earlyKb, kMemoryEarly, endKb, kMemoryCards, kMostGrowthKb);
    if (card.stopped())
        std::printf("%d cards stopped\n", card.stopped());
    return cold <= kColdGoal && margin <= kMarginGoal && endKb - earlyKb <= kMostGrowthKb &&
                   !card.stopped()
               ? 0
               : 1;
}

// The data fields a layout's texts, barcode and stripe name, so that generated people have them.
QStringList fieldsOf(const QString& layout) {
    // Returns an empty list for a layout that cannot be read. Otherwise it collects the stripe's
    // field, the fields of variable texts (entries of the list may be null) and the barcode's
    // field. Empty names are dropped; a name used twice stays twice, which only makes personOf()
    // set the same value again.
    const auto lines = CardFormFile::readLines(layout);
    if (!lines)
        return {};
    LayoutHeader header;
    CurrentObject object;
    const CardSide side = CardSideBuilder::read(*lines, header, object).side;
    QStringList fields{side.head.msField};
    for (const auto& text : side.texts) {
        if (text && text->isVariable())
            fields << text->field;
    }
    if (side.barcode)
        fields << side.barcode->field;
    fields.removeAll(QString());
    return fields;
}

int measure(const QString& layout, int count) {
    const QStringList fields = fieldsOf(layout);
    const int early = std::max(1, count / 10);
    long earlyKb = 0;
    PrintPathCard card(layout);
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < count; ++n) {
        card.print(*personOf(n, fields));
        if (n + 1 == early)
            earlyKb = peakKb();
    }
    const double perCard = timer.nsecsElapsed() / 1e6 / count;
    const long endKb = peakKb();
    std::printf(
        "%d cards of %s, one PDF each: %.2f ms/card; peak memory %ld KB after %d cards, "
        "%ld KB after %d\n",
        count, qPrintable(layout), perCard, earlyKb, early, endKb, count);
    if (card.stopped())
        std::printf("%d cards stopped\n", card.stopped());
    return endKb - earlyKb <= kMostGrowthKb ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", root.path().toUtf8());
    // A card is composed without a window: fonts and painting need no more than this.
    QGuiApplication app(argc, argv);
    int messages = 0;
    Dialogs::setHandler([&messages](const ShownBox& box) {
        if (messages++ == 0)
            std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        return Dialogs::Answer{};
    });
    F::setDataDesign();
    shared().OutputDevice = QString::fromLatin1(kPrinter);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == u"--cold")
        return coldCard(root.path() + "/carddesk", arguments.at(2) == u"composed");
    if (arguments.size() >= 3) {
        bool ok = false;
        const int count = arguments.at(2).toInt(&ok);
        if (!ok || count < 1) {
            std::fprintf(stderr, "usage: card_compose [LAYOUT N]\n");
            return 2;
        }
        return measure(arguments.at(1), count);
    }
    return against(QCoreApplication::applicationFilePath(), root.path() + "/carddesk");
}

// Card composition against drawing the same card bare.
//
// Without arguments: the composition test's side (background, two pictures, photo, texts,
// data texts, the pair, the barcode) composed for a print job and painted to PDF at 300 dpi,
// each card a document of its own, against QPdfWriter drawing the same content bare (the
// pictures already decoded, the same texts, the person's barcode picture already made), after
// one unmeasured page each. Goals: the first card of the run at most 4 times the floor; 100
// cards of the layout for 100 different people at most 1.3 times. Exits non-zero on a miss.
//
// With LAYOUT N: composes that layout file N times for generated people into one PDF and
// prints the time per card and the peak memory, which must not grow with N.

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "cardform/CardFormFile.h"
#include "cardform/CardSideBuilder.h"
#include "cardprint/frmissue.h"
#include "platform/Barcode.h"
#include "platform/Dialogs.h"
#include "platform/Imaging.h"
#include "platform/PrintJob.h"
#include "platform/Twips.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/TestPrintFixture.h"

namespace {

using F = CompositionFixture;
constexpr int kDpi = 300;
constexpr int kCards = 100;
// The hundred cards are gone through this many times, and each side keeps its smallest total.
constexpr int kRuns = 3;
constexpr double kFirstGoal = 4.0;
constexpr double kManyGoal = 1.3;
// In kilobytes, the unit in which Linux reports ru_maxrss, so it can be compared directly with
// differences of peakKb(); it comes to 16 MB.
constexpr long kMostGrowthKb = 16 * 1024;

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

// The same card drawn straight onto a PDF page.
class BareCard {
  public:
    // The pictures are decoded here, once, so page() only draws them and the floor contains no
    // decoding.
    explicit BareCard(const F& fixture)
        : background_(Imaging::read(fixture.backgroundPath())),
          picture_(Imaging::read(fixture.picturePath())),
          second_(Imaging::read(fixture.secondPicturePath())) {}

    // Makes the barcode at the pixel size of the layout's barcode box and reduces it to one bit
    // per pixel. against() calls this before any timer starts, so the floor pays only for drawing
    // the finished image.
    QImage barcodeFor(const QString& data) const {
        Barcode barcode;
        barcode.setSymbology(7);
        barcode.setData(data);
        return Imaging::oneBitCopy(barcode.image(QSize(Twips::toPixels(F::barcodeBox().width()),
                                                       Twips::toPixels(F::barcodeBox().height()))));
    }

    // Returns a complete one-page PDF. Buffer, writer and painter are new on each call, so the
    // cost of opening and closing a document is part of the floor, as it is part of each
    // composed() call.
    QByteArray page(const PlainPersonRecord& person, const QImage& barcode) const {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        // Without margins the painter's origin is the corner of the paper, so positions in twips
        // convert to dots with no offset.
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
        // Measured for the writer, not the screen, so the ascent comes out in the same 300 dpi
        // dots as the converted positions. drawText() places the baseline at the given point,
        // while the callers of line() give the top of the text; adding the ascent moves from one
        // to the other.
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
        // Smoothing suits the pictures and the photo but would turn the edges of the bars grey, so
        // it is off for the barcode.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(at(F::printedBarcode()), barcode);
        // Must come before the buffer is read: ending the painter is what finishes the PDF.
        painter.end();
        return buffer.data();
    }

  private:
    QImage background_, picture_, second_;
};

// Composes one card as a print job of its own. The person is not an argument: callers hold a
// PersonRecords::Installation for the whole call.
QByteArray composed(const QString& layout) {
    PrintJob::Page page = F::page(kDpi);
    return PrintJob::render(page, [&](PrintJob::Pages& pages) {
        const CardPageResult result = frmissue::form().composePage(
            layout, {pages.painter(), pages.dotsPerInch(), QPageLayout::Landscape,
                     PrintPath::PrinterObject});
        if (result.error)
            std::fprintf(stderr, "composition stopped: %d %s\n", result.error->number,
                         qPrintable(result.error->description));
    });
}

// Wall-clock time of one call. Dividing nanoseconds keeps fractions of a millisecond, which a
// single card needs; whatever the work returns is dropped.
template <typename Work>
double millis(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Everything both sides share, from the layout to the barcodes, is prepared first; then come the
// warm-up, the first card and the hundred cards, in that order, because the first-card figure is
// only valid before the layout has been composed. Returns 0 only when both goals are met.
int against(const QString& root) {
    const F fixture(root);
    F::Options options;
    options.stripe = "N";  // no card printer driver's stripe font on a bench machine
    const QString layout = fixture.writeLayout(root + "/Vq", options);
    // The warm-up composes this one-label layout instead of the measured one, so general first-use
    // costs are paid early while whatever the measured layout costs on first use still falls on
    // the first card.
    const QString warmUp = F::writeLines(
        root + "/Vq/Cards/warm.cdf",
        {"1#가로#N##", "STATIC#LABEL1#0#200#850#1400#350#NanumGothic#12#0#0#-2147483643#warm"});
    std::vector<std::shared_ptr<PlainPersonRecord>> people;
    std::vector<QImage> barcodes;
    const BareCard bare(fixture);
    // One person more than kCards: index 0 serves the warm-up and the first card, 1 to kCards the
    // repeated runs.
    for (int n = 0; n <= kCards; ++n) {
        people.push_back(personOf(n, {}));
        barcodes.push_back(
            bare.barcodeFor(people.back()->dataText(1) + people.back()->countText()));
    }

    // One unmeasured page each.
    {
        PersonRecords::Installation installed(people[0]);
        composed(warmUp);
        bare.page(*people[0], barcodes[0]);
    }
    double firstComposed = 0;
    double firstBare = 0;
    {
        // Timed once, without a best of several, since a layout can be composed for the first time
        // only once in a process.
        PersonRecords::Installation installed(people[0]);
        firstComposed = millis([&] { composed(layout); });
        firstBare = millis([&] { bare.page(*people[0], barcodes[0]); });
    }
    // Larger than any real total, so the first run replaces it.
    double manyComposed = 1e300;
    double manyBare = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        double composedTotal = 0;
        double bareTotal = 0;
        for (int n = 1; n <= kCards; ++n) {
            PersonRecords::Installation installed(people[n]);
            // Both sides take the same person one directly after the other, so a busy moment of
            // the machine tends to fall on both.
            composedTotal += millis([&] { composed(layout); });
            bareTotal += millis([&] { bare.page(*people[n], barcodes[n]); });
        }
        // The minima are kept separately; the two may come from different runs.
        manyComposed = std::min(manyComposed, composedTotal);
        manyBare = std::min(manyBare, bareTotal);
    }
    const double first = firstComposed / firstBare;
    const double many = manyComposed / manyBare;
    std::printf("first card: composed %.2f ms, bare %.2f ms, ratio %.2f (goal <= %.1f)\n",
                firstComposed, firstBare, first, kFirstGoal);
    std::printf("%d cards: composed %.2f ms/card, bare %.2f ms/card, ratio %.2f (goal <= %.1f)\n",
                kCards, manyComposed / kCards, manyBare / kCards, many, kManyGoal);
    return first <= kFirstGoal && many <= kManyGoal ? 0 : 1;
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

// The count must be at least 1, as it divides the time; main() sees to that. Returns 2 when the
// output cannot be opened, 1 when the peak grew by more than kMostGrowthKb, otherwise 0.
int measure(const QString& layout, int count, const QString& output) {
    const QStringList fields = fieldsOf(layout);
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 2;
    }
    QPdfWriter writer(&file);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(F::page().size, QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    // Memory is first noted after a tenth of the cards, when caches have had time to fill: 500
    // cards give 50, and 5 cards give 1 instead of 0.
    const int early = std::max(1, count / 10);
    long earlyKb = 0;
    int stopped = 0;
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < count; ++n) {
        // The writer opens with its first page in place, so only later cards ask for a new one.
        if (n > 0)
            writer.newPage();
        // The person is made inside the loop and not collected in a list as in against();
        // otherwise the bench's own photos would grow with the count.
        PersonRecords::Installation installed(personOf(n, fields));
        const CardPageResult result = frmissue::form().composePage(
            layout, {&painter, double(kDpi), QPageLayout::Landscape, PrintPath::PrinterObject});
        // The counter moves only when there is an error, because && skips it otherwise. The first
        // error is printed, the rest are only counted.
        if (result.error && stopped++ == 0)
            std::fprintf(stderr, "card %d stopped: %d %s\n", n + 1, result.error->number,
                         qPrintable(result.error->description));
        if (n + 1 == early)
            earlyKb = peakKb();
    }
    painter.end();
    // Read after the painter has ended, so finishing the PDF is included, as is making the people.
    const double perCard = timer.nsecsElapsed() / 1e6 / count;
    const long endKb = peakKb();
    std::printf(
        "%d cards of %s into %s: %.2f ms/card; peak memory %ld KB after %d cards, "
        "%ld KB after %d\n",
        count, qPrintable(layout), qPrintable(output), perCard, earlyKb, early, endKb, count);
    if (stopped)
        std::printf("%d cards stopped\n", stopped);
    return endKb - earlyKb <= kMostGrowthKb ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The environment has to be set before QApplication is constructed, which is when Qt chooses
    // its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", root.path().toUtf8());
    QApplication app(argc, argv);
    int messages = 0;
    // Answers each message with a default Answer, so no box waits for a user; only the first text
    // is printed.
    Dialogs::setHandler([&messages](const ShownBox& box) {
        if (messages++ == 0)
            std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        return Dialogs::Answer{};
    });
    // Has to precede both modes: personOf() takes its column names from the shared design.
    F::setDataDesign();
    shared().OutputDevice = QStringLiteral("SMART-51");
    const QStringList arguments = app.arguments();
    // The list starts with the program's name, so three entries mean that LAYOUT and N were given.
    if (arguments.size() >= 3) {
        bool ok = false;
        const int count = arguments.at(2).toInt(&ok);
        if (!ok || count < 1) {
            std::fprintf(stderr, "usage: card_compose [LAYOUT N [OUTPUT.pdf]]\n");
            return 2;
        }
        // The default output lies in the temporary folder, which is deleted when the program ends;
        // naming an output file keeps the PDF.
        const QString output =
            arguments.size() >= 4 ? arguments.at(3) : root.path() + "/card_compose.pdf";
        return measure(arguments.at(1), count, output);
    }
    return against(root.path() + "/carddesk");
}

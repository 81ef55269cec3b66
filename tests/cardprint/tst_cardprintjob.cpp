/*
 * Sends card jobs to a private CUPS scheduler and checks what arrives, or that nothing does. A
 * test writes its layout files, names the layout and printer in the shared state, and lets input()
 * pack these with the person record; print() then runs prepare() and, if that succeeds, submit().
 * Results come from the job object, the received PDF, the CUPS job attributes and the recorded
 * message boxes. The scheduler serves the whole class, while the environment and shared state are
 * set up anew by init(), so queue changes have to be undone and job counts compared with an
 * earlier count.
 */
#include <QtTest>

#include <optional>

#include "cardform/LayoutNames.h"
#include "cardprint/CardPrintJob.h"
#include "cardprint/LayoutPictures.h"
#include "platform/print/Printers.h"
#include "store/PersonRecord.h"
#include "store/SharedState.h"
#include "support/CardPrintMessages.h"
#include "support/CardQueues.h"
#include "support/CupsJobInfo.h"
#include "support/FileOpens.h"
#include "support/PdfPages.h"
#include "support/TestEnv.h"
#include "support/TestPrintFixture.h"

namespace {

const QString kSmart = QString::fromLatin1(CardQueues::Smart);
const QString kRp90 = QString::fromLatin1(CardQueues::Rp90);
const QString kOffice = QString::fromLatin1(CardQueues::Office);
// Fine enough to measure the offsets: 100 twips are 100 * 300 / 1440 = 20.8 pixels and 50 twips
// are 10.4, far more than the one pixel of tolerance.
constexpr int kDpi = 300;

// Looks at what the job itself asked for. The attributes of a CUPS job can also hold values the
// queue supplied, so they cannot prove that an option was not sent.
bool hasOption(const CardPrintJob& job, const QByteArray& name) {
    for (const auto& [key, value] : job.options()) {
        if (key == name)
            return true;
    }
    return false;
}

}  // namespace

// The card print jobs on a private CUPS scheduler: what the queue receives, and every way a
// job stops without submitting anything.
class TestCardPrintJob : public QObject {
    Q_OBJECT

    CardQueues queues_;
    std::optional<ScriptedEnv> world_;
    // Set in init() and dereferenced by input(), so no job input can be made before that. Some
    // tests change its columns or clear its row before they print.
    std::shared_ptr<PlainPersonRecord> record_;

    // The head line holds the number of sides, the direction, Y or N for the stripe, and the
    // column the stripe is read from, split by "#". "2#가로#Y#학번#" asks for two landscape sides with
    // a stripe from 학번.
    QString front(const QString& head) {
        return CardQueues::writeFront(world_->env.programFolder(), head);
    }
    // What the desk hands a job: its layout, its card printer and its person.
    CardPrintInput input() const {
        // Reads the shared state when called, so a test sets its layout and printer first. A
        // two-sided job leaves CardFormPath on the back, and a later call would then start from
        // there.
        return {shared().CardFormPath, shared().OutputDevice, *record_};
    }
    // Both steps on a path; the job, whatever it gave.
    CardPrintJob print(PrintPath path = PrintPath::PrinterObject) {
        // submit() is skipped when prepare() fails. The job is returned either way, so a test can
        // ask for its number, its options or the error it kept.
        CardPrintJob job(path, input());
        if (job.prepare())
            job.submit();
        return job;
    }

  private slots:
    // QtTest runs none of the tests if this fails, so they can rely on the queues being there.
    void initTestCase() {
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void init() {
        world_.emplace();
        Printers::reset();
        CompositionFixture::setDataDesign();
        record_ = CompositionFixture::person();
        // Defaults that a test may overwrite before calling input(). The layout file is only named
        // here, not written: a test that leaves it out gets a missing layout.
        SharedState& state = shared();
        state.OutputDevice = kSmart;
        state.CardFormPath = LayoutNames::pathOf("card.cdf");
    }
    void cleanup() { world_.reset(); }

    // Pages and sides as the queue received them.
    void pagesAndSides_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("sides");  // empty: not sent
        QTest::addColumn<QString>("pathAfter");
        // A two-sided job ends with CardFormPath on the back's file. SMART is sent a sides option
        // while RP90 gets two pages without one. With the back chosen directly, one page is
        // printed although its head line says 2, and the two-sided option still goes out.
        QTest::newRow("one side") << kSmart << "1#가로#N##"
                                  << "card.cdf" << 1 << "one-sided"
                                  << "card.cdf";
        QTest::newRow("two sides, SMART") << kSmart << "2#가로#N##"
                                          << "card.cdf" << 2 << "two-sided-long-edge"
                                          << "card뒤.cdf";
        QTest::newRow("two sides, RP90") << kRp90 << "2#가로#N##"
                                         << "card.cdf" << 2 << ""
                                         << "card뒤.cdf";
        QTest::newRow("back chosen itself") << kSmart << "2#가로#N##"
                                            << "card뒤.cdf" << 1 << "two-sided-long-edge"
                                            << "card뒤.cdf";
    }
    void pagesAndSides() {
        QFETCH(QString, printer);
        QFETCH(QString, head);
        QFETCH(QString, chosen);
        QFETCH(int, pages);
        QFETCH(QString, sides);
        QFETCH(QString, pathAfter);
        front(head);
        const QString back = CardQueues::writeBack(world_->env.programFolder());
        // A back chosen on its own is read for its own head line, so the file is rewritten with
        // the row's head. Its BACK text also tells it from the back that writeBack() made, whose
        // page must not contain that word.
        if (chosen != u"card.cdf")
            CompositionFixture::writeLines(back, {head,
                                                  "STATIC#LABEL1#0#400#600#2000#300#"
                                                  "NanumGothic#12#0#0#16777215#BACK"});
        shared().OutputDevice = printer;
        shared().CardFormPath = LayoutNames::pathOf(chosen);
        const CardPrintJob job = print();
        // On failure the recorded box texts are printed, since they hold the reason the job
        // stopped.
        QVERIFY2(job.jobId(), qPrintable(world_->boxes.texts().join(" / ")));
        QVERIFY(world_->boxes.shown().isEmpty());
        QCOMPARE(shared().CardFormPath, LayoutNames::pathOf(pathAfter));
        const QByteArray received = queues_.received(*job.jobId());
        QCOMPARE(PdfPages::pageCount(received), pages);
        QCOMPARE(PdfPages::text(received).contains("FRONT"), chosen == u"card.cdf");
        QCOMPARE(PdfPages::text(received).contains("BACK"), chosen != u"card.cdf");
        const auto attributes = CupsJobInfo::attributes(*job.jobId());
        QCOMPARE(attributes.value("job-printer-uri").endsWith(printer), true);
        // For a row without sides, the job must not have set the option, and whatever the queue
        // reports must not be long-edge duplex.
        if (sides.isEmpty()) {
            QVERIFY(!hasOption(job, "sides"));
            QVERIFY(attributes.value("sides") != u"two-sided-long-edge");
        } else {
            QCOMPARE(attributes.value("sides"), sides);
        }
    }

    void orientation_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("가로") << "가로" << true;
        QTest::newRow("세로") << "세로" << false;
        // A direction that is neither of the two known words does not stop the job; the page keeps
        // the printer's orientation, which is portrait here.
        QTest::newRow("neither: the printer's") << "옆" << false;
    }
    void orientation() {
        QFETCH(QString, direction);
        QFETCH(bool, landscape);
        front("1#" + direction + "#N##");
        const CardPrintJob job = print();
        QVERIFY(job.jobId());
        const QSizeF page = PdfPages::pageSize(queues_.received(*job.jobId()));
        // An empty size would also count as "not landscape" and let the portrait rows pass.
        QVERIFY(!page.isEmpty());
        QCOMPARE(page.width() > page.height(), landscape);
    }

    // The paper number picks a size of the printer's list; one it lacks stops the job.
    void paper_data() {
        // The queue's list has Letter at 1 and CR80 at 2, so 3 is one past the end. Blanks around
        // a number are ignored, and a field of blanks means no choice at all, unlike a word, which
        // is an error.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("media");  // empty: stopped
        QTest::newRow("blank: the printer's own") << "   "
                                                  << "Letter";
        QTest::newRow("2: CR80") << " 2 "
                                 << "CR80";
        QTest::newRow("1: Letter") << "1"
                                   << "Letter";
        QTest::newRow("3: none") << "3"
                                 << "";
        QTest::newRow("a word") << "abc"
                                << "";
    }
    void paper() {
        QFETCH(QString, number);
        QFETCH(QString, media);
        front("1#세로#N##");
        // The paper number is not part of input(); the job takes it from the shared state.
        shared().CRPaper = number;
        const int before = CardQueues::jobCount();
        for (const PrintPath path : {PrintPath::PrinterObject, PrintPath::DeviceContext}) {
            // Both paths write to the same box record, so the number of boxes so far marks where
            // this path's own begin.
            const int shown = world_->boxes.shown().size();
            CardPrintJob job(path, input());
            const bool prepared = job.prepare();
            // A bad number is already found in prepare(), before anything could be submitted.
            QCOMPARE(prepared, !media.isEmpty());
            if (prepared) {
                QVERIFY(job.submit());
                QCOMPARE(CupsJobInfo::attributes(*job.jobId()).value("media"), media);
                continue;
            }
            // The same error 380 takes two ways out: the printer-object job keeps it for its
            // caller and shows nothing, while the device-context job shows it as number, two
            // blanks and text, and keeps nothing.
            if (path == PrintPath::PrinterObject) {
                QVERIFY(job.untoldError());
                QCOMPARE(job.untoldError()->number, int(AppError::InvalidPropertyValue));
                QCOMPARE(world_->boxes.shown().size(), shown);
            } else {
                QVERIFY(!job.untoldError());
                QCOMPARE(world_->boxes.texts().mid(shown),
                         QStringList{"380  Invalid property value"});
                QCOMPARE(world_->boxes.shown().last().title, u"인쇄오류"_qs);
            }
        }
        // Both paths have run by now, so one comparison covers them both.
        if (media.isEmpty())
            QCOMPARE(CardQueues::jobCount(), before);
    }

    // Colour on the printer-object path only; the device-context job is named "VanT".
    void pathOptions() {
        front("1#가로#N##");
        const CardPrintJob pp = print(PrintPath::PrinterObject);
        const CardPrintJob p = print(PrintPath::DeviceContext);
        QVERIFY(pp.jobId() && p.jobId());
        QCOMPARE(CupsJobInfo::attributes(*pp.jobId()).value("print-color-mode"), u"color"_qs);
        // Asked of the job's own options, because the queue could report a colour mode that was
        // not sent.
        QVERIFY(!hasOption(p, "print-color-mode"));
        QCOMPARE(CupsJobInfo::attributes(*p.jobId()).value("job-name"), u"VanT"_qs);
        QCOMPARE(CupsJobInfo::attributes(*pp.jobId()).value("job-name"), pp.title());
    }

    // The offsets move what the job prints by their twips, on both paths.
    void offsetsMoveThePage() {
        front("1#세로#N##");
        for (const PrintPath path : {PrintPath::PrinterObject, PrintPath::DeviceContext}) {
            // The second path would otherwise find the offsets written for the first, and its
            // plain job would be moved too.
            QFile::remove(world_->env.programFolder() + "/PrtSet.cfg");
            const CardPrintJob plain = print(path);
            // The offsets are twips, across and then down, each padded to ten characters. The page
            // must move 100 to the right and 50 up, as translated(100, -50) expects below.
            world_->env.writeFile("PrtSet.cfg", "100       -50       ");
            const CardPrintJob moved = print(path);
            QVERIFY(plain.jobId() && moved.jobId());
            const QRect at = PdfPages::boundsOf(
                PdfPages::rasterise(queues_.received(*plain.jobId()), kDpi), CardQueues::picture);
            const QRect shifted = PdfPages::boundsOf(
                PdfPages::rasterise(queues_.received(*moved.jobId()), kDpi), CardQueues::picture);
            // The page without offsets is checked against the layout's own numbers first, so an
            // error common to both jobs cannot hide in their difference.
            QVERIFY(PdfPages::near(at, PdfPages::pixelsOf(CardQueues::pictureBox(), kDpi), 1));
            QVERIFY2(
                PdfPages::near(
                    shifted,
                    PdfPages::pixelsOf(CardQueues::pictureBox().translated(100, -50), kDpi), 1),
                qPrintable(PdfPages::describe(shifted)));
        }
    }

    // The first line of the page's text must be the value from the stripe column named in the head
    // line, so the stripe is drawn ahead of the card's other text.
    void stripeComesFirst() {
        front("1#가로#Y#학번#");
        const CardPrintJob job = print();
        QVERIFY2(job.jobId(), qPrintable(world_->boxes.texts().join(" / ")));
        const QString text = PdfPages::text(queues_.received(*job.jobId()));
        QCOMPARE(text.section(u'\n', 0, 0).trimmed(), u"2401"_qs);
    }

    // Track 2 holds 1 to 37 digits and "=" between its sentinels; anything else stops the card
    // before it is printed, with the message.
    void track2_data() {
        QTest::addColumn<QVariant>("value");  // null: a database null
        QTest::addColumn<bool>("taken");
        // 18 digits, "=" and 18 digits make 37 characters, the longest value taken; the next row
        // has 38.
        QTest::newRow("37 digits and =")
            << QVariant(QString(18, u'1') + "=" + QString(18, u'2')) << true;
        QTest::newRow("38 characters") << QVariant(QString(38, u'7')) << false;
        QTest::newRow("a letter") << QVariant("1234A") << false;
        // Sentinels and outer blanks are removed before the value is checked, so ";123?" counts as
        // 123, while ";?" leaves nothing and is refused.
        QTest::newRow("sentinels") << QVariant(";123?") << true;
        QTest::newRow("blanks around") << QVariant("  123  ") << true;
        QTest::newRow("sentinels only") << QVariant(";?") << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("null") << QVariant() << false;
    }
    void track2() {
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        front("1#가로#Y#학번#");
        // A null is stored as such, since toString() would turn it into an empty text and repeat
        // the row before.
        if (value.isNull())
            record_->setNullColumn("학번");
        else
            record_->setColumn("학번", value.toString());
        const int before = CardQueues::jobCount();
        for (const PrintPath path : {PrintPath::PrinterObject, PrintPath::DeviceContext}) {
            const CardPrintJob job = print(path);
            QCOMPARE(job.jobId().has_value(), taken);
            // A refused value is told in a message box on both paths, so not even the
            // printer-object job keeps an error for its caller. This differs from the errors in
            // jobErrors().
            QVERIFY(!job.untoldError());
        }
        if (taken) {
            QVERIFY(world_->boxes.shown().isEmpty());
            return;
        }
        QCOMPARE(CardQueues::jobCount(), before);
        // The message names the column and the value without its outer blanks, and is expected
        // twice, once for each path.
        const QString message =
            CardPrintMessages::track2Refused("학번", value.toString().trimmed());
        QCOMPARE(world_->boxes.texts(), QStringList({message, message}));
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
    }

    // No card printer, or one that is not installed: the message, and no job.
    void noCardPrinter_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("message");
        QTest::newRow("none set") << "" << CardPrintMessages::NoCardPrinter;
        QTest::newRow("not installed")
            << "SMART_GONE" << CardPrintMessages::notInstalled("SMART_GONE");
    }
    void noCardPrinter() {
        QFETCH(QString, printer);
        QFETCH(QString, message);
        front("1#가로#N##");
        shared().OutputDevice = printer;
        const int before = CardQueues::jobCount();
        for (const PrintPath path : {PrintPath::PrinterObject, PrintPath::DeviceContext}) {
            CardPrintJob job(path, input());
            QVERIFY(!job.prepare());
            // submit() after a failed prepare() must refuse without a message of its own: the two
            // jobs together show two boxes, not four.
            QVERIFY(!job.submit());
            QVERIFY(!job.untoldError());
        }
        QCOMPARE(world_->boxes.texts(), QStringList({message, message}));
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
        QCOMPARE(CardQueues::jobCount(), before);
    }

    void modelWarning_data() {
        QTest::addColumn<bool>("checkOff");
        QTest::newRow("warned") << false;
        QTest::newRow("check off") << true;
    }
    // An unlisted model only brings a warning, and the card is still printed. PrinterCheckOff
    // takes away the message and changes nothing else that is checked here.
    void modelWarning() {
        QFETCH(bool, checkOff);
        front("1#가로#N##");
        shared().OutputDevice = kOffice;
        shared().PrinterCheckOff = checkOff;
        const CardPrintJob job = print();
        QVERIFY(job.jobId());
        QCOMPARE(world_->boxes.texts(),
                 checkOff ? QStringList() : QStringList{CardPrintMessages::ModelWarning});
        QVERIFY(PdfPages::text(queues_.received(*job.jobId())).contains("FRONT"));
    }

    // Errors of a job: the printer-object job hands them to its caller, the device-context
    // job shows them under "인쇄오류"; nothing is submitted.
    void jobErrors_data() {
        // The words are keys that jobErrors() turns into a setup. "no row" is one as well: it
        // clears the record's current row while the layout asks for a stripe column.
        QTest::addColumn<QString>("layout");  // "missing", "no back", "no #", "refusing"
        QTest::addColumn<int>("number");
        QTest::newRow("layout missing") << "missing" << int(AppError::FileNotFound);
        QTest::newRow("back missing") << "no back" << int(AppError::FileNotFound);
        QTest::newRow("head line without #") << "no #" << AppError::SubscriptOutOfRange;
        QTest::newRow("queue refusing") << "refusing" << int(AppError::PrinterError);
        QTest::newRow("no current row") << "no row" << int(AppError::NoCurrentRow);
    }
    void jobErrors() {
        QFETCH(QString, layout);
        QFETCH(int, number);
        // "no back" asks for two sides without writing the second file, "no #" gives a head line
        // with no further fields to read, and "missing" writes the back alone so that card.cdf
        // does not exist.
        if (layout == u"no back")
            front("2#가로#Y#학번#");
        else if (layout == u"no #")
            front("1");
        else if (layout == u"missing")
            CardQueues::writeBack(world_->env.programFolder());
        else
            front("1#가로#Y#학번#");
        if (layout == u"no row")
            record_->clearRow();
        // cupsreject makes the queue turn new jobs away, so this error arises at submission and
        // not from the layout or the record.
        if (layout == u"refusing")
            QVERIFY(queues_.cups().command("cupsreject", {kSmart}));
        const int before = CardQueues::jobCount();
        const CardPrintJob pp = print(PrintPath::PrinterObject);
        QVERIFY(!pp.jobId());
        QVERIFY(pp.untoldError());
        QCOMPARE(pp.untoldError()->number, number);
        QVERIFY(world_->boxes.shown().isEmpty());
        const CardPrintJob p = print(PrintPath::DeviceContext);
        // The scheduler is shared with the tests that follow, so the queue has to take jobs again.
        if (layout == u"refusing")
            QVERIFY(queues_.cups().command("cupsaccept", {kSmart}));
        QVERIFY(!p.jobId());
        QVERIFY(!p.untoldError());
        QCOMPARE(world_->boxes.shown().size(), 1);
        // The box text begins with the number and two blanks, such as "380  " for a bad paper
        // number, so the start is enough to tell which error was shown.
        QVERIFY2(world_->boxes.texts().first().startsWith(QString::number(number) + "  "),
                 qPrintable(world_->boxes.texts().first()));
        QCOMPARE(world_->boxes.shown().first().title, u"인쇄오류"_qs);
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
        if (layout != u"refusing")
            QCOMPARE(CardQueues::jobCount(), before);
    }

    // A job taken by a held queue can still be cancelled.
    void cancelTakenJob() {
        front("1#가로#N##");
        // A disabled CUPS queue still takes jobs but does not print them, so this one cannot
        // finish before cancel() reaches it.
        QVERIFY(queues_.cups().command("cupsdisable", {kSmart}));
        CardPrintJob job(PrintPath::PrinterObject, input());
        QVERIFY(job.prepare());
        QVERIFY(job.submit());
        QVERIFY(job.cancel());
        // The scheduler changes the state in its own time, so the test waits for it instead of
        // reading it once.
        QCOMPARE(CupsJobInfo::waitForState(*job.jobId(), {CupsJobInfo::Cancelled}),
                 int(CupsJobInfo::Cancelled));
        QVERIFY(queues_.cups().command("cupsenable", {kSmart}));
    }

    // Each side's layout file is read once per job; pictures handed in to be kept are
    // decoded once over many jobs, and every job prints them.
    void readsOnceKeepsPictures() {
        const QString frontPath = front("2#가로#N##");
        const QString backPath = CardQueues::writeBack(world_->env.programFolder());
        const QString picturePath = world_->env.programFolder() + "/pictures/red.png";
        // Declared outside the loop because it has to outlive the jobs, which are given its
        // address; this is what lets the second and third job find the picture already decoded.
        LayoutPictures kept;
        // Watching begins after the files are written, so writing them does not add to the counts.
        FileOpens frontOpens(frontPath), backOpens(backPath), pictureOpens(picturePath);
        QVERIFY(frontOpens.watching() && backOpens.watching() && pictureOpens.watching());
        // Each two-sided job moves CardFormPath to the back, so the front's path is kept here;
        // taken from the shared state, the second job would print the back alone.
        const QString chosen = shared().CardFormPath;
        for (int n = 0; n < 3; ++n) {
            CardPrintJob job(PrintPath::PrinterObject,
                             {chosen, shared().OutputDevice, *record_, &kept});
            QVERIFY(job.prepare());
            QVERIFY(job.submit());
            // Only the presence of the colour matters, so a coarse 96 dots an inch will do. It
            // shows that a kept picture is still drawn and not merely skipped.
            const QImage page = PdfPages::rasterise(queues_.received(*job.jobId()), 96);
            QVERIFY(!PdfPages::boundsOf(page, CardQueues::picture).isEmpty());
            // One more opening for each job: the layouts are read again by the next job, unlike
            // the picture, whose count stays at 1 after all three.
            QCOMPARE(frontOpens.count(), n + 1);
            QCOMPARE(backOpens.count(), n + 1);
        }
        QCOMPARE(pictureOpens.count(), 1);
    }

    // A job in one go runs both steps.
    void runInOneGo() {
        // The printer-object path reports its error through the optional, so it is passed in
        // there. The device-context call leaves it out, as that path shows its errors itself.
        front("1#가로#N##");
        std::optional<AppError> untold;
        QVERIFY(CardPrintJob::run(PrintPath::PrinterObject, input(), &untold));
        QVERIFY(!untold);
        QVERIFY(CardPrintJob::run(PrintPath::DeviceContext, input()));
        // No such file was written, so the run fails. The optional is still empty from the
        // successful run above, which means the error found in it belongs to this one.
        shared().CardFormPath = LayoutNames::pathOf("gone.cdf");
        QVERIFY(!CardPrintJob::run(PrintPath::PrinterObject, input(), &untold));
        QVERIFY(untold);
        QCOMPARE(untold->number, int(AppError::FileNotFound));
    }
};

QTEST_MAIN(TestCardPrintJob)
#include "tst_cardprintjob.moc"

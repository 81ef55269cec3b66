/*
 * Presses the desk form's issue button against real SQLite files and CUPS queues, then compares
 * the print job, both tables, the message boxes and the form's fields. One scheduler serves the
 * whole run, while the world of databases, settings and desk is rebuilt for each test and each
 * data row. Order matters: settings go in before open(), and faults meant to strike a person
 * already loaded go in after show(). The two IssueRecord hooks let a test step into the middle of
 * an issue, just before its lock or just before its commit.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "desk/FrmInput.h"
#include "desk/IssueRecord.h"
#include "desk/PhotoView.h"
#include "desk/ServerRefusal.h"
#include "platform/odbc/DbConnection.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"
#include "support/BarcodeDecode.h"
#include "support/CardPrintMessages.h"
#include "support/CardQueues.h"
#include "support/CupsJobInfo.h"
#include "support/IssueWorld.h"
#include "support/PdfPages.h"
#include "support/TestPrintFixture.h"
#include "support/WriteFailure.h"

namespace {

const QString kToday = QString::fromLatin1(IssueWorld::Today);
const QString kSmart = QString::fromLatin1(CardQueues::Smart);
const QString& kNoPhoto = CardPrintMessages::NoPhoto;

// Scans to the end, so the last match is returned. Without a match the map is empty and its values
// read as 0 or an empty string; where the expected count and fee are 0, it is the check on a text
// column such as 학번 that exposes a missing row.
QVariantMap onlyRow(const QList<QVariantMap>& rows, const QString& column, const QVariant& value) {
    QVariantMap found;
    for (const QVariantMap& row : rows) {
        if (row.value(column) == value)
            found = row;
    }
    return found;
}

}  // namespace

// The issue command on real data sources and a private CUPS scheduler: what it prints, what
// it stores in both tables, and that a stopped issue prints and stores nothing.
class TestIssueCommand : public QObject {
    Q_OBJECT

    CardQueues queues_;
    // Optional so that it can be destroyed and rebuilt between tests, and so that a test can
    // replace it with a world under another key flag.
    std::optional<IssueWorld> world_;
    // Engaged from the beforeCommit hook for the time in which writing is to fail, and emptied
    // again before the results are read.
    std::optional<WriteFailure> failing_;

    FrmInput* desk() { return world_->desk; }
    QStringList shown() const { return world_->world.boxes.texts(); }
    // Presses the issue button; the number of jobs it gave the scheduler.
    int press() {
        // click() on a disabled button does nothing, so such a press counts 0 jobs, the same as an
        // issue that stopped on the way.
        return CardQueues::jobsGiven([this] { desk()->SSComIssue->click(); });
    }

  private slots:
    // Runs once before all tests. A failed check here makes QtTest skip the test functions, so
    // none of them runs without a scheduler.
    void initTestCase() {
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void init() { world_.emplace(); }
    void cleanup() {
        // The hooks outlive the test that set them, and some of them capture its local variables
        // by reference. They are emptied here because QtTest calls cleanup() after a failed check
        // too, when the test has returned early.
        IssueRecord::beforeLock() = {};
        IssueRecord::beforeCommit() = {};
        failing_.reset();
        world_.reset();
    }

    // Issues that print one card and store both rows.
    void recorded_data() {
        QTest::addColumn<QVariant>("stored");       // the person's 차수
        QTest::addColumn<QString>("typed");         // typed into the count box; null: as loaded
        QTest::addColumn<bool>("byHand");           // re-issue chosen by the operator
        QTest::addColumn<QVariantList>("history");  // 차수 of the person's issue rows
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("fee");
        QTest::addColumn<int>("issueRows");
        // The count equals the initial 1 and there is no history, so it stays 1 and costs nothing.
        QTest::newRow("first issue")
            << QVariant(1) << QString() << false << QVariantList() << 1 << 0 << 1;
        // A stored count other than the initial 1 makes the issue a re-issue: 3 becomes 4, at the
        // fee of 500.
        QTest::newRow("count unlike the initial")
            << QVariant(3) << QString() << false << QVariantList() << 4 << 500 << 1;
        // The count alone would make this a first issue; the operator's choice raises it from 1 to
        // 2 and brings the fee.
        QTest::newRow("re-issue by hand")
            << QVariant(1) << QString() << true << QVariantList() << 2 << 500 << 1;
        // The count is still 1, but the existing issue row turns this into a re-issue. The raised
        // count 2 has no row yet, so the table grows from one row to two.
        QTest::newRow("history makes it a re-issue")
            << QVariant(1) << QString() << false << QVariantList{1} << 2 << 500 << 2;
        // Raising 1 gives 2, and a row with 차수 2 is already there. That row is rewritten, so the
        // table stays at two rows.
        QTest::newRow("row with the new count overwritten")
            << QVariant(1) << QString() << false << QVariantList{1, 2} << 2 << 500 << 2;
        // A null count is taken as 0 and is not a re-issue: 0 is recorded, without a fee.
        QTest::newRow("empty count")
            << QVariant() << QString() << false << QVariantList() << 0 << 0 << 1;
        // 2.5 counts as 2 and is raised to 3. Rounding it up first would give 4.
        QTest::newRow("typed 2.5")
            << QVariant(1) << "2.5" << false << QVariantList() << 3 << 500 << 1;
        // The leading digits count: "3a" is read as 3 and raised to 4.
        QTest::newRow("typed 3a") << QVariant(1) << "3a" << false << QVariantList() << 4 << 500
                                  << 1;
    }
    void recorded() {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, byHand);
        QFETCH(QVariantList, history);
        QFETCH(int, count);
        QFETCH(int, fee);
        QFETCH(int, issueRows);
        world_->world.addPerson({"A01", "법학과", "홍길동"}, stored, "20200101", "20200101");
        // Layout "old" and fee 7 are values the issue is not expected to write. When a row is
        // overwritten, the checks on 구분 and 수수료 below therefore tell the new contents from the
        // old.
        for (const QVariant& c : history)
            world_->world.addIssue("A01", c, "20200101", "old", 7);
        QVERIFY(world_->open());
        world_->show("A01");
        if (!typed.isNull())
            desk()->txtIssue->setText(typed);
        if (byHand)
            desk()->SSOptRpt->setChecked(true);

        QCOMPARE(press(), 1);
        QVERIFY2(shown().isEmpty(), qPrintable(shown().join(" / ")));
        QCOMPARE(desk()->txtIssue->text(), QString::number(count));
        QCOMPARE(desk()->txtIssue_Date->text(), kToday);
        // The option falls back to a new issue after the press, also where the operator had chosen
        // a re-issue.
        QVERIFY(desk()->SSoptNew->isChecked());
        const QVariantMap person = world_->personRows().first();
        QCOMPARE(person.value("차수").toInt(), count);
        QCOMPARE(person.value("발급일자").toString(), kToday);
        // The person keeps the registration date set above, while the issue row carries today in
        // both of its date columns, even when it replaces an older row.
        QCOMPARE(person.value("등록일자").toString(), u"20200101"_qs);
        const QList<QVariantMap> rows = world_->issueRows();
        QCOMPARE(rows.size(), issueRows);
        const QVariantMap issue = onlyRow(rows, "차수", count);
        QCOMPARE(issue.value("학번").toString(), u"A01"_qs);
        QCOMPARE(issue.value("성명").toString(), u"홍길동"_qs);
        QCOMPARE(issue.value("수수료").toInt(), fee);
        QCOMPARE(issue.value("구분").toString(), u"card"_qs);
        QCOMPARE(issue.value("발급일자").toString(), kToday);
        QCOMPARE(issue.value("등록일자").toString(), kToday);
        // The history grid has to be loaded again by the issue itself; the test does not ask for
        // it.
        QCOMPARE(desk()->historyRowCount(), issueRows);
    }

    // The same person issued twice: the second press is a re-issue that raises the count once.
    void issuedAgain() {
        world_->world.addPerson({"A01"}, 1);
        QVERIFY(world_->open());
        world_->show("A01");
        QCOMPARE(press(), 1);
        // The first press left the count at 1 and wrote a row for it. That row makes this press a
        // re-issue, so the count goes from 1 to 2 and the fee from 0 to 500.
        QCOMPARE(press(), 1);
        QVERIFY(shown().isEmpty());
        QCOMPARE(world_->personRows().first().value("차수").toInt(), 2);
        const QList<QVariantMap> rows = world_->issueRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("수수료").toInt(), 0);
        QCOMPARE(rows[1].value("차수").toInt(), 2);
        QCOMPARE(rows[1].value("수수료").toInt(), 500);
    }

    // A back layout neither raises the count nor writes an issue row.
    void backLayout() {
        world_->world.addPerson({"A01"}, 2, "20200101");
        world_->world.addIssue("A01", 2, "20200101", "old", 7);
        QVERIFY(world_->open());
        world_->show("A01");
        desk()->cmbFormName->setCurrentText(u"card뒤.cdf"_qs);
        // With a front layout this choice would raise the count from 2 to 3, so the unchanged 2
        // below is the effect of the layout.
        desk()->SSOptRpt->setChecked(true);
        // Taken before the press, so that the comparison further down proves the received pages
        // belong to a new job and not to one of an earlier test.
        const int job = CardQueues::lastJob();
        QCOMPARE(press(), 1);
        QVERIFY(shown().isEmpty());
        QCOMPARE(PdfPages::pageCount(queues_.received(CardQueues::lastJob())), 1);
        QVERIFY(CardQueues::lastJob() > job);
        const QVariantMap person = world_->personRows().first();
        QCOMPARE(person.value("차수").toInt(), 2);
        // The back print still moves the person's issue date to today; it is the count and the
        // issue table that stay as they were.
        QCOMPARE(person.value("발급일자").toString(), kToday);
        const QList<QVariantMap> rows = world_->issueRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("구분").toString(), u"old"_qs);
        QCOMPARE(rows[0].value("발급일자").toString(), u"20200101"_qs);
    }

    // Under key flag "N" the person is the one shown, by Auto_ID, although another shares data
    // field 1; the issue row is found by data field 1 and 차수.
    void counterKeyIssuesTheOneShown() {
        // init() has already built a world under the default key flag. It has to be replaced
        // before any person is added, since rows added earlier would be lost with it.
        world_.reset();
        world_.emplace("N");
        const int first = world_->world.addPerson({"A01", "", "첫째"}, 1);
        const int second = world_->world.addPerson({"A01", "", "둘째"}, 5);
        QVERIFY(world_->open());
        // Both people have "A01" in data field 1, so the Auto_ID is passed along to say which of
        // the two to show.
        world_->show("A01", second);
        QCOMPARE(desk()->txtDATA[2]->text(), u"둘째"_qs);
        QCOMPARE(press(), 1);
        QVERIFY(shown().isEmpty());
        const QList<QVariantMap> people = world_->personRows();
        // The person who shares the field keeps count 1 and an empty issue date. An update by data
        // field 1 would have changed both rows.
        QCOMPARE(onlyRow(people, "Auto_ID", first).value("차수").toInt(), 1);
        QVERIFY(onlyRow(people, "Auto_ID", first).value("발급일자").isNull());
        // 5 differs from the initial count 1, so this is a re-issue and the count becomes 6.
        QCOMPARE(onlyRow(people, "Auto_ID", second).value("차수").toInt(), 6);
        const QList<QVariantMap> rows = world_->issueRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("성명").toString(), u"둘째"_qs);
        QCOMPARE(rows[0].value("차수").toInt(), 6);
    }

    // What the queue received: the card with the raised count in its barcode, on either path.
    void printedCard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("jobName");
        QTest::addColumn<bool>("colour");
        // An empty job name means that the name is not checked for this kind.
        QTest::newRow("PP") << "PP"
                            << "" << true;
        QTest::newRow("P") << "P"
                           << "VanT" << false;
    }
    void printedCard() {
        QFETCH(QString, kind);
        QFETCH(QString, jobName);
        QFETCH(bool, colour);
        // The layout binds its barcode to 학번 and 차수 together, so the code shows which count was in
        // force when the card was composed.
        CompositionFixture::writeLines(
            world_->world.env.programFolder() + "/Cards/card.cdf",
            {"1#가로#Y#학번#",
             "BARCODE#7#200#1600#2700#300#0#학번#학번+차수##16777215#1234567890#2700#420#0"});
        world_->world.addPerson({"2401"}, 3);
        QVERIFY(world_->open());
        world_->show("2401");
        // The kind of issue is program-wide state that selects the printing path. It is set after
        // the desk is open and just before the press.
        shared().IssueKind = kind;
        QCOMPARE(press(), 1);
        QVERIFY2(shown().isEmpty(), qPrintable(shown().join(" / ")));
        const int job = CardQueues::lastJob();
        const QByteArray received = queues_.received(job);
        QCOMPARE(PdfPages::text(received).section(u'\n', 0, 0).trimmed(), u"2401"_qs);
        const auto decoded = BarcodeDecode::decode(PdfPages::rasterise(received, 300));
        QVERIFY(decoded.found);
        // Person 2401 with the count already raised from 3 to 4. A card composed before the raise
        // would read 24013.
        QCOMPARE(decoded.text, u"24014"_qs);
        const auto attributes = CupsJobInfo::attributes(job);
        if (!jobName.isEmpty())
            QCOMPARE(attributes.value("job-name"), jobName);
        // Compares two truth values: with colour false, any mode other than "color" passes.
        QCOMPARE(attributes.value("print-color-mode") == u"color", colour);
        QCOMPARE(world_->personRows().first().value("차수").toInt(), 4);
    }

    // The card carries what the desk shows: each data box's text in its own text's box and
    // the photo box's picture in the photo's box, on either path.
    void deskRecordOnTheCard_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PP") << "PP";
        QTest::newRow("P") << "P";
    }
    void deskRecordOnTheCard() {
        QFETCH(QString, kind);
        // The ten texts all differ, so a word found on the page can be traced to exactly one data
        // field.
        const QStringList values{"2401", "KYUNG", "HONG", "D4v", "D5v",
                                 "D6v",  "D7v",   "D8v",  "D9v", "D10v"};
        QStringList lines{"1#가로#N##"};
        QList<QRectF> boxes;
        for (int slot = 1; slot <= 10; ++slot) {
            // Slots 1 to 5 form the left column and 6 to 10 the right one, 500 apart downwards.
            // Slot 7 gives (7 - 1) % 5 = 1, so its box starts at 1500, 700.
            const QRectF box(slot <= 5 ? 200 : 1500, 200 + (slot - 1) % 5 * 500, 1200, 300);
            boxes << box;
            // Each arg() fills the lowest numbered marker still open, so the calls must stay in
            // the order of %1 to %6.
            lines << QStringLiteral(
                         "VARIABLE#LABEL%1#%2#0#%3#%4#%5#%6#NanumGothic#12#0#0#"
                         "-2147483643#x")
                         .arg(slot)
                         .arg(shared().DataName[slot])
                         .arg(box.left())
                         .arg(box.top())
                         .arg(box.width())
                         .arg(box.height());
        }
        // The same four numbers stand in the PHOTO line below. Change both together, or the
        // picture is looked for in the wrong place.
        const QRectF photoBox(2900, 200, 1500, 1800);
        lines << "PHOTO#PHOTO#2900#200#1500#1800";
        CompositionFixture::writeLines(world_->world.env.programFolder() + "/Cards/card.cdf",
                                       lines);
        world_->world.settings.PicUse = "Y";
        world_->world.addPerson(QVariantList(values.begin(), values.end()), 1);
        world_->world.writePhoto("2401.JPG", "PNG", QSize(60, 80));
        QVERIFY(world_->open());
        world_->show("2401");
        // Makes sure the desk really shows a picture before the card is judged; otherwise a photo
        // that failed to load would look like a printing error.
        QVERIFY(!desk()->Imgview->isEmpty());
        shared().IssueKind = kind;
        QCOMPARE(press(), 1);
        QVERIFY2(shown().isEmpty(), qPrintable(shown().join(" / ")));
        const QByteArray received = queues_.received(CardQueues::lastJob());

        const QList<PdfPages::Word> words = PdfPages::words(received);
        for (int slot = 1; slot <= 10; ++slot) {
            // Twenty layout units make one unit of the word boxes read from the PDF: slot 1 at
            // 200, 200 with size 1200 by 300 becomes 10, 10 with size 60 by 15. The check below
            // allows one unit of slack on each side.
            const QRectF box(boxes.at(slot - 1).topLeft() / 20, boxes.at(slot - 1).size() / 20);
            int found = 0;
            for (const PdfPages::Word& word : words) {
                if (word.text == values.at(slot - 1)) {
                    ++found;
                    QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(word.box), qPrintable(word.text));
                }
            }
            // Exactly one: 0 means the text is missing from the card, 2 or more that it was also
            // printed for another field.
            QVERIFY2(found == 1, qPrintable(values.at(slot - 1)));
        }
        const QImage page = PdfPages::rasterise(received, 100);
        // The picture is found by its colour, so the bounds of that colour on the page must match
        // the photo box to within one pixel.
        const QRect photo = PdfPages::boundsOf(page, QColor(200, 40, 40), 30);
        QVERIFY2(PdfPages::near(photo, PdfPages::pixelsOf(photoBox, 100), 1),
                 qPrintable(PdfPages::describe(photo)));
    }

    // Track 2 as the stripe field's value gives it: what it holds prints and is recorded.
    void stripe_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        // 36 digits and the separator make 37 characters, which is still taken; the 38 characters
        // two rows below are refused.
        QTest::newRow("37 digits and =") << QVariant(QString(36, u'4') + "=") << true;
        QTest::newRow("sentinels") << QVariant(";123?") << true;
        QTest::newRow("38 characters") << QVariant(QString(38, u'4')) << false;
        QTest::newRow("a letter") << QVariant("12B4") << false;
        // An empty stripe value stops the issue just as an unsuitable one does; the card is not
        // printed with a blank track.
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("null") << QVariant() << false;
    }
    void stripe() {
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        // The front layout names 학과 as its stripe field, which is the second data field, so the
        // value under test goes second in addPerson().
        CardQueues::writeFront(world_->world.env.programFolder(), "1#가로#Y#학과#");
        world_->world.addPerson({"A01", value}, 1);
        QVERIFY(world_->open());
        world_->show("A01");
        QCOMPARE(press(), taken ? 1 : 0);
        QCOMPARE(world_->issueRows().size(), taken ? 1 : 0);
        QCOMPARE(world_->personRows().first().value("발급일자").isNull(), !taken);
        if (taken) {
            QVERIFY(shown().isEmpty());
            return;
        }
        // A null value turns into an empty string here, so the null and the empty row expect the
        // same message.
        QCOMPARE(shown(), QStringList{CardPrintMessages::track2Refused("학과", value.toString())});
    }

    // An issue that stops prints nothing and stores nothing, and gives the desk back its
    // count, date and options.
    void stopped_data() {
        // Not just a label: stopped() compares this text to decide which fault to set up, so a
        // changed spelling leaves that fault out.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");  // the start of the one message shown
        QTest::newRow("no photo") << "no photo" << kNoPhoto;
        QTest::newRow("no printer") << "no printer" << CardPrintMessages::NoCardPrinter;
        QTest::newRow("printer not installed")
            << "not installed" << CardPrintMessages::notInstalled("SMART_GONE");
        QTest::newRow("queue refusing") << "refusing" << u"Printer error: SMART_CARD"_qs;
        QTest::newRow("layout missing") << "layout missing" << u"File not found"_qs;
        // This row and the next let one table's write fail. As both tables must end up unchanged,
        // they also show that neither row is kept without the other.
        QTest::newRow("issue row refused") << "issue trigger" << u"issue refused"_qs;
        QTest::newRow("person row refused") << "person trigger" << u"person refused"_qs;
        // A person deleted before the press ends with the message for a missing photo. In the last
        // row the deletion comes later, at the lock, and has a message of its own.
        QTest::newRow("person deleted meanwhile") << "person gone" << kNoPhoto;
        QTest::newRow("barcode cannot hold the value")
            << "unencodable" << u"바코드 3 of 9 형식에 담을 수 없는 값입니다: 학과 \"경영\""_qs;
        QTest::newRow("person deleted after the re-read")
            << "person gone at the lock" << ServerRefusal::personGoneText();
    }
    void stopped() {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        // Only the barcode case fills 학과, with Korean text that the layout's barcode cannot
        // encode.
        world_->world.addPerson({"A01", cause == u"unencodable" ? QVariant("경영") : QVariant()}, 3,
                                "20200101");
        if (cause == u"unencodable")
            CompositionFixture::writeLines(
                world_->world.env.programFolder() + "/Cards/card.cdf",
                {"1#가로#N##",
                 "BARCODE#3#200#1600#2700#300#0#학과#학과만##16777215#123#2700#420#0"});
        if (cause == u"no photo")
            world_->world.settings.PicUse = "Y";
        if (cause == u"no printer")
            world_->world.settings.OutputDevice = "";
        if (cause == u"not installed")
            world_->world.settings.OutputDevice = "SMART_GONE";
        QVERIFY(world_->open());
        world_->show("A01");
        // Taken before the fault is put in place, as the state the person table must have again
        // after the press.
        const QList<QVariantMap> people = world_->personRows();
        // A rejecting queue refuses new jobs outright, unlike a disabled one, which accepts them
        // and holds them.
        if (cause == u"refusing")
            QVERIFY(queues_.cups().command("cupsreject", {kSmart}));
        if (cause == u"layout missing")
            QVERIFY(QFile::remove(world_->world.env.programFolder() + "/Cards/card.cdf"));
        // RAISE(ABORT) makes the insert fail with this text, which then has to turn up in the
        // message box.
        if (cause == u"issue trigger")
            world_->world.issues().execute(
                "CREATE TRIGGER refuse BEFORE INSERT ON ISSUE_TBL BEGIN "
                "SELECT RAISE(ABORT, 'issue refused'); END");
        if (cause == u"person trigger")
            world_->world.users().execute(
                "CREATE TRIGGER refuse BEFORE UPDATE ON USER_TBL BEGIN "
                "SELECT RAISE(ABORT, 'person refused'); END");
        if (cause == u"person gone")
            world_->world.users().execute("DELETE FROM USER_TBL");
        if (cause == u"person gone at the lock")
            IssueRecord::beforeLock() = [this] {
                world_->world.users().execute("DELETE FROM USER_TBL");
            };

        const int printed = press();
        // Opened again before the first check. The scheduler is shared by all tests, and a failed
        // check would leave this function with the queue still rejecting.
        if (cause == u"refusing")
            QVERIFY(queues_.cups().command("cupsaccept", {kSmart}));
        QCOMPARE(printed, 0);
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().first().contains(message), qPrintable(shown().first()));
        QCOMPARE(world_->world.boxes.shown().first().icon, MsgIcon::Critical);
        QCOMPARE(world_->issueRows().size(), 0);
        // In the two cases where the test itself deletes the person, the table is expected to stay
        // empty; a stopped issue must not bring the row back.
        QCOMPARE(world_->personRows(),
                 cause.startsWith(u"person gone") ? QList<QVariantMap>() : people);
        // The count 3 differs from the initial 1: the issue chose re-issue and raised it.
        QCOMPARE(desk()->txtIssue->text(), u"3"_qs);
        QCOMPARE(desk()->txtIssue_Date->text(), u"20200101"_qs);
        QVERIFY(desk()->SSoptNew->isChecked());
        QVERIFY(desk()->SSComIssue->isEnabled());
    }

    // After a refused job the next press, on an open queue, records the raised count once.
    void refusedThenTaken() {
        world_->world.addPerson({"A01"}, 3);
        QVERIFY(world_->open());
        world_->show("A01");
        QVERIFY(queues_.cups().command("cupsreject", {kSmart}));
        QCOMPARE(press(), 0);
        QVERIFY(queues_.cups().command("cupsaccept", {kSmart}));
        QCOMPARE(press(), 1);
        // 3 becomes 4, not 5: the refused press left no raised count behind for the second one to
        // build on.
        QCOMPARE(world_->personRows().first().value("차수").toInt(), 4);
        QCOMPARE(world_->issueRows().size(), 1);
        QCOMPARE(world_->issueRows().first().value("차수").toInt(), 4);
    }

    // A card printer outside the card models warns; the card is printed and recorded.
    void modelWarning() {
        world_->world.settings.OutputDevice = QString::fromLatin1(CardQueues::Office);
        world_->world.addPerson({"A01"}, 1);
        QVERIFY(world_->open());
        world_->show("A01");
        QCOMPARE(press(), 1);
        // The warning is the sole message and does not end the issue: the job above was given and
        // the row below is stored.
        QCOMPARE(shown(), QStringList{CardPrintMessages::ModelWarning});
        QCOMPARE(world_->issueRows().size(), 1);
    }

    // While an issue runs (here, while its model warning is open) the desk's commands are
    // locked, and a press that still arrives is not a second issue.
    void secondPressWhileIssuing() {
        world_->world.settings.OutputDevice = QString::fromLatin1(CardQueues::Office);
        world_->world.addPerson({"A01"}, 3);
        QVERIFY(world_->open());
        world_->show("A01");
        QList<bool> locked;
        // Runs inside press(), while the issue waits for an answer to its warning, so the enabled
        // states read here are those in the middle of an issue.
        Dialogs::setHandler([&](const ShownBox&) {
            locked << !desk()->SSComIssue->isEnabled() << !desk()->SSComTest->isEnabled()
                   << !desk()->SSComSave->isEnabled() << !desk()->txtIssue->isEnabled();
            // Calls the handler directly, because click() on the locked button would do nothing
            // and leave the handler's own guard untested.
            desk()->SSComIssue_Click();
            return Dialogs::Answer{MsgAnswer::Ok, std::nullopt};
        });
        QCOMPARE(press(), 1);
        // Exactly four entries also show that the handler ran once: the nested press brought up no
        // second warning.
        QCOMPARE(locked, QList<bool>({true, true, true, true}));
        QVERIFY(desk()->SSComIssue->isEnabled());
        QCOMPARE(world_->personRows().first().value("차수").toInt(), 4);
        QCOMPARE(world_->issueRows().size(), 1);
    }

    // The rows cannot be committed after the queue took the job: the job is cancelled on the
    // held queue and nothing is recorded.
    void commitFailureCancelsTheJob() {
        world_->world.addPerson({"A01"}, 1);
        QVERIFY(world_->open());
        world_->show("A01");
        // A disabled queue still accepts jobs but does not print them, so the job is sure to be
        // waiting when it has to be cancelled.
        QVERIFY(queues_.cups().command("cupsdisable", {kSmart}));
        // The failure begins at the commit itself, so the statements before it and the handing
        // over of the job still succeed.
        IssueRecord::beforeCommit() = [this] { failing_.emplace(); };
        // The job counts as given even though it is cancelled afterwards; its final state is
        // checked below.
        QCOMPARE(press(), 1);
        failing_.reset();
        QVERIFY(queues_.cups().command("cupsenable", {kSmart}));
        QCOMPARE(CupsJobInfo::waitForState(CardQueues::lastJob(), {CupsJobInfo::Cancelled}),
                 int(CupsJobInfo::Cancelled));
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().first().startsWith(u"발급 내역을 저장하지 못했습니다.\n인쇄 작업을 "
                                            u"취소했습니다. 카드는 인쇄되지 않았습니다.\n"_qs),
                 qPrintable(shown().first()));
        QCOMPARE(world_->issueRows().size(), 0);
        QVERIFY(world_->personRows().first().value("발급일자").isNull());
        QCOMPARE(desk()->txtIssue->text(), u"1"_qs);
    }

    // Both SQLite files commit as one: the issue database is attached to the person data
    // source's connection for the unit, and detached after it.
    void oneTransactionOverBothFiles() {
        world_->world.addPerson({"A01"}, 1);
        QVERIFY(world_->open());
        world_->show("A01");
        auto attached = [this] {
            QStringList names;
            const auto list = desk()->rdoDataUnivDB.connection().query("PRAGMA database_list");
            for (; !list->isEnd(); list->next())
                names << list->text(1);
            return names.contains("issue");
        };
        // The hook stores what it sees and the checks follow after the press, because a failed
        // QVERIFY inside the lambda would return from the lambda alone. Starting at false, both
        // checks also fail if the hook is not called.
        bool during = false;
        bool unseen = false;
        IssueRecord::beforeCommit() = [&] {
            during = attached();
            // Until the commit no other connection sees either row.
            unseen = world_->issueRows().isEmpty() &&
                     world_->personRows().first().value("발급일자").isNull();
        };
        QCOMPARE(press(), 1);
        QVERIFY(during);
        QVERIFY(unseen);
        QVERIFY(!attached());
        QCOMPARE(world_->issueRows().size(), 1);
    }

    // An issue database in WAL mode cannot commit with the person file as one: the issue row
    // is committed first, and when the person's commit then fails it is restored. Under key
    // flag "N" two rows may share data field 1 and 차수: only the one overwritten gets its
    // old values back.
    void issueRowRestoredWhenThePersonFails_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::addColumn<QVariantList>("history");  // 차수 of the rows there before
        // The count goes from 1 to 2 and no row has 2 yet, so the issue inserts one. Undoing it
        // means deleting that row.
        QTest::newRow("added row deleted") << "Y" << QVariantList{1};
        // Here 차수 2 exists and is overwritten, so undoing it means writing the old values back.
        QTest::newRow("overwritten row restored") << "Y" << QVariantList{1, 2};
        // Two rows share 차수 2. Restoring by data field 1 and 차수 would give both the same old
        // values.
        QTest::newRow("key N, one of two rows restored") << "N" << QVariantList{1, 2, 2};
    }
    void issueRowRestoredWhenThePersonFails() {
        QFETCH(QString, keyFlag);
        QFETCH(QVariantList, history);
        world_.emplace(keyFlag);
        // WAL mode is stored in the database file, so setting it before open() makes it hold for
        // the desk's own connection too.
        world_->world.issues().execute("PRAGMA journal_mode = WAL");
        const int autoId = world_->world.addPerson({"A01"}, 1, "20200101");
        int day = 0;
        // Date, fee and 학과 are numbered by row, 20200101 with 1, 20200102 with 2 and so on, so
        // that rows sharing a count remain distinguishable after the restore.
        for (const QVariant& count : history)
            world_->world.addIssue("A01", count, u"2020010%1"_qs.arg(++day), "old", day,
                                   {u"학과%1"_qs.arg(day)});
        const QList<QVariantMap> before = world_->issueRows();
        QVERIFY(world_->open());
        world_->show("A01", keyFlag == u"N" ? autoId : 0);
        // Starts at true so that the check after the press fails if the hook does not run.
        bool attached = true;
        IssueRecord::beforeCommit() = [&] {
            const auto list = desk()->rdoDataUnivDB.connection().query("PRAGMA database_list");
            attached = false;
            for (; !list->isEnd(); list->next())
                attached = attached || list->text(1) == u"issue";
            // The person's connection goes, and its transaction with it.
            desk()->rdoDataUnivDB.connection().close();
        };
        QCOMPARE(press(), 1);
        QVERIFY(!attached);
        QCOMPARE(CupsJobInfo::waitForState(CardQueues::lastJob(), {CupsJobInfo::Cancelled}),
                 int(CupsJobInfo::Cancelled));
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().first().startsWith(u"발급 내역을 저장하지 못했습니다."_qs),
                 qPrintable(shown().first()));
        // Compares whole rows, so a leftover row, a changed column or values restored to the wrong
        // row all show up.
        QCOMPARE(world_->issueRows(), before);
        QCOMPARE(world_->personRows().first().value("차수").toInt(), 1);
        QCOMPARE(world_->personRows().first().value("발급일자").toString(), u"20200101"_qs);
    }
};

QTEST_MAIN(TestIssueCommand)
#include "tst_issuecommand.moc"

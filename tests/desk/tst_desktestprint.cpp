/*
 * Presses the desk's test print and preview buttons and checks the jobs given, the boxes shown and
 * that stored person and issue rows stay as they were. The print queues are started once for the
 * whole run, while init() builds a new world for each test, with person A01 at count 2 and one
 * earlier issue. A typical test opens the desk, shows the person, sets a copy count or a layout,
 * presses, and reads the boxes back from the world's script.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "cardprint/frmissue.h"
#include "desk/FrmInput.h"
#include "platform/Twips.h"
#include "store/SharedState.h"
#include "support/CardPrintMessages.h"
#include "support/CardQueues.h"
#include "support/IssueWorld.h"

namespace {

const QString kFieldOne =
    u"학번이(가) 잘못되었거나, 입력되어있지 않습니다.\n학번을(를) 확인 후 작업하십시요."_qs;

QString question(const QString& copies) {
    return u"현재 자료를 "_qs + copies + u"장 연속으로 출력하시겠습니까?"_qs;
}

}  // namespace

// The test print and the card preview: the same jobs as an issue, and nothing recorded.
class TestDeskTestPrint : public QObject {
    Q_OBJECT

    CardQueues queues_;
    // Optional so that init() can build the world anew and cleanup() can drop it. desk() and
    // boxes() may be called only while it holds a value.
    std::optional<IssueWorld> world_;

    FrmInput* desk() { return world_->desk; }
    BoxScript& boxes() { return world_->world.boxes; }
    // Counts just the jobs given while the click runs, so jobs left by earlier tests in the same
    // queues don't disturb the figure.
    int testPrint() {
        return CardQueues::jobsGiven([this] { desk()->SSComTest->click(); });
    }

  private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void init() {
        world_.emplace();
        world_->world.addPerson({"A01"}, 2, "20200101");
        world_->world.addIssue("A01", 2, "20200101", "old", 7);
    }
    void cleanup() {
        // The preview form is reached through a static accessor, not through the world, so it is
        // closed by hand before the world goes.
        frmissue::form().close();
        world_.reset();
    }

    void copies_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("asked");  // null: no question
        QTest::addColumn<int>("jobs");
        QTest::newRow("0") << "0" << MsgAnswer::Ok << QString() << 0;
        QTest::newRow("empty") << "" << MsgAnswer::Ok << QString() << 0;
        QTest::newRow("-2") << "-2" << MsgAnswer::Ok << QString() << 0;
        QTest::newRow("a word") << "abc" << MsgAnswer::Ok << QString() << 0;
        QTest::newRow("1") << "1" << MsgAnswer::Ok << QString() << 1;
        // The count is rounded before it is judged: 1.4 becomes 1, which gives one job and no
        // question, since the question starts at 2 copies.
        QTest::newRow("1.4") << "1.4" << MsgAnswer::Ok << QString() << 1;
        QTest::newRow("2, OK") << "2" << MsgAnswer::Ok << "2" << 2;
        QTest::newRow("2, Cancel") << "2" << MsgAnswer::Cancel << "2" << 0;
        // Halves go to the even number, so 2.5 prints 2 and 3.5 prints 4. The question still
        // quotes the figure as typed, less its leading blank.
        QTest::newRow("2.5") << " 2.5" << MsgAnswer::Ok << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << MsgAnswer::Ok << "3.5" << 4;
    }
    void copies() {
        QFETCH(QString, count);
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, asked);
        QFETCH(int, jobs);
        QVERIFY(world_->open());
        world_->show("A01");
        desk()->SSOptRpt->setChecked(true);
        const QList<QVariantMap> people = world_->personRows();
        const QList<QVariantMap> issues = world_->issueRows();
        desk()->Txtcount->setText(count);
        // The answer must be in place before the press, because the question is answered while the
        // click is still running.
        boxes().answer(answer);
        QCOMPARE(testPrint(), jobs);
        if (asked.isNull()) {
            QVERIFY(boxes().shown().isEmpty());
        } else {
            QCOMPARE(boxes().texts(), QStringList{question(asked)});
            QCOMPARE(boxes().shown().first().buttons, MsgButtons::OkCancel);
        }
        QCOMPARE(world_->personRows(), people);
        QCOMPARE(world_->issueRows(), issues);
        // Still the 2 given to the person by init(): a test print doesn't move the issue count on.
        QCOMPARE(desk()->txtIssue->text(), u"2"_qs);
        QVERIFY(desk()->SSOptRpt->isChecked());
    }

    // Photos in use and none in the photo box: the run stops at its first copy.
    void noPhotoStopsAtTheFirstCopy() {
        world_->world.settings.PicUse = "Y";
        QVERIFY(world_->open());
        world_->show("A01");
        desk()->Txtcount->setText("3");
        QCOMPARE(testPrint(), 0);
        // Three copies were asked for, yet the photo message comes once and not three times, which
        // shows the run ended with the first copy.
        QCOMPARE(boxes().texts(), QStringList({question("3"), CardPrintMessages::NoPhoto}));
    }

    // An error the printer-object job passes on ends the run; the device-context job shows its
    // own error per copy and the run goes on.
    void jobErrors_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("messages");
        QTest::newRow("PP") << "PP" << 1;
        QTest::newRow("P") << "P" << 2;
    }
    void jobErrors() {
        QFETCH(QString, kind);
        QFETCH(int, messages);
        QVERIFY(world_->open());
        world_->show("A01");
        // Removed only after the desk is open and the person shown, so that the print jobs are
        // what meets the missing file.
        QVERIFY(QFile::remove(world_->world.env.programFolder() + "/Cards/card.cdf"));
        shared().IssueKind = kind;
        desk()->Txtcount->setText("2");
        QCOMPARE(testPrint(), 0);
        const QStringList texts = boxes().texts();
        // The question about 2 copies comes first and the errors after it, so "PP" gives 2 boxes
        // in all and "P" gives 3.
        QCOMPARE(texts.size(), 1 + messages);
        for (const QString& text : texts.mid(1))
            QVERIFY2(text.contains(u"card.cdf"_qs), qPrintable(text));
    }

    void needsDataFieldOne() {
        // No person is shown here, so data field one is empty when the two buttons are pressed.
        QVERIFY(world_->open());
        QCOMPARE(testPrint(), 0);
        desk()->SSComPreview->click();
        QCOMPARE(boxes().texts(), QStringList({kFieldOne, kFieldOne}));
        QVERIFY(!frmissue::form().isVisible());
    }

    // The preview opens beside the desk, modeless, at 9300, 2100 twips, and shows the layout
    // chosen at each press.
    void preview() {
        QVERIFY(world_->open());
        world_->show("A01");
        desk()->SSComPreview->click();
        frmissue& preview = frmissue::form();
        QVERIFY(preview.isVisible());
        QVERIFY(!preview.isModal());
        QVERIFY(!QApplication::activeModalWidget());
        // The position is kept in twips, 1440 to the inch. At 96 dots per inch 15 twips make a
        // pixel, so the point is 620, 140.
        QCOMPARE(preview.pos(), QPoint(Twips::toPixels(9300), Twips::toPixels(2100)));
        QCOMPARE(shared().CardFormPath, world_->world.env.programFolder() + "/Cards/card.cdf");
        QCOMPARE(preview.surface().Label[0].shown, u"FRONT"_qs);
        QVERIFY(boxes().shown().isEmpty());

        // The reference taken after the first press is read again below, so the second press has
        // to load the new layout into the same form.
        desk()->cmbFormName->setCurrentText(u"card뒤.cdf"_qs);
        desk()->SSComPreview->click();
        QCOMPARE(preview.surface().Label[0].shown, u"BACK"_qs);
        QVERIFY(desk()->SSComIssue->isEnabled());
    }

    // A layout the preview cannot compose is told; the desk goes on.
    void previewOfAMissingLayout() {
        QVERIFY(world_->open());
        world_->show("A01");
        QVERIFY(QFile::remove(world_->world.env.programFolder() + "/Cards/card.cdf"));
        const int before = CardQueues::jobCount();
        desk()->SSComPreview->click();
        QCOMPARE(boxes().shown().size(), 1);
        QVERIFY2(boxes().texts().first().startsWith(QString::number(AppError::FileNotFound) + "  "),
                 qPrintable(boxes().texts().first()));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(CardQueues::jobCount(), before);
        // The other layout file is still there, so the next press must work in spite of the failed
        // one.
        desk()->cmbFormName->setCurrentText(u"card뒤.cdf"_qs);
        desk()->SSComPreview->click();
        QCOMPARE(frmissue::form().surface().Label[0].shown, u"BACK"_qs);
    }
};

QTEST_MAIN(TestDeskTestPrint)
#include "tst_desktestprint.moc"

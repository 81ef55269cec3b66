#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "desk/FrmInput.h"
#include "desk/ListSpread.h"
#include "store/SharedState.h"
#include "support/CardQueues.h"
#include "support/IssueWorld.h"
#include "support/ListDesk.h"

using namespace ListDesk;

namespace {

const QString kQuestion = u"선택된 자료들을 발급하시겠습니까?"_qs;
const QString kDone = u"발급이 완료되었습니다."_qs;
const QString kNotFound = u"찾고자하는 자료가 존재하지 않습니다. 확인후 다시 검색바랍니다!!!"_qs;
const QString kToday = QString::fromLatin1(IssueWorld::Today);

QString doneWith(int notIssued) {
    return kDone + u"\n발급되지 않은 자료 : "_qs + QString::number(notIssued) + u"건"_qs;
}

}  // namespace

// The batch issue on real data sources and the issue command's private CUPS queue.
class TestDeskBatch : public QObject {
    Q_OBJECT

    CardQueues queues_;
    std::optional<IssueWorld> world_;

    FrmInput* desk() { return world_->desk; }
    ListSpread* list() { return world_->desk->vaSpread2; }
    QStringList shown() const { return world_->world.boxes.texts(); }

    // Opens the desk with short pauses and lists every person, by 학번 descending.
    void openListed() {
        QVERIFY(world_->open());
        desk()->batchPauses = {1, 1};
        listAll(desk());
        desk()->vaSpread2_Click(2, 0);
    }
    // Runs the batch, answering its question Yes; the jobs it gave the scheduler.
    int runBatch() {
        return CardQueues::jobsGiven([this] { desk()->SSContinue->click(); });
    }
    QStringList issuedKeys() {
        QStringList keys;
        for (const QVariantMap& row : world_->issueRows())
            keys << row.value(u"학번"_qs).toString();
        return keys;
    }
    QVariantMap person(const QString& column, const QVariant& value) {
        for (const QVariantMap& row : world_->personRows()) {
            if (row.value(column) == value)
                return row;
        }
        return {};
    }

  private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(queues_.start(&error), qPrintable(error));
    }
    void cleanupTestCase() { queues_.cups().stop(); }
    void init() { world_.emplace(); }
    void cleanup() { world_.reset(); }

    // Three ticked rows of five: three cards and issue rows in list order, those rows
    // unticked, the desk on the third person, the buttons back.
    void threeOfFive() {
        for (const char* key : {"A01", "A02", "A03", "A04", "A05"})
            world_->world.addPerson({key}, 1);
        openListed();
        QCOMPARE(column(list(), 2), (QStringList{"A05", "A04", "A03", "A02", "A01"}));
        tick(list(), {1, 3, 4});
        QCOMPARE(runBatch(), 3);
        QCOMPARE(shown(), (QStringList{kQuestion, kDone}));
        QCOMPARE(world_->world.boxes.shown().at(0).buttons, MsgButtons::YesNo);
        QCOMPARE(issuedKeys(), (QStringList{"A05", "A03", "A02"}));
        QCOMPARE(ticks(list()), (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(desk()->txtDATA[0]->text(), "A02");
        QCOMPARE(person(u"학번"_qs, "A03").value(u"발급일자"_qs).toString(), kToday);
        QVERIFY(person(u"학번"_qs, "A04").value(u"발급일자"_qs).isNull());
        for (QPushButton* b : {desk()->SSContinue, desk()->SSCommand2, desk()->SSCmdSelDel})
            QVERIFY(b->isEnabled());
        QVERIFY(!desk()->BatchIssue);
        QVERIFY(listModeShown(desk()));
    }

    // No changes nothing; Yes without a ticked row only says it is done.
    void nothingToIssue() {
        world_->world.addPerson({"A01"}, 1);
        openListed();
        tick(list(), {1});
        world_->world.boxes.answer(MsgAnswer::No);
        QCOMPARE(runBatch(), 0);
        QCOMPARE(shown(), QStringList{kQuestion});
        QCOMPARE(ticks(list()), QList<int>{1});
        list()->setTick(1, 0);
        QCOMPARE(runBatch(), 0);
        QCOMPARE(shown(), (QStringList{kQuestion, kQuestion, kDone}));
        QVERIFY(world_->issueRows().isEmpty());
    }

    // With photos in use a person without one gets no card and no message; the row stays
    // ticked and the final message counts it.
    void noPhotoStaysTicked() {
        world_->world.settings.PicUse = "Y";
        for (const char* key : {"A01", "A02", "A03"})
            world_->world.addPerson({key}, 1);
        world_->world.writePhoto("A01.JPG");
        world_->world.writePhoto("A03.JPG");
        openListed();
        tick(list(), {1, 2, 3});
        QCOMPARE(runBatch(), 2);
        QCOMPARE(shown(), (QStringList{kQuestion, doneWith(1)}));
        QCOMPARE(issuedKeys(), (QStringList{"A03", "A01"}));
        QCOMPARE(ticks(list()), (QList<int>{0, 1, 0}));
    }

    // A row whose record is gone is skipped, still ticked, after the look-up's message; no
    // other person is issued in its place.
    void deletedRecordSkipped_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::newRow("Y") << "Y";
        QTest::newRow("N") << "N";
    }
    void deletedRecordSkipped() {
        QFETCH(QString, keyFlag);
        world_.emplace(keyFlag);
        for (const char* key : {"A01", "A02", "A03"})
            world_->world.addPerson({key}, 1);
        openListed();
        tick(list(), {1, 2, 3});
        world_->world.users().execute(u"DELETE FROM USER_TBL WHERE \"학번\" = 'A02'"_qs);
        QCOMPARE(runBatch(), 2);
        QCOMPARE(shown(), (QStringList{kQuestion, kNotFound, doneWith(1)}));
        QCOMPARE(issuedKeys(), (QStringList{"A03", "A01"}));
        QCOMPARE(ticks(list()), (QList<int>{0, 1, 0}));
    }

    // Under key flag "N" each row is found by its Auto_ID: of two persons with one 학번 only
    // the ticked one is issued.
    void counterKeyByAutoId() {
        world_.emplace(u"N"_qs);
        const int first = world_->world.addPerson({"A01", u"경영"_qs}, 1);
        const int second = world_->world.addPerson({"A01", u"법학"_qs}, 1);
        QVERIFY(world_->open());
        desk()->batchPauses = {1, 1};
        listAll(desk());
        QCOMPARE(column(list(), 12),
                 (QStringList{QString::number(first), QString::number(second)}));
        tick(list(), {2});
        QCOMPARE(runBatch(), 1);
        QCOMPARE(shown(), (QStringList{kQuestion, kDone}));
        QCOMPARE(desk()->CurAutoID, second);
        QCOMPARE(person("Auto_ID", second).value(u"발급일자"_qs).toString(), kToday);
        QVERIFY(person("Auto_ID", first).value(u"발급일자"_qs).isNull());
        QCOMPARE(world_->issueRows().size(), 1);
        QCOMPARE(world_->issueRows().at(0).value(u"학과"_qs).toString(), u"법학"_qs);
    }

    // A stopped re-issue (no photo) does not make the next row a re-issue, even when the
    // operator chose re-issue before the batch; a person with history is re-issued with the
    // count raised and the fee.
    void stoppedReissueThenFirstIssue() {
        world_->world.settings.PicUse = "Y";
        world_->world.addPerson({"A03"}, 1);
        world_->world.addPerson({"A02"}, 1);
        world_->world.addPerson({"A01"}, 1);
        world_->world.addIssue("A01", 1, "20200101", "card", 0);
        world_->world.writePhoto("A02.JPG");
        world_->world.writePhoto("A01.JPG");
        openListed();
        QCOMPARE(column(list(), 2), (QStringList{"A03", "A02", "A01"}));
        desk()->SSOptRpt->setChecked(true);
        tick(list(), {1, 2, 3});
        QCOMPARE(runBatch(), 2);
        QCOMPARE(shown(), (QStringList{kQuestion, doneWith(1)}));
        QCOMPARE(person(u"학번"_qs, "A03").value(u"차수"_qs).toInt(), 1);
        QVERIFY(person(u"학번"_qs, "A03").value(u"발급일자"_qs).isNull());
        QCOMPARE(person(u"학번"_qs, "A02").value(u"차수"_qs).toInt(), 1);
        QCOMPARE(person(u"학번"_qs, "A01").value(u"차수"_qs).toInt(), 2);
        const QList<QVariantMap> rows = world_->issueRows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).value(u"학번"_qs).toString(), "A02");
        QCOMPARE(rows.at(1).value(u"차수"_qs).toInt(), 1);
        QCOMPARE(rows.at(1).value(u"수수료"_qs).toInt(), 0);
        QCOMPARE(rows.at(2).value(u"학번"_qs).toString(), "A01");
        QCOMPARE(rows.at(2).value(u"차수"_qs).toInt(), 2);
        QCOMPARE(rows.at(2).value(u"수수료"_qs).toInt(), 500);
        QCOMPARE(ticks(list()), (QList<int>{1, 0, 0}));
    }

    // While the batch runs, header sort, double-click and the key look-up do nothing.
    void listHeldWhileRunning() {
        for (const char* key : {"A01", "A02", "A03"})
            world_->world.addPerson({key}, 1);
        openListed();
        desk()->batchPauses = {30, 30};
        tick(list(), {1, 2, 3});
        QStringList during;
        QTimer::singleShot(40, [this, &during] {
            desk()->vaSpread2_Click(2, 0);
            desk()->vaSpread2_DblClick(3, 3);
            desk()->SSCmdExcel->click();
            during = column(list(), 2);
        });
        QCOMPARE(runBatch(), 3);
        QCOMPARE(during, (QStringList{"A03", "A02", "A01"}));
        QCOMPARE(issuedKeys(), (QStringList{"A03", "A02", "A01"}));
        QCOMPARE(shown(), (QStringList{kQuestion, kDone}));
    }
};

QTEST_MAIN(TestDeskBatch)
#include "tst_deskbatch.moc"

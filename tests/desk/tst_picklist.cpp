#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "desk/frmNameRdo.h"
#include "platform/Twips.h"
#include "support/DeskWorld.h"
#include "support/GridChecks.h"

namespace {

// Reads through the model, so the texts come in the order the rows currently have, which is how
// the sort tests see the effect of a sort.
QStringList column(const QTableView* grid, int c) {
    QStringList cells;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        cells << grid->model()->index(r, c).data().toString();
    return cells;
}

// Aims at the middle of the section, clear of the edges where a press would start a resize. The
// event goes to the viewport, since that is what receives a header's mouse input and what the
// position is measured in.
void clickHeader(QTableView* grid, int section) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TestPickList : public QObject {
    Q_OBJECT

    std::unique_ptr<DeskWorld> world;
    // Obtained from `world` and usable only as long as it lives, so cleanup() clears both
    // together.
    FrmInput* desk = nullptr;

    // Runs the desk's search on 성명 with `value`, acting on the pick list with `act`.
    bool search(const QString& value, const std::function<void(frmNameRdo*)>& act) {
        desk->CmbSearch->setCurrentText(u"성명"_qs);
        desk->txtSearch->setText(value);
        // Stays false if the search ended without opening a list, which makes the caller's QVERIFY
        // fail instead of passing with `act` never run.
        bool seen = false;
        const auto watch = DeskWorld::onPickList(act, &seen);
        desk->searchFor(PersonSearch::byField(u"성명"_qs, value, u"성명"_qs));
        return seen;
    }

  private slots:
    void init() {
        world = std::make_unique<DeskWorld>();
        // 학번 that sort apart as numbers and as texts.
        world->addPerson({"9", "법학", "kim"});
        // Stored second and also second by name, but last by number: 9, 10, 11, 100. As texts the
        // order would be 10, 100, 11, 9.
        world->addPerson({"100", "경영", "Kimbap"});
        world->addPerson({"10", "Art", "kimchi"});
        world->addPerson({"11", "art", "kimura", QVariant()});
        desk = world->open();
        QVERIFY(desk);
    }
    void cleanup() {
        world.reset();
        desk = nullptr;
    }

    void listLaidOut() {
        QVERIFY(search(u"kim%"_qs, [](frmNameRdo* pick) {
            QCOMPARE(pick->windowTitle(), u"중복자료 찾기"_qs);
            QCOMPARE(pick->size(), QSize(Twips::toPixels(10380), Twips::toPixels(4275)));
            const QRect screen = pick->screen()->availableGeometry();
            // Allows a few pixels, because halving odd sizes and the window frame can shift the
            // centre slightly.
            QVERIFY(qAbs(pick->frameGeometry().center().x() - screen.center().x()) <= 3);
            QCOMPARE(pick->cmdAgin->text(), u"오름차순"_qs);
            QAbstractItemModel* model = pick->fgrdData->model();
            // Column 0 is the row number, 1 to 10 are the data fields, and 11 has an empty header.
            QCOMPARE(model->columnCount(), 12);
            // The trailing blanks belong to the header texts and are compared too.
            QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), u"번호 "_qs);
            QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), u"성명     "_qs);
            QCOMPARE(model->headerData(10, Qt::Horizontal).toString(), u"DATA10     "_qs);
            QVERIFY(model->headerData(11, Qt::Horizontal).toString().isEmpty());
            for (int c = 0; c < 12; ++c)
                QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                             .value<Qt::Alignment>(),
                         Qt::AlignCenter);
            QCOMPARE(column(pick->fgrdData, 0), (QStringList{"1", "2", "3", "4"}));
            QCOMPARE(column(pick->fgrdData, 3), (QStringList{"kim", "Kimbap", "kimchi", "kimura"}));
            QCOMPARE(column(pick->fgrdData, 4), (QStringList{"", "", "", ""}));  // null
            pick->cmdExit->click();
        }));
    }

    // Values longer than their headers show whole: the values that tell two people apart.
    void cellsShowTheirWholeText() {
        world->addPerson({"2024000123", "컴퓨터공학과대학원", "김철수김철수"});
        world->addPerson({"2024000124", "컴퓨터공학과대학원", "김철수김철수"});
        QVERIFY(search(u"김철%"_qs, [](frmNameRdo* pick) {
            QCOMPARE(pick->fgrdData->model()->rowCount(), 2);
            verifyWholeTexts(pick->fgrdData);
            pick->cmdExit->click();
        }));
    }

    void sortTwice_data() {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("rowNumbers");
        // 학번 read as numbers; 학과 as texts, letter case ignored.
        QTest::newRow("numbers") << 1 << QStringList{"9", "10", "11", "100"}
                                 << QStringList{"1", "3", "4", "2"};
        // "Art" and "art" count as equal, so they keep their listed order, rows 3 and 4.
        QTest::newRow("texts") << 2 << QStringList{"Art", "art", "경영", "법학"}
                               << QStringList{"3", "4", "2", "1"};
    }
    void sortTwice() {
        QFETCH(int, sortColumn);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, rowNumbers);
        QVERIFY(search(u"kim%"_qs, [&](frmNameRdo* pick) {
            clickHeader(pick->fgrdData, sortColumn);
            // A header click chooses the column; it does not sort.
            QCOMPARE(column(pick->fgrdData, 0), (QStringList{"1", "2", "3", "4"}));
            pick->cmdAgin->click();
            QCOMPARE(column(pick->fgrdData, sortColumn), ascending);
            // The row number travels with its person: 100 was listed second, so sorting by number
            // leaves 2 in the last row.
            QCOMPARE(column(pick->fgrdData, 0), rowNumbers);
            // The button names the direction its next click will sort in, so it changes after each
            // sort and is back at the first text after two.
            QCOMPARE(pick->cmdAgin->text(), u"내림차순"_qs);
            pick->cmdAgin->click();
            QStringList descending = ascending;
            std::reverse(descending.begin(), descending.end());
            // Plain reversal would put "art" before "Art". The descending sort turns the order of
            // differing texts only, so row 3 still precedes row 4.
            if (sortColumn == 2)  // equal texts keep their order
                descending = QStringList{"법학", "경영", "Art", "art"};
            QCOMPARE(column(pick->fgrdData, sortColumn), descending);
            QCOMPARE(pick->cmdAgin->text(), u"오름차순"_qs);
            pick->cmdExit->click();
        }));
    }

    // The row chosen after sorting is the person on it, not the one first listed there.
    void choosingAfterSortShowsThatPerson() {
        QVERIFY(search(u"kim%"_qs, [](frmNameRdo* pick) {
            clickHeader(pick->fgrdData, 1);
            pick->cmdAgin->click();
            pick->cmdAgin->click();  // descending: 100 first
            // The top row now holds 100, which was listed second. Looking up the row position in
            // the original list would give 9 instead.
            pick->fgrdData->setCurrentIndex(pick->fgrdData->model()->index(0, 1));
            pick->cmdOK->click();
        }));
        QCOMPARE(desk->txtDATA[0]->text(), u"100"_qs);
        QCOMPARE(desk->txtDATA[2]->text(), u"Kimbap"_qs);
    }

    void firstRowIsCurrentWithNothingClicked() {
        // OK is pressed with no selection made. The rows are ordered by name, so the first one is
        // "kim" with number 9.
        QVERIFY(search(u"kim%"_qs, [](frmNameRdo* pick) { pick->cmdOK->click(); }));
        QCOMPARE(desk->txtDATA[0]->text(), u"9"_qs);
        QVERIFY(world->boxes.shown().isEmpty());
    }

    void doubleClickChooses() {
        QVERIFY(search(u"kim%"_qs, [](frmNameRdo* pick) {
            QTableView* grid = pick->fgrdData;
            // Row 2, column 3 is the name "kimchi". visualRect() answers in viewport coordinates,
            // so the clicks are sent to the viewport.
            const QRect cell = grid->visualRect(grid->model()->index(2, 3));
            // A plain click first, as a user's double click would begin, makes the row current
            // before the double click chooses it.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }));
        QCOMPARE(desk->txtDATA[2]->text(), u"kimchi"_qs);
    }

    void cancelGivesNoAnswer_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel button") << false;
        QTest::newRow("close box") << true;
    }
    void cancelGivesNoAnswer() {
        QFETCH(bool, closeBox);
        std::optional<BoundQuery> answer = BoundQuery{u"not yet"_qs, {}};
        frmNameRdo pick(u"성명"_qs, u"kim%"_qs, desk);
        // exec() blocks until the dialog closes, so the closing has to be scheduled beforehand and
        // runs inside the dialog's own event loop.
        QTimer::singleShot(50, &pick, [&pick, closeBox] {
            if (closeBox)
                pick.close();
            else
                pick.cmdExit->click();
        });
        pick.exec();
        QVERIFY(!pick.PickQuery());
        QVERIFY(desk->txtDATA[0]->text().isEmpty());
    }

    void noRowsSaysSoAndCloses() {
        frmNameRdo pick(u"성명"_qs, u"nobody"_qs, desk);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, &pick, &QDialog::reject);
        guard.start(30000);
        pick.exec();
        QVERIFY(guard.isActive());  // closed by itself
        QVERIFY(!pick.PickQuery());
        QCOMPARE(world->boxes.texts(),
                 QStringList{u"해당 자료가 없습니다,\n확인후 작업하시기 바랍니다."_qs});
        QCOMPARE(world->boxes.shown().at(0).icon, MsgIcon::Critical);
    }

    // A list whose query failed stays open and empty; choosing in it does nothing.
    void chooseInAnEmptyListDoesNothing() {
        frmNameRdo pick(u"없는필드"_qs, u"x"_qs, desk);
        bool stillOpen = false;
        QTimer::singleShot(50, &pick, [&pick, &stillOpen] {
            pick.cmdOK->click();
            // Noted between the two clicks: after OK the list must still be up, and only the exit
            // button ends it.
            stillOpen = pick.isVisible();
            pick.cmdExit->click();
        });
        pick.exec();
        QVERIFY(stillOpen);
        QVERIFY(!pick.PickQuery());
        // The one message is that of the failed query; pressing OK on the empty list adds none.
        QCOMPARE(world->boxes.shown().size(), 1);
        QVERIFY(world->boxes.texts().at(0).startsWith(u"3265 "_qs));
    }
};

QTEST_MAIN(TestPickList)
#include "tst_picklist.moc"

/*
 * Drives the desk's search through its widgets, by the search button and by Enter in the value
 * box, and checks what is found, in which order and what state the desk is left in. Several hits
 * bring up the pick list, a single hit goes straight to the panel and none gives a message. The
 * tests read the query kept in SearchSQL and run it again to see its order. Further tests cover
 * Enter while searching is disabled, a search during the entry of a new record and the way Enter
 * moves through the data boxes.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "desk/FrmInput.h"
#include "desk/frmNameRdo.h"
#include "platform/odbc/DbConnection.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

namespace {

const QString kNotFound = u"찾고자하는 자료가 존재하지 않습니다. 확인후 다시 검색바랍니다!!!"_qs;

// 학번 order and 성명 order differ, so that the two orderings can be told apart.
void addPersons(DeskWorld& world) {
    // The names probe the matching: "a%b" against "axb" shows whether an inner % is a wildcard,
    // "O'Neil" carries a quote, "Kimbap" differs in letter case, and 1007 has an empty name.
    const QList<std::pair<QString, QString>> persons = {
        {"1001", "kim"},  {"1002", "Akim"},  {"1003", "kimchi"}, {"1004", "a%b"},
        {"1005", "axb"},  {"1234", "박"},    {"1006", "O'Neil"}, {"1007", ""},
        {"0999", "zkim"}, {"0998", "Kimbap"}};
    for (const auto& [key, name] : persons)
        world.addPerson({key, "경영", name});
}

// Runs the query with its own parameters and returns the keys in the order of the query, which the
// pick list does not show.
QStringList keysOf(DbConnection& connection, const BoundQuery& query) {
    QStringList keys;
    const auto rows = connection.query(query.sql, query.params);
    for (; !rows->isEnd(); rows->next())
        keys << rows->text(u"학번"_qs);
    return keys;
}

// Column 1 holds 학번; column 0 is the row number.
QStringList listed(const QTableView* grid) {
    QStringList keys;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        keys << grid->model()->index(r, 1).data().toString();
    return keys;
}

}  // namespace

class TestSearchCommands : public QObject {
    Q_OBJECT
  private slots:
    // The search button orders by the search field, Enter by data field 1; either way the
    // pick list sees the value as typed, and the value box is empty afterwards.
    void search_data() {
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");  // in the search's order
        // Each case runs by both ways. For "%kim" Enter gives 0999, 1001, 1002 by key, while the
        // button gives 1002, 1001, 0999, that is Akim, kim, zkim by name.
        for (const bool enter : {false, true}) {
            const char* road = enter ? "Enter" : "button";
            // Starts a table row with `enter` already filled in. It returns a pointer because a
            // plain `auto` return type would drop the reference and try to copy the row; Qt Test
            // owns the row, so the pointer stays valid.
            auto row = [&](const char* name) {
                return &(QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(road, name)))
                         << enter);
            };
            *row("%kim") << u"성명"_qs << "%kim"
                         << (enter ? QStringList{"0999", "1001", "1002"}
                                   : QStringList{"1002", "1001", "0999"});
            *row("kim%") << u"성명"_qs << "kim%"
                         << (enter ? QStringList{"0998", "1001", "1003"}
                                   : QStringList{"1001", "0998", "1003"});
            *row("%") << u"성명"_qs << "%"
                      << (enter ? QStringList{"0998", "0999", "1001", "1002", "1003", "1004",
                                              "1005", "1006", "1007", "1234"}
                                : QStringList{"1007", "1004", "1002", "1005", "1001", "0998",
                                              "1003", "1006", "0999", "1234"});
            *row("a%b is matched whole") << u"성명"_qs << "a%b" << QStringList{"1004"};
            *row("blanks around") << u"학번"_qs << "  1234  " << QStringList{"1234"};
            *row("empty finds the empty name") << u"성명"_qs << "" << QStringList{"1007"};
            *row("O'Neil") << u"성명"_qs << "O'Neil" << QStringList{"1006"};
            *row("no hit") << u"성명"_qs << "lee" << QStringList();
            *row("a field that is none of the ten") << u"Auto_ID"_qs << "1" << QStringList();
        }
    }
    void search() {
        QFETCH(bool, enter);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // Set to the other option beforehand, so that the later check of SSoptNew proves the
        // search switched it.
        desk->SSOptRpt->setChecked(true);
        desk->CmbSearch->setCurrentText(field);
        desk->txtSearch->setText(value);

        QStringList inPickList;
        QString valueWhilePicking;
        bool picked = false;
        const auto watch = DeskWorld::onPickList(
            [&](frmNameRdo* pick) {
                inPickList = listed(pick->fgrdData);
                // Read while the list is open, because the box is emptied by the time the search
                // returns.
                valueWhilePicking = desk->txtSearch->text();
                pick->cmdExit->click();
            },
            &picked);
        if (enter)
            QTest::keyClick(desk->txtSearch, Qt::Key_Return);
        else
            desk->SSComSearch->click();

        QVERIFY(desk->txtSearch->text().isEmpty());
        QVERIFY(desk->SSoptNew->isChecked());
        // Without a hit the box is still emptied and the option still switched; only the message
        // differs, and there is no order or person left to check.
        if (found.isEmpty()) {
            QCOMPARE(world.boxes.texts(), QStringList{kNotFound});
            return;
        }
        QCOMPARE(keysOf(world.users(), desk->SearchSQL), found);
        // The list opens for two or more hits only.
        QCOMPARE(picked, found.size() > 1);
        if (picked) {
            QCOMPARE(valueWhilePicking, value);
            // Both sides are sorted because only the set of persons matters here; the order was
            // checked through SearchSQL above.
            inPickList.sort();
            QStringList expected = found;
            expected.sort();
            QCOMPARE(inPickList, expected);
        } else {
            QCOMPARE(desk->txtDATA[0]->text(), found.first());
        }
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // List mode disables the search button; Enter in the locked value box then does nothing.
    void enterWhileSearchIsDisabled() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->SSComSearch->setEnabled(false);
        desk->txtSearch->setReadOnly(true);
        // Text set by the program gets past read-only, and 1001 is an existing key, so a search
        // that did run would find someone.
        desk->txtSearch->setText(u"1001"_qs);
        desk->SSOptRpt->setChecked(true);
        QTest::keyClick(desk->txtSearch, Qt::Key_Return);
        QVERIFY(desk->SearchSQL.isEmpty());
        QCOMPARE(desk->txtSearch->text(), u"1001"_qs);
        // A search would have moved the choice to SSoptNew, so this and the untouched value box
        // show that none was started.
        QVERIFY(desk->SSOptRpt->isChecked());
        QVERIFY(desk->txtDATA[0]->text().isEmpty());
    }

    // A search leaves the new-record entry open.
    void searchKeepsTheEntryModes() {
        DeskWorld world;
        addPersons(world);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        desk->SSComNew->click();
        desk->txtSearch->setText(u"1001"_qs);
        QTest::keyClick(desk->txtSearch, Qt::Key_Return);
        // The found person fills the panel even though a new record is being entered, and both the
        // mode and the flag outlast that.
        QCOMPARE(desk->txtDATA[2]->text(), u"kim"_qs);
        QCOMPARE(desk->EditMode, u"ADD"_qs);
        QVERIFY(desk->NewFlag);
    }

    void enterChain_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (int box = 1; box <= 9; ++box)
            QTest::newRow(qPrintable(QStringLiteral("txtDATA%1").arg(box))) << box << box + 1;
        // The last box has no successor: focus neither leaves it nor wraps to the first.
        QTest::newRow("txtDATA10 stays") << 10 << 10;
    }
    void enterChain() {
        QFETCH(int, from);
        QFETCH(int, to);
        DeskWorld world(QStringLiteral("N"));
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // focusWidget() reports a widget only while a window of the application is active, so the
        // test waits for that before setting the focus.
        QApplication::setActiveWindow(&world.main());
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        desk->txtDATA[from - 1]->setFocus();
        // Confirms the starting point; otherwise the row for box 10, where the focus should not
        // move, would say nothing about Enter.
        QCOMPARE(QApplication::focusWidget(), desk->txtDATA[from - 1]);
        QTest::keyClick(desk->txtDATA[from - 1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), desk->txtDATA[to - 1]);
    }
};

QTEST_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"

/*
 * Opens the desk window in a new DeskWorld for each test and checks what the opening has set up:
 * field labels and limits, the search and layout boxes, the current record and the messages shown.
 * Persons, files and changed shared settings go in before world.open(), because the load reads
 * them at that point. Some tests then switch windows or minimise the program to see what
 * activation does to field 1 and the new-record mode. QtTest runs the tests in the order of
 * declaration, which keeps the one that ends the program last.
 */
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "platform/AppExit.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"
#include "support/DeskWorld.h"

class TestDeskOpening : public QObject {
    Q_OBJECT
  private slots:
    void opensMaximisedOnceWithoutReloading() {
        DeskWorld world;
        world.addPerson({"1001", "경영", "홍길동"});
        FrmInput* desk = world.open();
        // open() gives null when the desk did not open; the test has to stop here, before the
        // pointer is used.
        QVERIFY(desk);
        QMdiSubWindow* sub = world.deskWindow();
        QVERIFY(sub->isMaximized());
        QCOMPARE(desk->windowTitle(), u"자료 입력 & 카드 발급"_qs);
        QVERIFY(desk->SSoptNew->isChecked());
        QVERIFY(world.boxes.shown().isEmpty());

        // Loads a person so that a second load would be noticed: the fields checked after the menu
        // command would then no longer hold 1001 and 홍길동.
        desk->searchFor(PersonSearch::byField(u"학번"_qs, u"1001"_qs));
        QCOMPARE(desk->txtDATA[2]->text(), u"홍길동"_qs);
        // The menu command for a desk that is open already must bring back the same object: one
        // form, the same pointer, one subwindow.
        world.main().openMenuWindow(QStringLiteral("mnuInput"));
        QCOMPARE(world.main().findChildren<FrmInput*>().size(), 1);
        QCOMPARE(world.main().findChild<FrmInput*>(), desk);
        QCOMPARE(world.main().mdiArea()->subWindowList().size(), 1);
        QCOMPARE(desk->txtDATA[0]->text(), u"1001"_qs);
        QCOMPARE(desk->txtDATA[2]->text(), u"홍길동"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    void fieldsLabelledAndLimitedByTheDesign() {
        DeskWorld world;
        // Lengths the tables were made with are changed afterwards: the boxes read only
        // their leading number, and a length without one sets no limit.
        shared().DataLen[4] = QStringLiteral("7x");
        // DataLen counts from 1 and the boxes from 0: "7x" in DataLen[4] limits txtDATA[3] to 7,
        // and "abc" in DataLen[5] leaves txtDATA[4] without a limit.
        shared().DataLen[5] = QStringLiteral("abc");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QCOMPARE(desk->lblDATA[2]->text(), u"성명"_qs);
        QCOMPARE(desk->txtDATA[2]->maxLength(), 10);
        QCOMPARE(desk->txtDATA[2]->toolTip(), u"데이타 명 : 성명, 최대 길이 : 10"_qs);
        QCOMPARE(desk->txtDATA[1]->maxLength(), 20);
        QCOMPARE(desk->txtDATA[3]->maxLength(), 7);
        // 32767 is QLineEdit's own default, so no limit was set. The tooltip still shows the
        // length as it was written, "abc".
        QCOMPARE(desk->txtDATA[4]->maxLength(), 32767);
        QCOMPARE(desk->txtDATA[4]->toolTip(), u"데이타 명 : DATA5, 최대 길이 : abc"_qs);
        QCOMPARE(desk->lblDATA[9]->text(), u"DATA10"_qs);

        QCOMPARE(desk->CmbSearch->count(), 10);
        QCOMPARE(desk->CmbSearch->itemText(2), u"성명"_qs);
        QCOMPARE(desk->CmbSearch->currentText(), u"학번"_qs);
        QVERIFY(!desk->CmbSearch->isEditable());
        QVERIFY(!desk->cmbFormName->isEditable());
        QVERIFY(desk->txtSearch->text().isEmpty());
        QVERIFY(desk->EditMode.isEmpty());
        QVERIFY(world.boxes.shown().isEmpty());
    }

    void fieldOneEnabledByKeyFlagAndNewRecord_data() {
        QTest::addColumn<QString>("keyFlag");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("key is field 1") << "Y" << false;
        QTest::newRow("key is the counter") << "N" << true;
    }
    void fieldOneEnabledByKeyFlagAndNewRecord() {
        QFETCH(QString, keyFlag);
        QFETCH(bool, enabled);
        DeskWorld world(keyFlag);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // With flag "Y" field 1 is the key and stays locked outside a new record; with "N" the
        // counter is the key and field 1 can be edited.
        QCOMPARE(desk->txtDATA[0]->isEnabled(), enabled);

        // Coming back from another window after the new-record command: enabled that once.
        QMdiArea* area = world.main().mdiArea();
        // The area takes ownership of the widget. A second window is needed because activating the
        // one that is active already changes nothing.
        QMdiSubWindow* other = area->addSubWindow(new QWidget);
        other->show();
        area->setActiveSubWindow(other);
        // Set by hand in place of the command. The first return to the desk uses the flag up,
        // enabling field 1 and clearing the flag; the second return follows the key flag again.
        // Under "Y" the box thus goes from disabled to enabled and back to disabled.
        desk->NewFlag = true;
        area->setActiveSubWindow(world.deskWindow());
        QVERIFY(desk->txtDATA[0]->isEnabled());
        QVERIFY(!desk->NewFlag);
        area->setActiveSubWindow(other);
        area->setActiveSubWindow(world.deskWindow());
        QCOMPARE(desk->txtDATA[0]->isEnabled(), enabled);
    }

    // Minimising the program and restoring it does not activate the desk again: the
    // new-record mode stays on, so a second press of the command still ends it.
    void restoringTheProgramKeepsTheNewRecordMode() {
        // Under "Y" field 1 is enabled only in new-record mode, so its state shows the mode as
        // well as NewFlag does.
        DeskWorld world(u"Y"_qs);
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        desk->SSComNew->click();
        QVERIFY(desk->NewFlag);
        QVERIFY(desk->txtDATA[0]->isEnabled());

        world.main().showMinimized();
        // The window system minimises and restores in its own time, so these states are waited for
        // and not checked at once.
        QTRY_VERIFY(world.main().isMinimized());
        world.main().showNormal();
        world.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.main()));
        QTRY_COMPARE(world.main().mdiArea()->activeSubWindow(), world.deskWindow());
        QVERIFY(desk->NewFlag);
        QVERIFY(desk->txtDATA[0]->isEnabled());

        // Tells a kept mode from a lost one: had the restore cleared NewFlag, this press would
        // start a new record instead of ending it.
        desk->SSComNew->click();
        QVERIFY(!desk->NewFlag);
        QVERIFY(!desk->txtDATA[0]->isEnabled());
    }

    void layoutsListedFrontBeforeBack() {
        DeskWorld world;
        // The back side is written first, so the expected order cannot come from the order of
        // creation. The .txt file must not be listed at all.
        world.env.writeFile(u"Cards/학생증뒤.cdf"_qs, "1#가로#N##\r\n");
        world.env.writeFile(u"Cards/학생증.cdf"_qs, "2#가로#N##\r\n");
        world.env.writeFile(u"Cards/교직원.cdf"_qs, "1#세로#N##\r\n");
        world.env.writeFile(u"Cards/메모.txt"_qs, "not a layout");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QStringList listed;
        for (int i = 0; i < desk->cmbFormName->count(); ++i)
            listed << desk->cmbFormName->itemText(i);
        QCOMPARE(listed, (QStringList{u"교직원.cdf"_qs, u"학생증.cdf"_qs, u"학생증뒤.cdf"_qs}));
        QCOMPARE(desk->cmbFormName->currentText(), u"교직원.cdf"_qs);
        QVERIFY(world.boxes.shown().isEmpty());
    }

    void missingCardsFolderIsCreatedSilently() {
        DeskWorld world;
        // Makes sure that the world did not create the folder itself; otherwise the check after
        // opening would prove nothing.
        QVERIFY(!world.env.exists(u"Cards"_qs));
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QVERIFY(QFileInfo(world.env.programFolder() + u"/Cards"_qs).isDir());
        QCOMPARE(desk->cmbFormName->count(), 0);
        QVERIFY(desk->cmbFormName->currentText().isEmpty());
        QVERIFY(world.boxes.shown().isEmpty());
    }

    // A file in the folder's place cannot become the folder: said, and the load goes on.
    void cardsFolderThatCannotBeMadeIsReported() {
        DeskWorld world;
        world.env.writeFile(u"Cards"_qs, "a file");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        // One message and an empty layout list, but the desk is open: the failure stops neither
        // the load nor the program.
        QCOMPARE(world.boxes.shown().size(), 1);
        QVERIFY(world.boxes.texts().at(0).startsWith(u"76      "_qs));
        QCOMPARE(desk->cmbFormName->count(), 0);
    }

    void fieldOneNameThatIsNoColumn() {
        DeskWorld world(QStringLiteral("N"));
        world.addPerson({"", "경영", "빈학번"});
        // Changed after the world is built, so the desk asks for a column that the table lacks.
        // Two messages carry the wrong name, and the desk opens without a result set.
        shared().DataName[1] = QStringLiteral("없는필드");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        const QStringList texts = world.boxes.texts();
        QCOMPARE(texts.size(), 2);
        for (const QString& text : texts) {
            QVERIFY2(text.startsWith(u"40002    "_qs), qPrintable(text));
            QVERIFY2(text.contains(u"없는필드"_qs), qPrintable(text));
        }
        QVERIFY(!AppExit::requested());
        QVERIFY(world.deskWindow());
        QVERIFY(!desk->rdoDataUnivDB.resultSet());
        QCOMPARE(desk->fgrdData->model()->rowCount(), 0);
        // The history grid has its 15 columns even though no rows could be read.
        QCOMPARE(desk->fgrdData->model()->columnCount(), 15);
        QVERIFY(desk->txtDATA[0]->text().isEmpty());
    }

    // A person whose field 1 is empty is the current row at opening; the panel stays empty.
    void personWithEmptyFieldOneIsCurrentAtOpening() {
        DeskWorld world(QStringLiteral("N"));
        world.addPerson({"", "경영", "빈학번"});
        // The issue row has an empty field 1 like the person, so the one history row counted below
        // shows that an empty value is matched too.
        world.addIssue("", 1, "20240101", "학생증");
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QCOMPARE(desk->rdoDataUnivDB.resultSet()->rowCount(), 1);
        QCOMPARE(desk->rdoDataUnivDB.resultSet()->text(u"성명"_qs), u"빈학번"_qs);
        QVERIFY(desk->rdoDataUnivDB.resultSet()->isUpdatable());
        // The record set stands on this person, yet the name is not copied to the panel: being the
        // current row and being shown are separate things here.
        QVERIFY(desk->txtDATA[2]->text().isEmpty());
        QCOMPARE(desk->historyRowCount(), 1);
    }

    void printerCheckOffSetBackAtLoad() {
        DeskWorld world;
        // Starts from the opposite of the expected value, so that the load itself must have
        // changed it.
        shared().PrinterCheckOff = true;
        QVERIFY(world.open());
        QVERIFY(!shared().PrinterCheckOff);
    }

    // Last: the program is ending afterwards. The name was never registered in this program,
    // so the driver manager has no cached entry for it.
    void unreachableDataSourceEndsTheProgram() {
        DeskWorld world;
        // Changed after the world is built, so the opening is what meets the unknown name.
        shared().UnivName = QStringLiteral("등록안된대학");
        QVERIFY(!world.open());
        QCOMPARE(world.boxes.texts(),
                 QStringList{u"DB접속에 오류가 있습니다.\n프로그램을 다시 시작하세요."_qs});
        QCOMPARE(world.boxes.shown().at(0).icon, MsgIcon::None);
        QVERIFY(world.boxes.shown().at(0).title.isEmpty());
        // This is where the case parts from a wrong column name, which leaves the program running
        // and the desk open.
        QVERIFY(AppExit::requested());
        QVERIFY(!world.deskWindow());
    }
};

QTEST_MAIN(TestDeskOpening)
#include "tst_deskopening.moc"

/*
 * Runs the application's wiring and checks what it connects: catalog entries that create the open
 * and delete dialogs, the designer's side switch down to its loader, and its save-and-print item
 * down to the test print. wireApplication() fills process-wide hooks, seams and menu entries
 * before each test, and cleanup() empties them again, so no test depends on another. The designer
 * tests set the shared card state first, then load the window and call its menu handler directly.
 */
#include <QtTest>

#include <QDir>

#include "designer/DesignerSeams.h"
#include "designer/DesignerTestPrint.h"
#include "designer/frmNew.h"
#include "platform/Codepage.h"
#include "shell/AppWiring.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "store/SharedState.h"
#include "support/DesignerMessages.h"
#include "support/TestEnv.h"

// The designer window reaches its loader and its test print through the wiring, and the
// menu reaches the open and delete dialogs.
class TestDesignerWiring : public QObject {
    Q_OBJECT
  private slots:
    void init() { wireApplication(); }
    void cleanup() {
        // The window goes before the seams it was wired to are emptied. Deleting null does
        // nothing, so a test that loaded no designer needs no check.
        delete frmNew::current();
        startupHooks() = StartupHooks{};
        designerSeams() = DesignerSeams{};
        MenuCatalog::clear();
    }

    void menuItemsOpenTheDialogs_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("open") << "mnuCardEdit"
                              << "FrmCardEdit";
        QTest::newRow("delete") << "mnuCardFileDel"
                                << "frmCardDelete";
    }
    // The expected top of 53 pixels is 800 twips at 15 twips to the pixel, 53.3 with the fraction
    // dropped.
    void menuItemsOpenTheDialogs() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        TestEnv env;
        const MenuWindow* entry = MenuCatalog::find(item);
        QVERIFY(entry);
        QCOMPARE(entry->kind, MenuWindow::Kind::Modal);
        QWidget parent;
        // The parent and the pointer both own the window. created is destroyed first and takes
        // itself out of the parent's children; declared in the other order, it would be deleted
        // twice.
        std::unique_ptr<QWidget> created(entry->create(&parent));
        QCOMPARE(QString::fromLatin1(created->metaObject()->className()), window);
        QCOMPARE(created->parentWidget(), &parent);
        // Centred horizontally at 800 twips from the top.
        QCOMPARE(created->y(), 53);
    }

    // The side switch opens the other side's saved file with its objects.
    void sideSwitchLoadsTheOtherSide() {
        TestEnv env;
        BoxScript boxes;
        boxes.answer(MsgAnswer::No);
        env.writeFile(
            u"Cards/학생증뒤.cdf"_qs,
            Cp949::encode(u"2#세로#N##\r\nBACKGROUND#BACKGROUND#\r\n"
                          u"STATIC#LABEL3#0#10#20#1200#200#F#11#0#0#16777215#뒷면\r\n"_qs));
        // The back file carries the same name with 뒤 before the extension. The direction starts as
        // 가로, so 세로 at the end can come only from the loaded file.
        shared().CardFileName = u"학생증.cdf"_qs;
        shared().layout.CardDirection = u"가로"_qs;
        frmNew* designer = frmNew::load();
        designer->mnuBackSide_Click();
        QCOMPARE(shared().CardFileName, u"학생증뒤.cdf"_qs);
        const DesignerSlots& objects = designer->designerSlots();
        // Names in the file count from 1 and slots from 0, so LABEL3 arrives in Label[2].
        QVERIFY(objects.Label[2].visible);
        QCOMPARE(objects.Label[2].text.caption, u"뒷면"_qs);
        QCOMPARE(objects.Label[2].text.fontSize, 11.f);
        QCOMPARE(objects.canvas.width, 3065.f);  // the back file's direction
        QCOMPARE(shared().layout.CardDirection, u"세로"_qs);
    }

    // The hidden save-and-print item saves, then runs the test print.
    void testPrintItem() {
        TestEnv env;
        BoxScript boxes;
        QVERIFY(QDir().mkpath(env.programFolder() + "/Cards"));
        shared().CardFileName = "a.cdf";
        shared().layout.CardSides = "1";
        shared().layout.CardDirection = u"가로"_qs;
        frmNew* designer = frmNew::load();
        designer->mnutest_Click();
        // The file exists although the print stops for want of a printer, which shows that saving
        // does not wait on printing.
        QVERIFY(env.exists("Cards/a.cdf"));
        QCOMPARE(boxes.texts(), QStringList{DesignerMessages::NoCardPrinter});
    }
};

QTEST_MAIN(TestDesignerWiring)
#include "tst_designerwiring.moc"

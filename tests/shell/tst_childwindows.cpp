#include <QtTest>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "desk/FrmInput.h"
#include "photo/PhotoTarget.h"
#include "photo/frmEditphoto.h"
#include "reports/frmDataConv.h"
#include "reports/frmDateSel.h"
#include "reports/frmListSel.h"
#include "shell/DeskPhotoLink.h"
#include "shell/MDIMainForm.h"
#include "support/ReportWorld.h"

// The child windows of the main window as the operator opens them over the maximised desk.
class TestChildWindows : public QObject {
    Q_OBJECT

    static QSize pixels(int widthTwips, int heightTwips) {
        return {widthTwips / 15, heightTwips / 15};
    }

    // Opens the window a menu item names, or the framing editor for "framing".
    static QWidget* openChild(ReportWorld& world, FrmInput& desk, const QString& item) {
        if (item == u"framing") {
            QImage picture(40, 50, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            return frmEditphoto::open(DeskPhotoLink::of(desk), picture,
                                      PhotoTarget::of(world.photoFolder() + u"/1001.JPG"_qs));
        }
        world.main().openMenuWindow(item);
        QMdiSubWindow* active = world.main().mdiArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    static void verifyFixedChild(ReportWorld& world, QWidget* child, QSize size) {
        QMdiSubWindow* sub = world.subWindowOf(child);
        QVERIFY(sub);
        QVERIFY(sub->isVisible());
        QVERIFY(!sub->isMaximized());
        QVERIFY(!sub->isMinimized());
        QCOMPARE(child->size(), size);
        // The frame holds the whole window: no part of it floats in a larger frame, none is cut.
        QCOMPARE(sub->contentsRect().size(), size);
        QVERIFY(
            !(sub->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    }

  private slots:
    void overTheMaximisedDesk_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("topTwips");
        QTest::newRow("issue-date query") << "mnuDatePrint" << pixels(6825, 5190) << 400;
        QTest::newRow("condition query") << "mnuQueryList" << pixels(7215, 6855) << 400;
        QTest::newRow("workbook import") << "mnuDB" << pixels(9135, 8640) << 400;
        QTest::newRow("framing editor") << "framing" << pixels(12825, 8895) << 0;
    }

    // Each child opens at its own size and place; the desk stays maximised under it, and
    // keeps a whole-area size for when it is restored.
    void overTheMaximisedDesk() {
        QFETCH(QString, item);
        QFETCH(QSize, size);
        QFETCH(int, topTwips);
        ReportWorld world;
        world.main().resize(1360, 700);
        world.main().show();
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QMdiSubWindow* deskWindow = world.deskWindow();
        QVERIFY(deskWindow->isMaximized());

        QWidget* child = openChild(world, *desk, item);
        QVERIFY(child);
        QVERIFY(child != desk);
        QCOMPARE(world.main().mdiArea()->activeSubWindow(), world.subWindowOf(child));
        verifyFixedChild(world, child, size);
        QMdiSubWindow* sub = world.subWindowOf(child);
        const int screenWidth = child->screen()->geometry().width();
        QCOMPARE(sub->pos(), QPoint(qMax(0, screenWidth / 2 - sub->width() / 2), topTwips / 15));
        QVERIFY(deskWindow->isMaximized());
        QCOMPARE(deskWindow->size(), world.main().mdiArea()->viewport()->size());

        deskWindow->showNormal();
        QCOMPARE(deskWindow->size(), world.main().mdiArea()->viewport()->size());
    }

    // Children opened one after another neither collapse one another nor take the state of
    // the one active before them; going back to the desk leaves them as they are.
    void oneAfterAnother() {
        ReportWorld world;
        world.main().resize(1360, 700);
        world.main().show();
        FrmInput* desk = world.open();
        QVERIFY(desk);
        QWidget* dates = openChild(world, *desk, u"mnuDatePrint"_qs);
        QWidget* conditions = openChild(world, *desk, u"mnuQueryList"_qs);
        QWidget* import = openChild(world, *desk, u"mnuDB"_qs);
        QVERIFY(qobject_cast<frmDateSel*>(dates));
        QVERIFY(qobject_cast<frmListSel*>(conditions));
        QVERIFY(qobject_cast<frmDataConv*>(import));
        world.main().mdiArea()->setActiveSubWindow(world.deskWindow());
        QVERIFY(world.deskWindow()->isMaximized());
        world.main().mdiArea()->setActiveSubWindow(world.subWindowOf(dates));
        QVERIFY(world.deskWindow()->isMaximized());
        verifyFixedChild(world, dates, pixels(6825, 5190));
        verifyFixedChild(world, conditions, pixels(7215, 6855));
        verifyFixedChild(world, import, pixels(9135, 8640));
        QCOMPARE(world.main().mdiArea()->subWindowList().size(), 4);
    }
};

QTEST_MAIN(TestChildWindows)
#include "tst_childwindows.moc"

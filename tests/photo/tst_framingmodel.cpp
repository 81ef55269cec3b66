/*
 * Checks how the photo frame is drawn, moved, resized and turned into a pixel rectangle. Every
 * test starts from a new designed() model, sends it press, drag and release calls, and reads back
 * the frame, the handles and the marks, so no state passes between tests. Coordinates are twips
 * until grabRect() turns them into pixels, 15 twips to a pixel. The order of calls matters: a
 * press fixes the point that later drags are measured from, and the release brings the height back
 * to the aspect rule.
 */
#include <QtTest>

#include "photo/FramingModel.h"

using Handle = FramingModel::Handle;

namespace {

// The designed photo box: 2655 x 3285 twips.
FramingModel designed() {
    return FramingModel(2655, 3285);
}

// Gives the flags in the order top left, top right, bottom left, bottom right, so that one list
// comparison covers all four handles.
QList<bool> handlesShown(const FramingModel& model) {
    return {model.handleShown(FramingModel::X0), model.handleShown(FramingModel::X1),
            model.handleShown(FramingModel::X2), model.handleShown(FramingModel::X3)};
}

}  // namespace

class TestFramingModel : public QObject {
    Q_OBJECT
  private slots:
    void seedsAndReset() {
        FramingModel model = designed();
        // The seed is twice the designed box: 2 x 2655 = 5310 and 2 x 3285 = 6570.
        QCOMPARE(model.seedWidth(), 5310.0);
        QCOMPARE(model.seedHeight(), 6570.0);
        QCOMPARE(model.frame(), QRectF(3000, 200, 5310, 6570));
        QVERIFY(model.frameShown());
        // The list needs its own parentheses, because the macro would take the commas inside the
        // braces as separators of its arguments.
        QCOMPARE(handlesShown(model), (QList<bool>{true, true, true, true}));
        // A handle is placed 70 twips left of and above its corner: 3000 - 70 = 2930 and 200 - 70
        // = 130 here, 3000 + 5310 - 70 = 8240 on the right.
        QCOMPARE(model.handlePlace(FramingModel::X0), QPointF(2930, 130));
        QCOMPARE(model.handlePlace(FramingModel::X1), QPointF(8240, 130));
        QCOMPARE(model.handlePlace(FramingModel::X2), QPointF(2930, 6700));
        QCOMPARE(model.handlePlace(FramingModel::X3), QPointF(8240, 6700));
        QCOMPARE(model.centreMark(), QPointF(3000 + 2655 - 50, 200 + 3285 - 65));
        // The default frame of the editor's view (9735 x 7095) grabs 354 x 438 pixels.
        QCOMPARE(model.grabRect({9735, 7095}), QRect(200, 13, 354, 438));
    }

    // A rectangle drawn either way gives one frame: the drawn left, top and width, and the
    // height of the aspect rule.
    void drawnRectangle_data() {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("release");
        // The drawn height of 2000 - 500 = 1500 is dropped; a width of 2655 gives 2655 x 3285 /
        // 2655 = 3285.
        QTest::newRow("forwards") << QPointF(1000, 500) << QPointF(3655, 2000);
        QTest::newRow("backwards") << QPointF(3655, 2000) << QPointF(1000, 500);
        QTest::newRow("up and right") << QPointF(1000, 2000) << QPointF(3655, 500);
    }
    void drawnRectangle() {
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        FramingModel model = designed();
        model.pressView(press);
        // The press alone hides the frame and the handles; the release shows them again if a
        // rectangle was drawn.
        QVERIFY(!model.frameShown());
        QCOMPARE(handlesShown(model), (QList<bool>{false, false, false, false}));
        model.releaseView(release);
        QVERIFY(model.frameShown());
        QCOMPARE(model.frame(), QRectF(1000, 500, 2655, 3285));
        QCOMPARE(handlesShown(model), (QList<bool>{true, true, true, true}));
        QCOMPARE(model.handlePlace(FramingModel::X3), QPointF(3655 - 70, 500 + 3285 - 70));
    }

    // A click, or a drag along one axis only, hides everything until a rectangle is drawn.
    void clickHidesAll_data() {
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("click") << QPointF(4000, 4000) << QRectF(3000, 200, 5310, 6570);
        // The drag runs up from 4000 to 100, but without a width not even the top is taken over.
        QTest::newRow("same x") << QPointF(4000, 100) << QRectF(3000, 200, 5310, 6570);
        // Left 1000 and width 4000 - 1000 = 3000 are taken over although the frame stays hidden;
        // top and height keep their old values.
        QTest::newRow("same y, new left and width")
            << QPointF(1000, 4000) << QRectF(1000, 200, 3000, 6570);
    }
    void clickHidesAll() {
        QFETCH(QPointF, release);
        QFETCH(QRectF, frame);
        FramingModel model = designed();
        model.pressView({4000, 4000});
        model.releaseView(release);
        QVERIFY(!model.frameShown());
        QCOMPARE(handlesShown(model), (QList<bool>{false, false, false, false}));
        QCOMPARE(model.frame(), frame);
        // The hidden state does not block a new drawing: x from 100 to 2755 is 2655 wide.
        model.pressView({100, 100});
        model.releaseView({2755, 400});
        QVERIFY(model.frameShown());
        QCOMPARE(model.frame(), QRectF(100, 100, 2655, 3285));
    }

    void moveByTheLabel() {
        FramingModel model = designed();
        model.pressLabel({500, 600});
        model.dragLabel({700, 500});  // the label is then 200 right, 100 up
        QCOMPARE(model.frame(), QRectF(3200, 100, 5310, 6570));
        // The grab point is still (500, 600): 450 - 500 = -50 takes the left from 3200 to 3150,
        // and 650 - 600 = 50 takes the top from 100 to 150.
        model.dragLabel({450, 650});  // in the moved label's coordinates
        QCOMPARE(model.frame(), QRectF(3150, 150, 5310, 6570));
        QCOMPARE(model.handlePlace(FramingModel::X0), QPointF(3080, 80));
        QCOMPARE(model.centreMark(), QPointF(3150 + 2655 - 50, 150 + 3285 - 65));
    }

    // The bottom-right handle dragged right by 300: 300 wider while dragging, the aspect on
    // release; only the opposite handle shows meanwhile.
    void bottomRightHandle() {
        FramingModel model = designed();
        model.pressHandle(FramingModel::X3, {60, 60});
        model.dragHandle(FramingModel::X3, {360, 60});
        QCOMPARE(model.frame(), QRectF(3000, 200, 5610, 6570));
        QCOMPARE(handlesShown(model), (QList<bool>{true, false, false, false}));
        model.releaseHandle();
        QCOMPARE(model.frame(), QRectF(3000, 200, 5610, 6570.0 * 5610 / 5310));
        QCOMPARE(handlesShown(model), (QList<bool>{true, true, true, true}));
    }

    // The top-left handle pressed at its centre keeps the bottom-right corner.
    void topLeftHandleKeepsBottomRight() {
        FramingModel model = designed();
        const QPointF bottomRight = model.frame().bottomRight();
        model.pressHandle(FramingModel::X0, {70, 70});
        model.dragHandle(FramingModel::X0, {-30, 20});
        // The steps are -30 - 70 = -100 and 20 - 70 = -50: left and top move by that much, and
        // width and height grow by 100 and 50.
        QCOMPARE(model.frame(), QRectF(2900, 150, 5410, 6620));
        QCOMPARE(model.frame().bottomRight(), bottomRight);
        QCOMPARE(handlesShown(model), (QList<bool>{false, false, false, true}));
        // Measured from the press, not from the step before: 270 - 70 = 200 and 370 - 70 = 300 put
        // the top left at (3200, 500).
        model.dragHandle(FramingModel::X0, {270, 370});
        QCOMPARE(model.frame().bottomRight(), bottomRight);
        model.releaseHandle();
        // The release keeps the top left, so the new height of about 6322.5 moves the bottom edge
        // from 6770 to about 6822.5. The bottom-right corner holds only during the drag.
        QCOMPARE(model.frame().topLeft(), QPointF(3200, 500));
        QCOMPARE(model.frame().height(), 6570.0 * 5110 / 5310);
    }

    // The handle left showing is the one diagonally opposite the dragged one.
    void handlesHideTheirNeighbours_data() {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QList<bool>>("shown");
        QTest::newRow("X0") << int(FramingModel::X0) << QList<bool>{false, false, false, true};
        QTest::newRow("X1") << int(FramingModel::X1) << QList<bool>{false, false, true, false};
        QTest::newRow("X2") << int(FramingModel::X2) << QList<bool>{false, true, false, false};
        QTest::newRow("X3") << int(FramingModel::X3) << QList<bool>{true, false, false, false};
    }
    void handlesHideTheirNeighbours() {
        QFETCH(int, handle);
        QFETCH(QList<bool>, shown);
        FramingModel model = designed();
        model.pressHandle(Handle(handle), {70, 70});
        model.dragHandle(Handle(handle), {80, 80});
        QCOMPARE(handlesShown(model), shown);
    }

    // Steps where start height + y is not above 0, or that leave no width or height, change
    // nothing; the next good step counts from the press again.
    void refusedSteps() {
        FramingModel model = designed();
        const QRectF start = model.frame();
        model.pressHandle(FramingModel::X2, {70, 70});
        model.dragHandle(FramingModel::X2, {70, -6570});  // 6570 + y = 0
        QCOMPARE(model.frame(), start);
        model.dragHandle(FramingModel::X2, {70, -7000});
        QCOMPARE(model.frame(), start);
        // A second press needs no release before it; it simply starts a new drag.
        model.pressHandle(FramingModel::X3, {70, 70});
        model.dragHandle(FramingModel::X3, {70 - 5310, 100});  // width 0
        QCOMPARE(model.frame(), start);
        model.dragHandle(FramingModel::X3, {170, 100});
        QCOMPARE(model.frame(), QRectF(3000, 200, 5410, 6600));
    }

    void grabClippedToTheView() {
        FramingModel model = designed();
        model.pressLabel({0, 0});
        model.dragLabel({3000, 0});  // the frame reaches past the view's right edge
        // The frame now starts at 6000 / 15 = 400 and the view ends at 9735 / 15 = 649, which
        // leaves 249 of the 354 pixels. The height fits and stays whole.
        QCOMPARE(model.grabRect({9735, 7095}), QRect(400, 13, 649 - 400, 438));
        model.hideAll();
        QVERIFY(!model.frameShown());
        QCOMPARE(handlesShown(model), (QList<bool>{false, false, false, false}));
    }
};

QTEST_GUILESS_MAIN(TestFramingModel)
#include "tst_framingmodel.moc"

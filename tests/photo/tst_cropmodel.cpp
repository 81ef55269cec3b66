/*
 * Checks the crop geometry without any widget: a picture is loaded by its pixel size, then the
 * tests read back its rectangle, the crop box and the scroll bar values. Lengths are in units of
 * 15 to a pixel, and a picture larger than the viewport of 15255 x 9975 is scaled down to fit it.
 * The picture's rectangle is relative to the viewport, while the box counts from the picture's own
 * top-left corner. Tests of hits, resizing and dragging first place the box with setCropBox, so
 * that their numbers start from a known rectangle.
 */
#include <QtTest>

#include "photo/CropModel.h"

namespace {

// Gives a model that already has its picture, since the box is judged against the picture's size.
// The ratio only has to be passed where a test drags a corner with the mouse.
CropModel loaded(QSize pixels, double rate = 1.25) {
    CropModel model(rate);
    model.loadPicture(pixels);
    return model;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot with a twin ending in _data runs once for each
// row of that twin, and QFETCH finds the columns by name and type, so both must match addColumn
// exactly.
class TestCropModel : public QObject {
    Q_OBJECT
  private slots:
    void load_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QRectF>("picture");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("horizontalMaximum");
        QTest::addColumn<int>("verticalMaximum");
        // Wider than the viewport: fitted by the smaller ratio, at the top-left corner.
        QTest::newRow("2000 x 1000 fitted") << QSize(2000, 1000) << QRectF(0, 0, 15255, 7627.5)
                                            << QRectF(0, 0, 15175, 7547.5) << 0 << 0;
        // 500 x 1330 pixels are 7500 x 19950 units. The height ratio 9975 / 19950 = 0.5 is the
        // smaller one, so the picture becomes 3750 x 9975 and the box, 80 less each way, 3670 x
        // 9895.
        QTest::newRow("taller, fitted")
            << QSize(500, 1330) << QRectF(0, 0, 7500.0 * 9975 / 19950, 9975)
            << QRectF(0, 0, 7500.0 * 9975 / 19950 - 80, 9895) << 0 << 0;
        // 4500 x 3000 units fit the viewport, so the picture keeps its size. The left is (15255 -
        // 4500) / 2 = 5377.5 and the top (9975 - 3000) / 2 = 3487.5; the box still starts at 0, 0.
        QTest::newRow("300 x 200 centred") << QSize(300, 200) << QRectF(5377.5, 3487.5, 4500, 3000)
                                           << QRectF(0, 0, 4420, 2920) << 0 << 0;
        // Too small for a box of 500: the box keeps its design place.
        QTest::newRow("30 x 30, box unmoved") << QSize(30, 30) << QRectF(7402.5, 4762.5, 450, 450)
                                              << CropModel::designBox() << 0 << 0;
    }
    void load() {
        QFETCH(QSize, pixels);
        QFETCH(QRectF, picture);
        QFETCH(QRectF, box);
        QFETCH(int, horizontalMaximum);
        QFETCH(int, verticalMaximum);
        const CropModel model = loaded(pixels);
        QVERIFY(model.hasPicture());
        QCOMPARE(model.picture(), picture);
        QCOMPARE(model.box(), box);
        QCOMPARE(model.horizontal().maximum, horizontalMaximum);
        QCOMPARE(model.vertical().maximum, verticalMaximum);
        // The large step is the viewport's size, whatever the size of the picture.
        QCOMPARE(model.horizontal().largeChange, 15255);
        QCOMPARE(model.vertical().largeChange, 9975);
        QCOMPARE(model.vertical().smallChange, 100);
    }

    void setCropBox_data() {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<bool>("placed");
        // The picture is 4500 x 3000.
        QTest::newRow("inside") << QRectF(100, 100, 1000, 1000) << true;
        // The minimum of 500 is itself allowed; the next two rows show that either side alone can
        // fail it, and by as little as half a unit.
        QTest::newRow("sides of 500") << QRectF(0, 0, 500, 500) << true;
        QTest::newRow("narrower than 500") << QRectF(0, 0, 499, 1000) << false;
        QTest::newRow("lower than 500") << QRectF(0, 0, 1000, 499.5) << false;
        QTest::newRow("left below 0") << QRectF(-1, 0, 1000, 1000) << false;
        QTest::newRow("top below 0") << QRectF(0, -0.5, 1000, 1000) << false;
        // The right and bottom edges must stay strictly inside the picture: 3499 + 1000 = 4499 is
        // below 4500 and passes, while 3500 + 1000 = 4500 is refused.
        QTest::newRow("right edge just inside") << QRectF(3499, 0, 1000, 1000) << true;
        QTest::newRow("right edge equal") << QRectF(3500, 0, 1000, 1000) << false;
        QTest::newRow("bottom edge equal") << QRectF(0, 2000, 1000, 1000) << false;
    }
    void setCropBox() {
        QFETCH(QRectF, box);
        QFETCH(bool, placed);
        CropModel model = loaded({300, 200});
        const QRectF before = model.box();
        QCOMPARE(model.setCropBox(box.left(), box.top(), box.width(), box.height()), placed);
        // A refused box changes nothing; the model keeps the former box instead of clamping the
        // new one.
        QCOMPARE(model.box(), placed ? box : before);
        if (placed) {
            // The dots are squares of 135 that lie inside the box's corners, so dot 4 is measured
            // back from the right and bottom edges.
            QCOMPARE(model.dot(1), QRectF(box.left(), box.top(), 135, 135));
            QCOMPARE(model.dot(4), QRectF(box.right() - 135, box.bottom() - 135, 135, 135));
        }
    }

    // Inside the box the dots count first; edges are inside.
    void hitTest_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("mode");
        // The box is 1000, 1000, 1000 x 800.
        QTest::newRow("outside") << QPointF(999, 1500) << int(CropModel::Idle);
        QTest::newRow("below") << QPointF(1500, 1801) << int(CropModel::Idle);
        QTest::newRow("left edge") << QPointF(1000, 1500) << int(CropModel::MoveBox);
        QTest::newRow("middle") << QPointF(1500, 1400) << int(CropModel::MoveBox);
        QTest::newRow("top-left corner") << QPointF(1000, 1000) << int(CropModel::Dot1);
        // Dot 1 covers 1000 to 1135 both ways, its far edge included.
        QTest::newRow("dot 1's far edge") << QPointF(1135, 1135) << int(CropModel::Dot1);
        QTest::newRow("dot 2") << QPointF(1900, 1050) << int(CropModel::Dot2);
        QTest::newRow("dot 3") << QPointF(1050, 1700) << int(CropModel::Dot3);
        QTest::newRow("bottom-right corner") << QPointF(2000, 1800) << int(CropModel::Dot4);
        // Dot 4 starts at 2000 - 135 = 1865, so 1864 is one unit short of it and the hit falls
        // through to the box.
        QTest::newRow("just off dot 4") << QPointF(1864, 1700) << int(CropModel::MoveBox);
    }
    void hitTest() {
        QFETCH(QPointF, point);
        QFETCH(int, mode);
        CropModel model = loaded({300, 200});
        QVERIFY(model.setCropBox(1000, 1000, 1000, 800));
        QCOMPARE(int(model.hitTest(point.x(), point.y())), mode);
    }

    // A corner follows the pointer's horizontal movement and moves vertically by the ratio
    // times it; the opposite corner stays.
    void resize_data() {
        QTest::addColumn<int>("corner");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("dx");
        QTest::addColumn<QRectF>("box");
        const QRectF start(1000, 1000, 1000, 800);
        // 100 to the right gives 100 * 1.25 = 125 downwards, so the size grows from 1000 x 800 to
        // 1100 x 925 and the top-left corner stays.
        QTest::newRow("dot 4 wider")
            << int(CropModel::Dot4) << 1.25 << 100.0 << QRectF(1000, 1000, 1100, 925);
        QTest::newRow("dot 1 inwards")
            << int(CropModel::Dot1) << 1.25 << 100.0 << QRectF(1100, 1125, 900, 675);
        // At the top-right corner a move to the right widens the box and lifts its top by 125, to
        // 875. The bottom stays at 1800.
        QTest::newRow("dot 2 wider")
            << int(CropModel::Dot2) << 1.25 << 100.0 << QRectF(1000, 875, 1100, 925);
        QTest::newRow("dot 3 wider")
            << int(CropModel::Dot3) << 1.25 << -100.0 << QRectF(900, 1000, 1100, 925);
        // Without a positive ratio the call leaves the box alone, even though the width could have
        // changed.
        QTest::newRow("ratio 0") << int(CropModel::Dot4) << 0.0 << 100.0 << start;
        QTest::newRow("ratio below 0") << int(CropModel::Dot4) << -1.0 << 100.0 << start;
        // 1000 - 501 = 499 is below the minimum width, so the whole resize is dropped.
        QTest::newRow("too narrow") << int(CropModel::Dot4) << 1.25 << -501.0 << start;
        // The right edge would reach 2000 + 2500 = 4500, the picture's width, which setCropBox
        // refuses too.
        QTest::newRow("out of the picture") << int(CropModel::Dot4) << 1.25 << 2500.0 << start;
    }
    void resize() {
        QFETCH(int, corner);
        QFETCH(double, ratio);
        QFETCH(double, dx);
        QFETCH(QRectF, box);
        CropModel model = loaded({300, 200});
        QVERIFY(model.setCropBox(1000, 1000, 1000, 800));
        // The pointer's vertical movement plays no part.
        model.resizeCropBox(CropModel::Mode(corner), ratio, 1500, 1500, 1500 + dx, 100);
        QCOMPARE(model.box(), box);
    }

    // Dragging the box against an edge stops it; moving back moves it back by as much.
    void mouseDrags() {
        CropModel model = loaded({300, 200}, 0.5);
        QVERIFY(model.setCropBox(1000, 1000, 1000, 800));
        model.mouseDown({1500, 1400});
        QCOMPARE(model.mode(), CropModel::MoveBox);
        model.mouseMove({1200, 1400});
        QCOMPARE(model.box().topLeft(), QPointF(700, 1000));
        model.mouseMove({100, 1400});  // would put the left below 0: the box stays
        QCOMPARE(model.box().topLeft(), QPointF(700, 1000));
        // The step counts from the last pointer position, even though that move was refused: 300 -
        // 100 = 200, so the left goes from 700 to 900. Measured from 1200, the last accepted
        // position, the box would not move.
        model.mouseMove({300, 1400});
        QCOMPARE(model.box().topLeft(), QPointF(900, 1000));
        model.mouseUp();
        QCOMPARE(model.mode(), CropModel::Idle);
        // After the release a move has no effect, as the mode is Idle.
        model.mouseMove({600, 1400});
        QCOMPARE(model.box().topLeft(), QPointF(900, 1000));
        // A corner drag uses the dialog's ratio.
        model.mouseDown({1900, 1800});
        QCOMPARE(model.mode(), CropModel::Dot4);
        // The ratio is 0.5 here: 200 to the right adds 100 to the height. The pointer's jump to y
        // = 0 is ignored.
        model.mouseMove({2100, 0});
        QCOMPARE(model.box(), QRectF(900, 1000, 1200, 900));
        // A press decides the mode afresh, so one outside the box ends the corner drag even
        // without a mouseUp.
        model.mouseDown({100, 100});
        QCOMPARE(model.mode(), CropModel::Idle);
    }

    // Zoom in stops once 50000 / 1.1 / W or 40000 / 1.1 / H falls below 1, zoom out once W / 1.1
    // or H / 1.1 would be 1000 or less.
    void zoomLimits_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("width");  // brought to this width first
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zoomed");
        const int in = CropModel::ZoomIn;
        const int out = CropModel::ZoomOut;
        QTest::newRow("in at W 45454") << QSize(300, 200) << 45454.0 << in << true;
        QTest::newRow("not in at W 45455") << QSize(300, 200) << 45455.0 << in << false;
        // 40000 / 1.1 is 36363.6. A square picture lets the height reach its limit while the width
        // is still well below its own.
        QTest::newRow("in at H 36363") << QSize(200, 200) << 36363.0 << in << true;
        QTest::newRow("not in at H 36364") << QSize(200, 200) << 36364.0 << in << false;
        QTest::newRow("out at W 1101") << QSize(300, 300) << 1101.0 << out << true;
        QTest::newRow("not out at W 1100") << QSize(300, 300) << 1100.0 << out << false;
        // Twice as wide as high, so at width 2200 the height is 1100. The width alone would allow
        // the zoom, as 2200 / 1.1 = 2000, but the height stops it.
        QTest::newRow("not out at H 1100") << QSize(600, 300) << 2200.0 << out << false;
    }
    void zoomLimits() {
        QFETCH(QSize, pixels);
        QFETCH(double, width);
        QFETCH(int, mode);
        QFETCH(bool, zoomed);
        CropModel model = loaded(pixels);
        // The factor is free, so one call brings the picture to the wanted width. It may be below
        // 1 and then shrinks the picture in spite of ZoomIn: 1101 / 4500 is about 0.24.
        model.zoomPicture(CropModel::ZoomIn, width / model.picture().width());
        QCOMPARE(model.picture().width(), width);
        const QRectF box = model.box();
        model.zoomPicture(CropModel::Zoom(mode), 1.1);
        const double changed = mode == CropModel::ZoomIn ? width * 1.1 : width / 1.1;
        QCOMPARE(model.picture().width(), zoomed ? changed : width);
        if (!zoomed)
            QCOMPARE(model.box(), box);
    }

    // A zoom out below the box's size pulls the box to the corner, the new size less 80.
    void boxPulledIn() {
        CropModel model = loaded({2000, 1000});
        QCOMPARE(model.box(), QRectF(0, 0, 15175, 7547.5));
        model.zoomPicture(CropModel::ZoomOut, 1.1);
        QCOMPARE(model.picture().size(), QSizeF(15255 / 1.1, 7627.5 / 1.1));
        QCOMPARE(model.box(), QRectF(0, 0, 15255 / 1.1 - 80, 7627.5 / 1.1 - 80));
        // Smaller than the viewport both ways: centred.
        QCOMPARE(model.picture().topLeft(),
                 QPointF((15255 - 15255 / 1.1) / 2, (9975 - 7627.5 / 1.1) / 2));
        // A box that fits but lies beyond the edge moves to the corner at its size.
        model = loaded({2000, 1000});
        // The right edge at 15000 fits the width of 15255 but not the 13868 left after the zoom.
        // The size of 3000 x 2000 still fits, so only the place is given up.
        QVERIFY(model.setCropBox(12000, 3000, 3000, 2000));
        model.zoomPicture(CropModel::ZoomOut, 1.1);
        QCOMPARE(model.box(), QRectF(0, 0, 3000, 2000));
        // Inside after the zoom: the box keeps its place.
        QVERIFY(model.setCropBox(1000, 1000, 1000, 1000));
        // The box is not scaled with the picture: the same numbers then frame a smaller part of
        // it.
        model.zoomPicture(CropModel::ZoomIn, 1.1);
        QCOMPARE(model.box(), QRectF(1000, 1000, 1000, 1000));
    }

    // Scroll bars move the picture; a zoom puts them back where the picture is.
    void scrollBarsFollowTheZoom() {
        CropModel model = loaded({2000, 1000});
        for (int i = 0; i < 3; ++i)
            model.zoomPicture(CropModel::ZoomIn, 1.1);
        // Three steps of 1.1 make 1.331. The range is what sticks out of the viewport, rounded:
        // 20304.4 - 15255 gives 5049 across, and 10152.2 - 9975 gives 177 down.
        const double w = 15255 * 1.331;
        QCOMPARE(model.horizontal().maximum, qRound(w - 15255));
        QCOMPARE(model.vertical().maximum, qRound(7627.5 * 1.331 - 9975));
        model.scrollHorizontal(2000);
        model.scrollVertical(150);
        QCOMPARE(model.picture().topLeft(), QPointF(-2000, -150));
        // The zoom places the picture anew at the corner. The bars have to return to 0 with it, or
        // their values would no longer match the picture's place.
        model.zoomPicture(CropModel::ZoomIn, 1.1);
        QCOMPARE(model.picture().topLeft(), QPointF(0, 0));
        QCOMPARE(model.horizontal().value, 0);
        QCOMPARE(model.vertical().value, 0);
    }

    void wheelSteps_data() {
        QTest::addColumn<QList<int>>("rotations");
        QTest::addColumn<int>("steps");
        QTest::newRow("one notch forward") << QList<int>{120} << 1;
        QTest::newRow("one notch back") << QList<int>{-120} << -1;
        QTest::newRow("two notches") << QList<int>{240} << 2;
        // A notch is 120. The parts add up across calls: the third 40 completes a step and the
        // fourth is left over. Rotations of opposite sign cancel, as the last row shows.
        QTest::newRow("touchpad, summed") << QList<int>{40, 40, 40, 40} << 1;
        QTest::newRow("less than a notch") << QList<int>{119} << 0;
        QTest::newRow("back and forth") << QList<int>{60, -60, 100} << 0;
    }
    void wheelSteps() {
        QFETCH(QList<int>, rotations);
        QFETCH(int, steps);
        CropModel model = loaded({300, 200});
        int taken = 0;
        for (int rotation : rotations)
            taken += model.wheel(rotation);
        QCOMPARE(taken, steps);
        double expected = 4500;
        for (int i = 0; i < qAbs(steps); ++i)
            expected = steps > 0 ? expected * 1.1 : expected / 1.1;
        QCOMPARE(model.picture().width(), expected);
    }

    void noPictureNoZoom() {
        CropModel model(1.25);
        model.zoomPicture(CropModel::ZoomIn, 1.1);
        // The step is still counted and returned, though there is no picture to zoom.
        QCOMPARE(model.wheel(120), 1);
        QVERIFY(!model.hasPicture());
        QCOMPARE(model.picture(), QRectF());
        QCOMPARE(model.box(), CropModel::designBox());
    }

    void cropPixels() {
        CropModel model = loaded({2000, 1000});
        // The shown size is 15255 / 15 = 1017 by 7627.5 / 15 = 508.5, and the half pixel is
        // dropped. The crop below is in these shown pixels, not in those of the 2000 x 1000
        // source: 1500 / 15 = 100, 3750 / 15 = 250.
        QCOMPARE(model.shownPixels(), QSize(1017, 508));
        QVERIFY(model.setCropBox(1500, 750, 3000, 3750));
        QCOMPARE(model.cropPixels(), QRect(100, 50, 200, 250));
    }

    // The photo ratio setting: its leading number, else 0.
    void rateOf_data() {
        QTest::addColumn<QString>("picRate");
        QTest::addColumn<double>("rate");
        QTest::newRow("decimal") << "1.25" << 1.25;
        QTest::newRow("whole") << "2" << 2.0;
        QTest::newRow("leading blanks") << "  1.3" << 1.3;
        QTest::newRow("trailing text") << "1.5mm" << 1.5;
        QTest::newRow("point first") << ".75" << 0.75;
        QTest::newRow("negative") << "-1" << -1.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // The number ends at the comma, so a decimal comma loses its fraction and yields 1, not 0.
        QTest::newRow("comma") << "1,25" << 1.0;
    }
    void rateOf() {
        QFETCH(QString, picRate);
        QFETCH(double, rate);
        QCOMPARE(CropModel::rateOf(picRate), rate);
        const CropModel model(CropModel::rateOf(picRate));
        // The preview height is the width times the ratio, 2595 * 1.25 = 3243.75, and never
        // negative: a ratio of -1 gives 0.
        QCOMPARE(model.previewHeight(2595), std::max(0.0, 2595 * rate));
    }
};

// No GUI application is started, as the model works on plain geometry types.
QTEST_GUILESS_MAIN(TestCropModel)
#include "tst_cropmodel.moc"

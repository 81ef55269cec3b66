/*
 * Feeds mouse, key and selection calls straight into DesignerHandling and checks the boxes in a
 * DesignerSlots model, the eight handle positions, the cursor and the selected name. A press on an
 * object selects it and shows the handles; a press on a handle then starts a resize that
 * left-button moves carry out and a release ends. Other tests pick an object by name with select()
 * or jum(), which leaves the handles hidden. Boxes are in model coordinates, while mouse points
 * are relative to the object or handle pressed.
 */
#include <QtTest>

#include "designer/DesignerHandling.h"

namespace {

using Kind = DesignerObject::Kind;

// A slots model with text 1 at the given box, shown.
DesignerSlots withText(TwipsBox box) {
    // Starts from a default model, so text 1 is the sole object shown.
    DesignerSlots objects;
    objects.Label[0].visible = true;
    objects.Label[0].enabled = true;
    objects.Label[0].text.box = box;
    return objects;
}

// Takes a copy of the positions, so a test can hold it and compare it with the handles after a
// later step.
QList<QPointF> handlesOf(const DesignerHandling& handling) {
    QList<QPointF> points;
    for (int i = 0; i < DesignerHandling::HandleCount; ++i)
        points << handling.handle(i);
    return points;
}

// Exact float comparison works here because the expected values are whole numbers that a float
// holds without rounding.
bool sameBox(const TwipsBox& a, const TwipsBox& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Used in failure messages, where a plain true or false from sameBox() would not show the box that
// was found.
QString boxText(const TwipsBox& b) {
    return QStringLiteral("%1,%2 %3x%4").arg(b.left).arg(b.top).arg(b.width).arg(b.height);
}

}  // namespace

// Lets the data tables store and fetch this type through QVariant. The macro specialises a Qt
// template, so it stands outside any namespace and before the first column of the type.
Q_DECLARE_METATYPE(TwipsBox)
Q_DECLARE_METATYPE(Kind)

class TestDesignerHandling : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row of
    // that table.
    void names_data();
    void names();
    void handlesAroundText_data();
    void handlesAroundText();
    void handlesLeaveOtherNamesAlone();
    void resizeModes_data();
    void resizeModes();
    void resizeRefusedStopsTheStep();
    void resizeKeepsThePressPoint();
    void resizeNeedsShownHandlesAndTheLeftButtonOnly();
    void handleCursors();
    void dragWithTheLeftButtonOnly_data();
    void dragWithTheLeftButtonOnly();
    void nudges_data();
    void nudges();
    void canvasClickEndsTheSelection();
    void resetClearsTheSelection();
};

void TestDesignerHandling::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("index");
    // Names count from 1 and slots from 0, so LABEL3 is index 2. Texts end at 30 and pictures at
    // 10; a number outside the range gives None.
    QTest::newRow("LABEL3") << "LABEL3" << Kind::Text << 2;
    QTest::newRow("label30 any case") << "label30" << Kind::Text << 29;
    QTest::newRow("LABEL31 none") << "LABEL31" << Kind::None << 0;
    QTest::newRow("LABEL0 none") << "LABEL0" << Kind::None << 0;
    QTest::newRow("IMAGE10") << "IMAGE10" << Kind::Picture << 9;
    QTest::newRow("IMAGE11 none") << "IMAGE11" << Kind::None << 0;
    QTest::newRow("Photo after a click") << "Photo" << Kind::Photo << 0;
    QTest::newRow("PHOTO after adding") << "PHOTO" << Kind::Photo << 0;
    QTest::newRow("BARCOD1") << "BARCOD1" << Kind::Barcode << 0;
    // Texts and the photo are matched in any case, but the barcode needs its exact spelling.
    QTest::newRow("barcod1 is not the barcode") << "barcod1" << Kind::None << 0;
    QTest::newRow("BackGround") << "BackGround" << Kind::None << 0;
    QTest::newRow("empty") << "" << Kind::None << 0;
}

void TestDesignerHandling::names() {
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(int, index);
    const DesignerObject object = DesignerObject::byName(name);
    QCOMPARE(object.kind, kind);
    // The index identifies a slot just for texts and pictures; for other kinds the table's 0 is a
    // filler and is not compared.
    if (kind == Kind::Text || kind == Kind::Picture)
        QCOMPARE(object.index, index);
}

void TestDesignerHandling::handlesAroundText_data() {
    QTest::addColumn<TwipsBox>("box");
    QTest::addColumn<QList<QPointF>>("handles");
    // Order is left column from top to bottom, then top and bottom middle, then right column. Near
    // edges are placed at the edge less 105, middles at the centre less 50, far edges exactly: x
    // is -105, 600 - 50 = 550 and 1200.
    QTest::newRow("new text at 0,0")
        << TwipsBox{0, 0, 1200, 200}
        << QList<QPointF>{{-105, -105}, {-105, 50},   {-105, 200}, {550, -105},
                          {550, 200},   {1200, -105}, {1200, 50},  {1200, 200}};
    // The middles are not rounded: 10 + 1001 / 2 - 50 = 460.5 and 20 + 201 / 2 - 50 = 70.5.
    QTest::newRow("odd sizes give halves")
        << TwipsBox{10, 20, 1001, 201}
        << QList<QPointF>{{-95, -85},   {-95, 70.5}, {-95, 221},   {460.5, -85},
                          {460.5, 221}, {1011, -85}, {1011, 70.5}, {1011, 221}};
}

void TestDesignerHandling::handlesAroundText() {
    QFETCH(TwipsBox, box);
    QFETCH(QList<QPointF>, handles);
    DesignerSlots objects = withText(box);
    DesignerHandling handling(objects);
    // jum() places the handles around the named object and leaves them hidden.
    handling.jum(QStringLiteral("LABEL1"));
    QCOMPARE(handlesOf(handling), handles);
    QVERIFY(!handling.handlesShown());
}

void TestDesignerHandling::handlesLeaveOtherNamesAlone() {
    DesignerSlots objects = withText({0, 0, 1200, 200});
    // The barcode is never made visible here, and its handles are placed all the same.
    objects.Barcod1.barcode.box = {300, 400, 2700, 435};
    DesignerHandling handling(objects);
    handling.jum(QStringLiteral("BARCOD1"));
    const QList<QPointF> aroundBarcode = handlesOf(handling);
    // 300 - 105 = 195 and 400 - 105 = 295; the last handle is at 300 + 2700 = 3000 and 400 + 435 =
    // 835.
    QCOMPARE(aroundBarcode.first(), QPointF(195, 295));
    QCOMPARE(aroundBarcode.last(), QPointF(3000, 835));
    // Names that match no object leave the handles where they were, still around the barcode.
    for (const char* name : {"BackGround", "", "LABEL31", "barcod1"}) {
        handling.jum(QString::fromUtf8(name));
        QCOMPARE(handlesOf(handling), aroundBarcode);
    }
}

void TestDesignerHandling::resizeModes_data() {
    QTest::addColumn<int>("handle");
    QTest::addColumn<TwipsBox>("after");
    // Text 1200 x 200 at 1000, 500; the handle is dragged by (+100, +50).
    QTest::newRow("0 top-left") << 0 << TwipsBox{1100, 550, 1100, 150};
    QTest::newRow("1 left") << 1 << TwipsBox{1100, 500, 1100, 200};
    QTest::newRow("2 bottom-left") << 2 << TwipsBox{1100, 500, 1100, 250};
    QTest::newRow("3 top") << 3 << TwipsBox{1000, 550, 1200, 150};
    QTest::newRow("4 bottom") << 4 << TwipsBox{1000, 500, 1200, 250};
    // Mixed corner: the top edge moves down, so the height shrinks by 50, while the right edge
    // moves out and the width grows by 100.
    QTest::newRow("5 top-right") << 5 << TwipsBox{1000, 550, 1300, 150};
    QTest::newRow("6 right") << 6 << TwipsBox{1000, 500, 1300, 200};
    QTest::newRow("7 bottom-right") << 7 << TwipsBox{1000, 500, 1300, 250};
}

void TestDesignerHandling::resizeModes() {
    QFETCH(int, handle);
    QFETCH(TwipsBox, after);
    DesignerSlots objects = withText({1000, 500, 1200, 200});
    DesignerHandling handling(objects);
    // Selects the text and shows the handles; without this press the handle calls below would
    // change nothing.
    handling.objectMouseDown(DesignerObject::text(0), {5, 5});
    handling.handleMouseDown(handle, {30, 40});
    // The mode is the handle number plus one, which leaves 0 to mean that no resize is going on.
    QCOMPARE(handling.ResizeMode(), handle + 1);
    // The travel counts from the press point: 130 - 30 = 100 across and 90 - 40 = 50 down.
    handling.handleMouseMove(handle, Qt::LeftButton, {130, 90});
    QVERIFY2(sameBox(objects.Label[0].text.box, after),
             qPrintable(boxText(objects.Label[0].text.box)));

    // A second model with the final box gives the handle positions to expect, so the resize must
    // leave the handles where a new placement would put them.
    DesignerSlots expected = withText(after);
    DesignerHandling placed(expected);
    placed.jum(QStringLiteral("LABEL1"));
    QCOMPARE(handlesOf(handling), handlesOf(placed));

    handling.handleMouseUp();
    QCOMPARE(handling.ResizeMode(), 0);
    // After the release the same kind of move has no effect, even with the left button held.
    handling.handleMouseMove(handle, Qt::LeftButton, {230, 190});
    QVERIFY(sameBox(objects.Label[0].text.box, after));
}

void TestDesignerHandling::resizeRefusedStopsTheStep() {
    // Handle 1 of a text 200 wide dragged by +250: the first update is refused.
    DesignerSlots objects = withText({1000, 500, 200, 200});
    DesignerHandling handling(objects);
    handling.objectMouseDown(DesignerObject::text(0), {0, 0});
    const QList<QPointF> before = handlesOf(handling);
    handling.handleMouseDown(1, {0, 0});
    handling.handleMouseMove(1, Qt::LeftButton, {250, 0});
    // The width would become 200 - 250 = -50. It is refused before left is changed, so the box
    // does not shift either.
    QVERIFY(sameBox(objects.Label[0].text.box, {1000, 500, 200, 200}));
    QCOMPARE(handlesOf(handling), before);

    // Handle 0 by (+100, +300): width and left change, the height is refused, top stays.
    objects.Label[0].text.box = {1000, 500, 1200, 200};
    // The box was set directly in the model, so the handles have to be placed again before the
    // next drag.
    handling.jum(QStringLiteral("LABEL1"));
    const QList<QPointF> placed = handlesOf(handling);
    handling.handleMouseDown(0, {0, 0});
    handling.handleMouseMove(0, Qt::LeftButton, {100, 300});
    // Width becomes 1200 - 100 = 1100 and left 1100; then the height would be 200 - 300 = -100,
    // which ends the step before top is touched.
    QVERIFY2(sameBox(objects.Label[0].text.box, {1100, 500, 1100, 200}),
             qPrintable(boxText(objects.Label[0].text.box)));
    // The step also ends before the handles are placed again, so they keep their positions around
    // the earlier box.
    QCOMPARE(handlesOf(handling), placed);

    // Zero itself is accepted.
    handling.handleMouseDown(6, {0, 0});
    handling.handleMouseMove(6, Qt::LeftButton, {-1100, 0});
    // 1100 - 1100 = 0: just negative sizes are refused.
    QCOMPARE(objects.Label[0].text.box.width, 0.0f);
}

void TestDesignerHandling::resizeKeepsThePressPoint() {
    DesignerSlots objects;
    objects.Photo.visible = true;
    objects.Photo.enabled = true;
    objects.Photo.box = {0, 0, 1000, 1100};
    DesignerHandling handling(objects);
    handling.objectMouseDown(DesignerObject::photo(), {10, 10});
    // A click stores the name as "Photo", not in the capitals used when it is added.
    QCOMPARE(handling.SelObj(), QStringLiteral("Photo"));
    handling.handleMouseDown(7, {10, 10});
    // The handle follows the edge, so the same mouse travel again is measured from it.
    handling.handleMouseMove(7, Qt::LeftButton, {40, 10});
    handling.handleMouseMove(7, Qt::LeftButton, {40, 10});
    // Two moves to x = 40 add 40 - 10 = 30 each: 1000 + 30 + 30 = 1060. If the press point were
    // moved along, the second would add nothing.
    QCOMPARE(objects.Photo.box.width, 1060.0f);
    QCOMPARE(objects.Photo.box.height, 1100.0f);
    QCOMPARE(handling.pressPoint(), QPointF(10, 10));
}

void TestDesignerHandling::resizeNeedsShownHandlesAndTheLeftButtonOnly() {
    DesignerSlots objects = withText({1000, 500, 1200, 200});
    DesignerHandling handling(objects);
    // Selected by adding, handles never shown.
    handling.select(QStringLiteral("LABEL1"));
    handling.jum(handling.SelObj());
    handling.handleMouseDown(7, {0, 0});
    handling.handleMouseMove(7, Qt::LeftButton, {100, 100});
    QVERIFY(sameBox(objects.Label[0].text.box, {1000, 500, 1200, 200}));
    QCOMPARE(handling.cursor(), DesignerCursor::Arrow);

    handling.objectMouseDown(DesignerObject::text(0), {0, 0});
    handling.handleMouseDown(7, {0, 0});
    // The left button must be the only one held. Other combinations leave the box alone, though
    // the cursor still takes the handle's shape.
    for (Qt::MouseButtons buttons :
         {Qt::MouseButtons(Qt::RightButton), Qt::LeftButton | Qt::RightButton,
          Qt::LeftButton | Qt::MiddleButton, Qt::MouseButtons()}) {
        handling.handleMouseMove(7, buttons, {100, 100});
        QVERIFY(sameBox(objects.Label[0].text.box, {1000, 500, 1200, 200}));
        QCOMPARE(handling.cursor(), DesignerCursor::SizeNwSe);
    }
    // The refused moves did not end the resize: the left button alone continues it from the
    // original press, adding 100 to both sizes.
    handling.handleMouseMove(7, Qt::LeftButton, {100, 100});
    QVERIFY(sameBox(objects.Label[0].text.box, {1000, 500, 1300, 300}));
}

void TestDesignerHandling::handleCursors() {
    // Opposite handles share a cursor, as they resize along the same line: 0 with 7, 1 with 6, 2
    // with 5, 3 with 4.
    const QList<DesignerCursor> expected{DesignerCursor::SizeNwSe, DesignerCursor::SizeWE,
                                         DesignerCursor::SizeNeSw, DesignerCursor::SizeNS,
                                         DesignerCursor::SizeNS,   DesignerCursor::SizeNeSw,
                                         DesignerCursor::SizeWE,   DesignerCursor::SizeNwSe};
    DesignerSlots objects = withText({1000, 500, 1200, 200});
    DesignerHandling handling(objects);
    handling.objectMouseDown(DesignerObject::text(0), {0, 0});
    QCOMPARE(handling.cursor(), DesignerCursor::SizeAll);
    for (int i = 0; i < DesignerHandling::HandleCount; ++i) {
        // Hovering is enough to set the cursor; no button and no press on the handle are needed.
        handling.handleMouseMove(i, Qt::NoButton, {0, 0});
        QCOMPARE(handling.cursor(), expected[i]);
    }
    handling.objectMouseUp();
    QCOMPARE(handling.cursor(), DesignerCursor::Arrow);
    // Clicking the canvas hides the handles, so hovering over handle 3 afterwards no longer
    // changes the cursor.
    handling.canvasClick();
    handling.handleMouseMove(3, Qt::NoButton, {0, 0});
    QCOMPARE(handling.cursor(), DesignerCursor::Arrow);
}

void TestDesignerHandling::dragWithTheLeftButtonOnly_data() {
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("right") << Qt::MouseButtons(Qt::RightButton) << false;
    // The buttons must equal the left button exactly; a second one held with it blocks the move.
    QTest::newRow("left and right") << (Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("none") << Qt::MouseButtons() << false;
}

void TestDesignerHandling::dragWithTheLeftButtonOnly() {
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(bool, moves);
    DesignerSlots objects;
    objects.ImgDT[2].visible = true;
    objects.ImgDT[2].enabled = true;
    objects.ImgDT[2].picture.box = {100, 100, 1000, 1100};
    DesignerHandling handling(objects);
    // Index 2 is stored as IMAGE3. The press point 20, 30 is what the move below is measured from.
    handling.objectMouseDown(DesignerObject::picture(2), {20, 30});
    QCOMPARE(handling.SelObj(), QStringLiteral("IMAGE3"));
    QVERIFY(handling.handlesShown());
    // Half a twip goes to the even neighbour: 99.5 moves by 100, 50.5 by 50.
    handling.objectMouseMove(DesignerObject::picture(2), buttons, {119.5, 80.5});
    // 119.5 - 20 = 99.5 rounds to 100 and 80.5 - 30 = 50.5 rounds to 50, so the box goes from 100,
    // 100 to 200, 150.
    const TwipsBox expected =
        moves ? TwipsBox{200, 150, 1000, 1100} : TwipsBox{100, 100, 1000, 1100};
    QVERIFY2(sameBox(objects.ImgDT[2].picture.box, expected),
             qPrintable(boxText(objects.ImgDT[2].picture.box)));
    // The press had set the move cursor; a move without the left button alone puts the arrow back.
    QCOMPARE(handling.cursor(), moves ? DesignerCursor::SizeAll : DesignerCursor::Arrow);
    // The handles travel with the box: 200 - 105 = 95 and 150 - 105 = 45 after the move.
    QCOMPARE(handling.handle(0), QPointF(expected.left - 105, expected.top - 105));
}

void TestDesignerHandling::nudges_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPointF>("move");
    const Qt::KeyboardModifiers none;
    // An arrow key moves by 10, with Ctrl by 50 and with Alt by 20.
    QTest::newRow("left") << int(Qt::Key_Left) << none << QPointF(-10, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << none << QPointF(0, -10);
    QTest::newRow("right") << int(Qt::Key_Right) << none << QPointF(10, 0);
    QTest::newRow("down") << int(Qt::Key_Down) << none << QPointF(0, 10);
    QTest::newRow("ctrl right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << QPointF(50, 0);
    QTest::newRow("ctrl up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ControlModifier)
                             << QPointF(0, -50);
    QTest::newRow("alt up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::AltModifier)
                            << QPointF(0, -20);
    QTest::newRow("alt left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier)
                              << QPointF(-20, 0);
    // Qt adds the keypad modifier for arrows on the keypad, so it is ignored and the step stays
    // 10.
    QTest::newRow("keypad down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                 << QPointF(0, 10);
    // Shift, or two modifiers together, gives no move at all and does not fall back to the plain
    // step.
    QTest::newRow("shift right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << QPointF(0, 0);
    QTest::newRow("ctrl alt right")
        << int(Qt::Key_Right) << (Qt::ControlModifier | Qt::AltModifier) << QPointF(0, 0);
    QTest::newRow("ctrl shift down")
        << int(Qt::Key_Down) << (Qt::ControlModifier | Qt::ShiftModifier) << QPointF(0, 0);
    QTest::newRow("another key") << int(Qt::Key_A) << none << QPointF(0, 0);
}

void TestDesignerHandling::nudges() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPointF, move);
    DesignerSlots objects;
    objects.Barcod1.barcode.box = {300, 400, 2700, 435};  // moved even while hidden
    DesignerHandling handling(objects);
    handling.select(QStringLiteral("BARCOD1"));
    // keyDown() returns true when it has moved something, so a null move in the table also means
    // that false is expected.
    QCOMPARE(handling.keyDown(key, modifiers), !move.isNull());
    QCOMPARE(QPointF(objects.Barcod1.barcode.box.left, objects.Barcod1.barcode.box.top),
             QPointF(300, 400) + move);
    // Selecting by name leaves the handles unplaced, so their position is checked just for keys
    // that move the box and place them around it.
    if (!move.isNull())
        QCOMPARE(handling.handle(7), QPointF(3000, 835) + move);
}

void TestDesignerHandling::canvasClickEndsTheSelection() {
    DesignerSlots objects = withText({1000, 500, 1200, 200});
    DesignerHandling handling(objects);
    handling.objectMouseDown(DesignerObject::text(0), {0, 0});
    handling.canvasClick();
    // The name is emptied as well as the handles hidden. With the name gone the arrow key finds no
    // object, returns false and leaves the text at 1000.
    QCOMPARE(handling.SelObj(), QString());
    QVERIFY(!handling.handlesShown());
    QVERIFY(!handling.keyDown(Qt::Key_Right, Qt::NoModifier));
    QCOMPARE(objects.Label[0].text.box.left, 1000.0f);
}

void TestDesignerHandling::resetClearsTheSelection() {
    // A name kept from the side before must not move an object of the side loaded now.
    DesignerSlots objects = withText({1000, 500, 1200, 200});
    DesignerHandling handling(objects);
    handling.objectMouseDown(DesignerObject::text(0), {0, 0});
    // Leaves a resize under way, so reset() has a mode to clear besides the name and the handles.
    handling.handleMouseDown(7, {0, 0});
    handling.reset();
    QCOMPARE(handling.SelObj(), QString());
    QVERIFY(!handling.handlesShown());
    QCOMPARE(handling.ResizeMode(), 0);
    // The text is still in the model, so the key is refused because the name is gone and not for
    // want of an object.
    QVERIFY(!handling.keyDown(Qt::Key_Down, Qt::NoModifier));
    QCOMPARE(objects.Label[0].text.box.top, 500.0f);
}

// Runs with a core application and needs no display, as the tests call the handling directly and
// open no window.
QTEST_GUILESS_MAIN(TestDesignerHandling)
#include "tst_designerhandling.moc"

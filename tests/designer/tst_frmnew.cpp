/*
 * Drives the card designer window as a user would, by menu items, keys and mouse events, and
 * checks the objects on its canvas, the layout file it writes and the shared state. Objects are
 * placed in twips while mouse events carry pixels, at 15 twips to the pixel. Tests open the window
 * through openDesigner() and send mouse events straight to the canvas. Callbacks in
 * designerSeams() stand in for property dialogs, printing and the loading of a side, and BoxScript
 * answers the message boxes. The designer is a single shared window, so cleanup() has to remove it
 * before the next test opens one.
 */
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>

#include "cardform/LayoutNames.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerSeams.h"
#include "designer/frmNew.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "shell/SamplePictures.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"

namespace {

const QString kSaveQuestion = QStringLiteral("현재 디자인을 저장하겠습니까?");

frmNew* openDesigner(const QString& file = QStringLiteral("학생증.cdf"),
                     const QString& direction = QStringLiteral("가로")) {
    // Both values must be in place before load(), which sizes the canvas by the direction and
    // builds DesignFilePath from the file name.
    shared().CardFileName = file;
    shared().layout.CardDirection = direction;
    return frmNew::load();
}

// Saving does not create this folder. Tests that expect a file call this first, and the
// failed-save tests get their error by leaving it out.
void makeCardsFolder() {
    QDir().mkpath(LayoutNames::cardsFolder());
}

// Reads a layout file back as text lines. The files are in code page 949 with CR LF line ends, so
// both are undone here.
QStringList fileLines(const TestEnv& env, const QString& name) {
    const QByteArray bytes = env.readFile(QStringLiteral("Cards/") + name);
    QStringList lines = Cp949::decode(bytes).split(QStringLiteral("\r\n"));
    // A file that ends with a line break yields one empty piece after it: "a", CR LF, "b", CR LF
    // splits into three. Only that last piece is dropped, so an empty line inside the file still
    // counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Builds one mouse event and delivers it before returning, so the caller can check the result on
// the next line. As in Qt, button is the one that caused the event and buttons are those held once
// it has happened: a press lists its own button, a release does not, and a move has no causing
// button.
void mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, pos, button, button);
}
void moveTo(QWidget* w, QPoint pos, Qt::MouseButtons buttons) {
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}
void release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}
// Sends the four events Qt delivers for a double-click: press, release, double-click, release. The
// first press therefore selects the object before the double-click arrives.
void doubleClick(QWidget* w, QPoint pos) {
    press(w, pos);
    release(w, pos);
    mouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    release(w, pos);
}

// A closed designer is deleted by a posted event, which waits for the event loop, and a test body
// does not return to the loop. This carries out the waiting deletions at once, so that a QPointer
// or frmNew::current() shows the result.
void dropDeleted() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestFrmNew : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void loadsSizedByDirection_data();
    void loadsSizedByDirection();
    void oneDesignerAtATime();
    void menus();
    void shortcutsAddObjects();
    void directionMenu();
    void saveAndCloseWritesTheLayout();
    void failedSaveKeepsTheDesigner();
    void closeBoxWritesNothing();
    void sideSwitch();
    void sideSwitchWithAFailedSave();
    void dragThroughMouseEvents();
    void resizeThroughMouseEvents();
    void rightButtonSelectsWithoutMoving();
    void doubleClicks();
    void pressAfterADialogTakesWhatLiesUnderIt();
    void arrowKeys();
    void testPrintItemSavesFirst();
    void cardShowsItsEdge();

  private:
    std::unique_ptr<TestEnv> env_;
};

void TestFrmNew::init() {
    env_ = std::make_unique<TestEnv>();
    QVERIFY(!SamplePictures::install().has_value());
    // Starts with default seams, so a test sets just the callbacks it needs.
    designerSeams() = DesignerSeams{};
}

// The designer goes first, while the environment it works in still exists; deleting a null pointer
// is harmless when the test has closed it already. The seams are emptied because their callbacks
// hold references to local variables of the test that has just ended.
void TestFrmNew::cleanup() {
    delete frmNew::current();
    dropDeleted();
    designerSeams() = DesignerSeams{};
    env_.reset();
}

void TestFrmNew::loadsSizedByDirection_data() {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<QSizeF>("window");
    // The window is 118 twips wider and 808 taller than the canvas in both directions: 4880 + 118
    // = 4998 and 3065 + 808 = 3873. Portrait swaps the canvas sides and adds the same margins.
    QTest::newRow("landscape") << "가로" << QSizeF(4880, 3065) << QSizeF(4998, 3873);
    QTest::newRow("portrait") << "세로" << QSizeF(3065, 4880) << QSizeF(3183, 5688);
    QTest::newRow("unknown keeps the stored size")
        << "" << QSizeF(4815, 3060) << QSizeF(4875, 3105);
}

void TestFrmNew::loadsSizedByDirection() {
    QFETCH(QString, direction);
    QFETCH(QSizeF, canvas);
    QFETCH(QSizeF, window);
    // A stale value, so that the comparison below proves load() has set the path anew.
    shared().DesignFilePath = QStringLiteral("old");
    frmNew* designer = openDesigner(QStringLiteral("학생증.cdf"), direction);
    const DesignerSlots& objects = designer->designerSlots();
    QCOMPARE(QSizeF(objects.canvas.width, objects.canvas.height), canvas);
    QCOMPARE(designer->windowTwips(), window);
    // The widget has the canvas size in whole pixels: 4880 / 15 = 325.3 gives 325, and 3065 / 15 =
    // 204.3 gives 204.
    QCOMPARE(designer->SSpCardBackGrd->size(),
             QSize(qRound(canvas.width() / 15), qRound(canvas.height() / 15)));
    QCOMPARE(shared().DesignFilePath, Paths::programFolder() + QStringLiteral("/Cards/학생증.cdf"));
    QCOMPARE(designer->pos(), QPoint(66, 66));
    QVERIFY(designer->selectedObject().isEmpty());
    QVERIFY(!designer->handling().handlesShown());
}

// The white card on the white window shows where it ends, on all four sides.
void TestFrmNew::cardShowsItsEdge() {
    frmNew* designer = openDesigner();
    const QImage card = designer->SSpCardBackGrd->grab().toImage();
    const int w = card.width();
    const int h = card.height();
    // The middle of each side and two opposite corners must be darker than the white card.
    for (const QPoint at : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2),
                            QPoint(w - 1, h / 2), QPoint(0, 0), QPoint(w - 1, h - 1)})
        QVERIFY2(QColor(card.pixel(at)).lightness() < 200,
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    QCOMPARE(QColor(card.pixel(w / 2, h / 2)), QColor(Qt::white));
    // One pixel in from the left edge is white again, so the edge is a single pixel wide there.
    QCOMPARE(QColor(card.pixel(1, h / 2)), QColor(Qt::white));
}

void TestFrmNew::oneDesignerAtATime() {
    frmNew* first = openDesigner();
    // A second load() hands back the open designer instead of building another.
    QCOMPARE(frmNew::load(), first);
    QCOMPARE(frmNew::current(), first);
    QPointer<frmNew> guard(first);
    first->close();
    dropDeleted();
    QVERIFY(guard.isNull());
    QCOMPARE(frmNew::current(), nullptr);
    frmNew* second = openDesigner();
    QVERIFY(second != nullptr);
    // The new designer counts its labels from zero and takes nothing over from the closed one.
    QCOMPARE(second->editing().LabelCount, qint16(0));
}

void TestFrmNew::menus() {
    frmNew* d = openDesigner();
    QStringList titles;
    for (QAction* a : d->menuBar->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"화일", "필드", "삭제", "사이즈"}));
    // An empty key sequence in a row checks that the item has no shortcut.
    const QList<std::tuple<QAction*, QString, QKeySequence>> items{
        {d->mnuBackSide, "뒷면 디자인", {}},
        {d->mnuSave, "저장후 종료", {}},
        {d->mnuImage, "사진", Qt::Key_F1},
        {d->mnuPic, "그림", Qt::Key_F2},
        {d->mnuStaticText, "고정글자", Qt::Key_F3},
        {d->mnuVariableText, "가변글자", Qt::Key_F4},
        {d->mnuBarCode, "바코드", Qt::Key_F5},
        {d->mnuDelField, "필드삭제", Qt::Key_Delete},
        {d->mnuLand, "가로", {}},
        {d->mnuF, "세로", {}}};
    for (const auto& [action, caption, shortcut] : items) {
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }
    QVERIFY(!d->mnutest->isVisible());
    QCOMPARE(d->mnutest->text(), QStringLiteral("저장후 테스트인쇄"));
    d->setBackSideItemVisible(false);
    QVERIFY(!d->mnuBackSide->isVisible());
}

void TestFrmNew::shortcutsAddObjects() {
    BoxScript boxes;
    frmNew* d = openDesigner();
    d->show();
    d->activateWindow();
    // Qt fires a window's shortcuts only while that window is active, so the keys must wait for
    // this.
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTest::keyClick(d, Qt::Key_F3);
    QTest::keyClick(d, Qt::Key_F4);
    QTest::keyClick(d, Qt::Key_F2);
    QTest::keyClick(d, Qt::Key_F1);
    QTest::keyClick(d, Qt::Key_F5);
    const DesignerSlots& objects = d->designerSlots();
    QCOMPARE(objects.Label[0].text.caption, QStringLiteral("고정문자 1"));
    // Fixed and variable texts share one array and one running number: the variable text is the
    // first of its kind, yet it takes slot 1 and the number 2.
    QCOMPARE(objects.Label[1].text.caption, QStringLiteral("가변문자 2"));
    QVERIFY(objects.ImgDT[0].visible);
    QVERIFY(objects.Photo.visible);
    QVERIFY(objects.Barcod1.visible);
    // Adding an object selects it, so after five additions the barcode is the one Delete removes.
    QCOMPARE(d->selectedObject(), QStringLiteral("BARCOD1"));
    QTest::keyClick(d, Qt::Key_Delete);
    QVERIFY(!objects.Barcod1.visible);
    // Escape closes a QDialog by default; the designer must stay open, or a stray key would lose
    // the unsaved design.
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(d->isVisible());
    QVERIFY(boxes.shown().isEmpty());
}

void TestFrmNew::directionMenu() {
    frmNew* d = openDesigner(QStringLiteral("학생증.cdf"), QStringLiteral("가로"));
    d->mnuStaticText->trigger();
    // 4000 lies on the landscape card, which is 4880 wide, but past the right edge of the portrait
    // one at 3065. A change of direction resizes the card and leaves the objects where they are.
    d->designerSlots().Label[0].text.box.left = 4000;
    d->mnuF->trigger();
    QCOMPARE(shared().layout.CardDirection, QStringLiteral("세로"));
    QCOMPARE(d->designerSlots().canvas.width, 3065.0f);
    QCOMPARE(d->windowTwips(), QSizeF(3183, 5688));
    QCOMPARE(d->designerSlots().Label[0].text.box.left, 4000.0f);  // now off the card
    d->mnuLand->trigger();
    QCOMPARE(shared().layout.CardDirection, QStringLiteral("가로"));
    QCOMPARE(d->designerSlots().canvas.height, 3065.0f);
    QCOMPARE(d->pos(), QPoint(66, 66));
}

void TestFrmNew::saveAndCloseWritesTheLayout() {
    makeCardsFolder();
    BoxScript boxes;
    frmNew* d = openDesigner();
    SharedState& s = shared();
    s.layout.CardSides = QStringLiteral("2");
    s.layout.MsEncode = QStringLiteral("Y");
    s.layout.MsField = QStringLiteral("학번");
    s.layout.BarField = QStringLiteral("학번");
    d->mnuStaticText->trigger();
    d->mnuVariableText->trigger();
    d->mnuPic->trigger();
    d->mnuImage->trigger();
    d->mnuBarCode->trigger();
    // A fraction, to show that positions reach the file unrounded, as 850.5 in the line of LABEL2.
    d->designerSlots().Label[1].text.box.left = 850.5f;
    d->designerSlots().ImgDT[0].picture.box.top = 300;
    QPointer<frmNew> guard(d);
    d->mnuSave->trigger();
    QVERIFY(boxes.shown().isEmpty());
    // d may still be read here, since the deletion of the closed window is pending until
    // dropDeleted().
    QCOMPARE(d->result(), int(QDialog::Accepted));
    dropDeleted();
    QVERIFY(guard.isNull());

    const QString picture = Paths::inProgramFolder(QStringLiteral("staticpic.jpg"));
    // The head line holds sides, direction, encoding flag and encoding field, each closed by a #.
    // The objects follow by kind and not in the order they were added: the picture came third but
    // stands before the texts, and the photo comes last. A variable text has one more field than a
    // fixed one, the word Empty after its name, which moves its other values one place along.
    QCOMPARE(fileLines(*env_, "학생증.cdf"),
             (QStringList{
                 "2#가로#Y#학번#",
                 "BACKGROUND#BACKGROUND#",
                 "IMAGE#IMAGE1#100#300#1000#1100#" + picture,
                 "STATIC#LABEL1#0#0#0#1200#200#굴림체#10#0#-2147483640#-2147483643#고정문자 1",
                 "VARIABLE#LABEL2#Empty#0#850.5#0#1200#200#굴림체#10#0#-2147483640#-2147483643#"
                 "가변문자 2",
                 "BARCODE#3#0#0#2700#435#0#학번###16777215#1234567890###0",
                 "PHOTO#PHOTO#0#0#1000#1100",
             }));
}

void TestFrmNew::failedSaveKeepsTheDesigner() {
    // No Cards folder: the file cannot be written.
    BoxScript boxes;
    frmNew* d = openDesigner();
    d->show();
    d->mnuStaticText->trigger();
    QPointer<frmNew> guard(d);
    d->mnuSave->trigger();
    // Had the save closed the window, its deletion would happen here and the guard would be null.
    dropDeleted();
    QVERIFY(!guard.isNull());
    QVERIFY(d->isVisible());
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().first().icon, MsgIcon::Critical);
    // The message begins with the error number, so the check does not depend on its wording.
    QVERIFY(boxes.texts().first().startsWith(QString::number(AppError::PathNotFound)));
    QCOMPARE(d->designerSlots().Label[0].text.caption, QStringLiteral("고정문자 1"));
}

void TestFrmNew::closeBoxWritesNothing() {
    makeCardsFolder();
    BoxScript boxes;
    frmNew* d = openDesigner();
    d->mnuStaticText->trigger();
    QString captionWhileOpen;
    // Queued before showModal(), which returns only once the window is closed. The callback runs
    // inside the modal loop, notes the caption and closes the window; without it the test would
    // wait forever.
    QTimer::singleShot(0, d, [&] {
        captionWhileOpen = frmNew::current()->windowTitle();
        frmNew::current()->close();
    });
    d->showModal(QStringLiteral("새 카드 디자인"));
    QCOMPARE(captionWhileOpen, QStringLiteral("새 카드 디자인"));
    dropDeleted();
    QCOMPARE(frmNew::current(), nullptr);
    // The design had a text on it, yet closing the window neither saves it nor asks about it.
    QVERIFY(!env_->exists(QStringLiteral("Cards/학생증.cdf")));
    QVERIFY(boxes.shown().isEmpty());
}

void TestFrmNew::sideSwitch() {
    makeCardsFolder();
    QStringList loadedPaths;
    designerSeams().designLoad = [&](DesignerHost& host) {
        loadedPaths << shared().DesignFilePath;
        // The selection must be gone before the other side loads, because it names an object of
        // the side being left.
        QVERIFY(host.selectedObject().isEmpty());
    };
    BoxScript boxes;
    // The answers are used in order: Yes for the switch to the back, No for the way home.
    boxes.answer(MsgAnswer::Yes).answer(MsgAnswer::No);
    frmNew* d = openDesigner(QStringLiteral("학생증.cdf"), QStringLiteral("세로"));
    shared().layout.CardSides = QStringLiteral("2");
    d->mnuStaticText->trigger();
    // Pixel 5, 5 is 75, 75 twips, inside the new text at 0, 0. The selection is there so that the
    // switch has something to clear.
    press(d->SSpCardBackGrd, {5, 5});
    release(d->SSpCardBackGrd, {5, 5});
    QCOMPARE(d->selectedObject(), QStringLiteral("LABEL1"));

    d->mnuBackSide->trigger();
    QCOMPARE(boxes.shown().first().text, kSaveQuestion);
    QCOMPARE(boxes.shown().first().icon, MsgIcon::None);
    QCOMPARE(boxes.shown().first().buttons, MsgButtons::YesNo);
    QCOMPARE(fileLines(*env_, "학생증.cdf").size(), 3);  // head, background, the text
    QCOMPARE(d->windowTitle(), QStringLiteral("카드 디자인 - 뒷면"));
    // The menu item names the side it leads to, so it is always the opposite of the one in the
    // window title.
    QCOMPARE(d->mnuBackSide->text(), QStringLiteral("앞면 디자인"));
    // The back's file is the front's name with 뒤 put before the extension.
    QCOMPARE(shared().CardFileName, QStringLiteral("학생증뒤.cdf"));
    const QString backPath = Paths::programFolder() + QStringLiteral("/Cards/학생증뒤.cdf");
    QCOMPARE(shared().DesignFilePath, backPath);
    // One path only: opening the designer loaded nothing through the seam, the switch did.
    QCOMPARE(loadedPaths, QStringList{backPath});
    // An empty side in the direction of the side left, nothing selected, counters at zero.
    QVERIFY(!d->designerSlots().Label[0].visible);
    QCOMPARE(d->designerSlots().canvas.width, 3065.0f);
    QVERIFY(d->selectedObject().isEmpty());
    // With nothing selected an arrow key is not taken.
    QVERIFY(!d->handling().keyDown(Qt::Key_Right, Qt::NoModifier));

    d->mnuStaticText->trigger();
    // The number is 1 again, so the front's text did not count towards the back.
    QCOMPARE(d->designerSlots().Label[0].text.caption, QStringLiteral("고정문자 1"));
    d->mnuBackSide->trigger();  // answered No
    // No discards the back's text and the switch still goes ahead.
    QVERIFY(!env_->exists(QStringLiteral("Cards/학생증뒤.cdf")));
    QCOMPARE(d->windowTitle(), QStringLiteral("카드 디자인 - 앞면"));
    QCOMPARE(d->mnuBackSide->text(), QStringLiteral("뒷면 디자인"));
    QCOMPARE(shared().CardFileName, QStringLiteral("학생증.cdf"));
    QCOMPARE(loadedPaths.last(), Paths::programFolder() + QStringLiteral("/Cards/학생증.cdf"));
    QCOMPARE(frmNew::current(), d);
}

void TestFrmNew::sideSwitchWithAFailedSave() {
    // There is no Cards folder, so the save asked for by Yes must fail.
    BoxScript boxes;
    boxes.answer(MsgAnswer::Yes);
    frmNew* d = openDesigner();
    d->mnuStaticText->trigger();
    d->mnuBackSide->trigger();
    // The question first, then the error. After the error the switch is given up: file name, menu
    // item and objects remain those of the front, and nothing of the design is lost.
    QCOMPARE(boxes.shown().size(), 2);
    QCOMPARE(boxes.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(shared().CardFileName, QStringLiteral("학생증.cdf"));
    QCOMPARE(d->mnuBackSide->text(), QStringLiteral("뒷면 디자인"));
    QVERIFY(d->designerSlots().Label[0].visible);
}

void TestFrmNew::dragThroughMouseEvents() {
    frmNew* d = openDesigner();
    d->show();
    DesignerCanvas* canvas = d->SSpCardBackGrd;
    d->mnuStaticText->trigger();
    CardText& text = d->designerSlots().Label[0].text;
    text.box.left = 1500;
    text.box.top = 900;
    d->objectsChanged();
    // Pixel (110, 65) is 150, 75 twips into the text.
    press(canvas, {110, 65});
    QCOMPARE(d->selectedObject(), QStringLiteral("LABEL1"));
    // The press point is kept relative to the object: 110 x 15 - 1500 = 150 and 65 x 15 - 900 =
    // 75.
    QCOMPARE(d->handling().pressPoint(), QPointF(150, 75));
    QVERIFY(d->handling().handlesShown());
    QCOMPARE(canvas->cursor().shape(), Qt::SizeAllCursor);
    moveTo(canvas, {130, 75}, Qt::LeftButton);
    // The object follows so that the mouse stays on the same spot of it: 130 x 15 - 150 = 1800 and
    // 75 x 15 - 75 = 1050.
    QCOMPARE(text.box.left, 1800.0f);
    QCOMPARE(text.box.top, 1050.0f);
    // Off the card to the left and top: no limits.
    moveTo(canvas, {0, 0}, Qt::LeftButton);
    QCOMPARE(text.box.left, -150.0f);
    QCOMPARE(text.box.top, -75.0f);
    // Handle 7 sits at the lower right corner and moves along with the text: -150 + 1200 = 1050
    // and -75 + 200 = 125.
    QCOMPARE(d->handling().handle(7), QPointF(1050, 125));
    release(canvas, {0, 0});
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    // Without a button the mouse only passes over it.
    moveTo(canvas, {3, 3}, Qt::NoButton);
    QCOMPARE(text.box.left, -150.0f);

    // A click on the empty canvas ends the selection.
    press(canvas, {200, 150});
    release(canvas, {200, 150});
    QVERIFY(d->selectedObject().isEmpty());
    QVERIFY(!d->handling().handlesShown());
}

void TestFrmNew::resizeThroughMouseEvents() {
    frmNew* d = openDesigner();
    d->show();
    DesignerCanvas* canvas = d->SSpCardBackGrd;
    d->mnuStaticText->trigger();
    CardText& text = d->designerSlots().Label[0].text;
    text.box = {1800, 1050, 1200, 200};
    // The handles can be grabbed only once the text is selected, so it is clicked first, at 1875,
    // 1125 twips.
    press(canvas, {125, 75});
    release(canvas, {125, 75});
    // Handle 7 lies at 3000, 1250 twips: pixels 200 to 205, 83.3 to 88.3.
    moveTo(canvas, {202, 85}, Qt::NoButton);
    QCOMPARE(canvas->cursor().shape(), Qt::SizeFDiagCursor);
    press(canvas, {202, 85});
    // The mode is the number of the handle plus one, which leaves 0 for no resizing.
    QCOMPARE(d->handling().ResizeMode(), 8);
    moveTo(canvas, {212, 95}, Qt::LeftButton);
    // The mouse went 10 pixels right and down, which is 150 twips: 1200 + 150 = 1350 and 200 + 150
    // = 350.
    QCOMPARE(text.box.width, 1350.0f);
    QCOMPARE(text.box.height, 350.0f);
    // The handle keeps the mouse while the button is held, wherever it goes.
    moveTo(canvas, {150, 95}, Qt::LeftButton);
    // Measured from the press at 202 and not from the last move: 52 pixels back is 780 twips, and
    // 1200 - 780 = 420.
    QCOMPARE(text.box.width, 420.0f);
    release(canvas, {150, 95});
    QCOMPARE(d->handling().ResizeMode(), 0);
    QCOMPARE(text.box.left, 1800.0f);
    QCOMPARE(text.box.top, 1050.0f);
}

void TestFrmNew::rightButtonSelectsWithoutMoving() {
    frmNew* d = openDesigner();
    d->show();
    DesignerCanvas* canvas = d->SSpCardBackGrd;
    d->mnuPic->trigger();
    const TwipsBox before = d->designerSlots().ImgDT[0].picture.box;  // 100, 100, 1000 x 1100
    // Pixel 20, 20 is 300, 300 twips, inside the picture.
    press(canvas, {20, 20}, Qt::RightButton);
    QCOMPARE(d->selectedObject(), QStringLiteral("IMAGE1"));
    QVERIFY(d->handling().handlesShown());
    moveTo(canvas, {40, 40}, Qt::RightButton);
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    // Even with the left button held as well, a drag cannot start, because the press that selected
    // the picture was the right button's.
    moveTo(canvas, {40, 40}, Qt::LeftButton | Qt::RightButton);
    release(canvas, {40, 40}, Qt::RightButton);
    QCOMPARE(d->designerSlots().ImgDT[0].picture.box.left, before.left);
    QCOMPARE(d->designerSlots().ImgDT[0].picture.box.top, before.top);
}

void TestFrmNew::doubleClicks() {
    QStringList opened;
    QStringList selectedThen;
    bool handlesThen = true;
    designerSeams().openPropertyDialog = [&](DesignerHost& host, const QString& name) {
        opened << name;
        selectedThen << host.selectedObject();
        // The handles must be hidden by the time the dialog opens, though the object stays
        // selected.
        handlesThen = static_cast<frmNew&>(host).handling().handlesShown();
    };
    frmNew* d = openDesigner();
    d->show();
    DesignerCanvas* canvas = d->SSpCardBackGrd;
    d->mnuImage->trigger();  // the photo at 0, 0, 1000 x 1100
    d->mnuStaticText->trigger();
    d->designerSlots().Label[0].text.box.left = 2000;
    // The three spots hit the text, which begins at pixel 133, then the photo, which is about 66
    // by 73 pixels, and then the bare card. The background has no selection, hence the empty third
    // name below.
    doubleClick(canvas, {140, 5});
    doubleClick(canvas, {30, 30});
    doubleClick(canvas, {250, 150});
    QCOMPARE(opened, (QStringList{"LABEL1", "Photo", "BackGround"}));
    QCOMPARE(selectedThen, (QStringList{"LABEL1", "Photo", ""}));
    QVERIFY(!handlesThen);

    // The right button double-clicks nothing: its second press selects like the first.
    for (const QPoint at : {QPoint(140, 5), QPoint(250, 150)}) {
        press(canvas, at, Qt::RightButton);
        release(canvas, at, Qt::RightButton);
        mouse(canvas, QEvent::MouseButtonDblClick, at, Qt::RightButton, Qt::RightButton);
        release(canvas, at, Qt::RightButton);
    }
    QCOMPARE(opened.size(), 3);
    // The last right press was on the bare card, so a right press there keeps the selection,
    // unlike a left one.
    QCOMPARE(d->selectedObject(), QStringLiteral("LABEL1"));
    QVERIFY(d->handling().handlesShown());
}

// A double-click's last release can go to the dialog it opened; the next press still starts
// afresh on what lies under the mouse then.
void TestFrmNew::pressAfterADialogTakesWhatLiesUnderIt() {
    frmNew* d = openDesigner();
    d->show();
    DesignerCanvas* canvas = d->SSpCardBackGrd;
    d->mnuStaticText->trigger();  // 0, 0, 1200 x 200
    designerSeams().openPropertyDialog = [](DesignerHost& host, const QString&) {
        // Stands for a dialog in which the user moves the text, from pixel 0 to pixel 200.
        host.designerSlots().Label[0].text.box.left = 3000;
    };
    press(canvas, {10, 5});
    release(canvas, {10, 5});
    mouse(canvas, QEvent::MouseButtonDblClick, {10, 5}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(d->designerSlots().Label[0].text.box.left, 3000.0f);
    // No release and no move reached the canvas: the text has left the spot pressed next.
    press(canvas, {10, 5});
    release(canvas, {10, 5});
    // The press looks afresh for an object under the mouse and finds the bare card. Had the old
    // grab survived, the text would still be selected and might be dragged from its new place.
    QVERIFY(d->selectedObject().isEmpty());
    QVERIFY(!d->handling().handlesShown());
    QCOMPARE(d->designerSlots().Label[0].text.box.left, 3000.0f);
}

void TestFrmNew::arrowKeys() {
    frmNew* d = openDesigner();
    d->mnuBarCode->trigger();
    TwipsBox& box = d->designerSlots().Barcod1.barcode.box;
    QTest::keyClick(d, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(d, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(d, Qt::Key_Down);
    // The barcode starts at 0, 0, so the three keys together bring it 50 to the right and 10 up.
    QCOMPARE(QPointF(box.left, box.top), QPointF(50, -10));
    QTest::keyClick(d, Qt::Key_Right, Qt::ShiftModifier);
    // Neither Shift nor Ctrl and Alt together moves the object: the position stays as it was.
    QTest::keyClick(d, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(QPointF(box.left, box.top), QPointF(50, -10));
    // Handle 0 lies 105 twips outside the upper left corner: 50 - 105 = -55 and -10 - 105 = -115.
    // It follows the keys as it follows the mouse.
    QCOMPARE(d->handling().handle(0), QPointF(-55, -115));
}

void TestFrmNew::testPrintItemSavesFirst() {
    makeCardsFolder();
    QStringList printed;
    designerSeams().cardPrint = [&](DesignerHost&) {
        // Reads the file at the moment of printing, so it can contain the new text only if the
        // save came first.
        printed << QString::fromUtf8(env_->readFile(QStringLiteral("Cards/학생증.cdf")));
    };
    BoxScript boxes;
    frmNew* d = openDesigner();
    d->show();
    d->mnuStaticText->trigger();
    // The menu item is hidden, so its handler is called directly.
    d->mnutest_Click();
    QCOMPARE(printed.size(), 1);
    QVERIFY(printed.first().contains(QStringLiteral("LABEL1")));
    QVERIFY(d->isVisible());
}

QTEST_MAIN(TestFrmNew)
#include "tst_frmnew.moc"

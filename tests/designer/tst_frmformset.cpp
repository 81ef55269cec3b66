/*
 * Tests the dialog that takes a new card form's name, sides, directions and stripe field before
 * the designer opens on it. The usual path fills the dialog's widgets, clicks OK through clickOk,
 * which copies what the open designer shows, and then compares that copy, the message boxes and
 * the values left in shared(). That shared state exists apart from the dialog, so init prepares a
 * new environment and the data names before a test, and cleanup deletes a leftover designer before
 * the environment goes.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "cardform/CardFormWriter.h"
#include "cardform/LayoutNames.h"
#include "designer/FrmFormSet.h"
#include "designer/frmNew.h"
#include "shell/AppWiring.h"
#include "shell/MenuCatalog.h"
#include "store/SharedState.h"
#include "support/DesignerMessages.h"
#include "support/DesignerWatch.h"
#include "support/TestEnv.h"

namespace {

// Box texts are compared as whole strings, so a change in the dialog's wording, down to a blank or
// a full stop, must be made here too.
const QString kTaken = QStringLiteral("이미 카드폼이 있습니다. 다른폼명을 선택하고 작업하십시요.");
const QString kEmpty = QStringLiteral("카드폼명을 입력하세요");
const QString kBadCharacters = QStringLiteral(
    "카드폼명에는 / \\ : * ? \" < > | # 문자와 제어문자를 쓸 수 없고, \".\" 이나 \"..\" 은 "
    "카드폼명이 될 수 없습니다.");
const QString kBackEnding = QStringLiteral(
    "카드폼명은 \"뒤\"로 끝날 수 없습니다. 뒷면 디자인 파일의 이름과 구별되지 않습니다.");
const QString kTooLong = QStringLiteral("카드폼명이 너무 깁니다.");

// What the designer showed while it was open.
struct Opened {
    bool opened = false;
    QString caption;
    bool modal = false;
    bool backSideItem = false;
    float canvasWidth = 0;
    QString designFilePath;
};

// Clicks OK and closes the designer that it opens, noting what it showed.
Opened clickOk(FrmFormSet& dialog) {
    Opened seen;
    // OK opens the designer modally, so the click does not return before the designer closes; the
    // look at it has to happen in the second callback.
    whileDesignerShown([&] { QTest::mouseClick(dialog.SSComOk, Qt::LeftButton); },
                       [&](frmNew& designer) {
                           // Copied while the designer is open, since it is closed once
                           // whileDesignerShown returns. The values follow the member order of
                           // Opened, so a new member goes in the same position in both places.
                           seen = {true,
                                   designer.windowTitle(),
                                   designer.isModal(),
                                   designer.mnuBackSide->isVisible(),
                                   designer.designerSlots().canvas.width,
                                   shared().DesignFilePath};
                       });
    return seen;
}

// Buttons fill their layout cell; their box lies at the left.
void clickIndicator(QWidget* button) {
    // An x of 8 hits the box or circle itself; the default click position, the middle of the
    // widget, could land beside the indicator and its caption.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The names count from 1, so slot 0 is left alone. The field list counts from 0: its item 1 shows
// DataName[2] and its item 9 shows DataName[10], which is DATA10.
void setDataNames() {
    shared().DataName[1] = QStringLiteral("학번");
    shared().DataName[2] = QStringLiteral("이름");
    for (int k = 3; k <= 10; ++k)
        shared().DataName[k] = QStringLiteral("DATA%1").arg(k);
}

}  // namespace

class TestFrmFormSet : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void nameChecks_data();
    void nameChecks();
    void headerVariables_data();
    void headerVariables();
    void stripeFieldThatCannotBeStored_data();
    void stripeFieldThatCannotBeStored();
    void loadClearsAndFills();
    void enablingRules();
    void enterAndLeavingTheNameBox();
    void cancelOpensNothing();
    void cardsFolderThatCannotBeMade();
    void menuItem();

  private:
    std::unique_ptr<TestEnv> env_;
};

void TestFrmFormSet::init() {
    env_ = std::make_unique<TestEnv>();
    setDataNames();
}

void TestFrmFormSet::cleanup() {
    // With no designer open current() is null, and deleting null does nothing.
    delete frmNew::current();
    env_.reset();
}

// A row fills either message, for a refusal, or fileName, for a name that is accepted. nameChecks
// branches on fileName, so a row must not fill both.
void TestFrmFormSet::nameChecks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fileName");  // empty: the designer does not open

    QTest::newRow("trimmed") << "  학생증  " << QStringList{} << ""
                             << "학생증.cdf";
    QTest::newRow("taken") << "학생증" << QStringList{"학생증.cdf"} << kTaken << "";
    // The file differs in the case of both name and ending, yet the name counts as taken, also
    // where the file system tells the cases apart.
    QTest::newRow("taken in another case") << "Card" << QStringList{"cARD.CDF"} << kTaken << "";
    QTest::newRow("taken, typed with blanks")
        << " Card " << QStringList{"Card.cdf"} << kTaken << "";
    QTest::newRow("only its back exists") << "학생증" << QStringList{"학생증뒤.cdf"} << ""
                                          << "학생증.cdf";
    QTest::newRow(".cdf typed") << "x.cdf" << QStringList{} << ""
                                << "x.cdf.cdf";
    QTest::newRow("empty") << "" << QStringList{} << kEmpty << "";
    QTest::newRow("blanks only") << "   " << QStringList{} << kEmpty << "";
    // Makes ten rows, such as a/b and a#b. The row title needs a plain char, and toLatin1 can give
    // it because all ten are ASCII.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|#"))
        QTest::addRow("refused %c", c.toLatin1())
            << QStringLiteral("a%1b").arg(c) << QStringList{} << kBadCharacters << "";
    QTest::newRow("a tab") << "a\tb" << QStringList{} << kBadCharacters << "";
    QTest::newRow("a line break") << "a\nb" << QStringList{} << kBadCharacters << "";
    QTest::newRow("dot") << "." << QStringList{} << kBadCharacters << "";
    // Trimmed before it is compared with the two dots, so the blanks do not get it through; a..b
    // below passes because the dots are just a part of it.
    QTest::newRow("dot dot") << " .. " << QStringList{} << kBadCharacters << "";
    QTest::newRow("dots inside") << "a..b" << QStringList{} << ""
                                 << "a..b.cdf";
    QTest::newRow("뒤 at the end") << "학생증뒤" << QStringList{} << kBackEnding << "";
    QTest::newRow("뒤 elsewhere") << "뒤표지" << QStringList{} << ""
                                  << "뒤표지.cdf";
    // In UTF-8 a syllable takes 3 bytes, so 82 of them with .cdf make 250 bytes and 83 make 253.
    // With the 3-byte 뒤 of the back file the totals are 253 and 256, and common file systems allow
    // 255 bytes in a name.
    QTest::newRow("too long for a file name")
        << QString(83, u'가') << QStringList{} << kTooLong << "";
    QTest::newRow("just short enough")
        << QString(82, u'가') << QStringList{} << "" << QString(82, u'가') + ".cdf";
}

void TestFrmFormSet::nameChecks() {
    QFETCH(QString, typed);
    QFETCH(QStringList, existing);
    QFETCH(QString, message);
    QFETCH(QString, fileName);
    for (const QString& file : existing)
        env_->writeFile(QStringLiteral("Cards/") + file, "1#가로#N##\r\n");
    BoxScript boxes;
    FrmFormSet dialog;
    dialog.TxtFormName->setText(typed);
    const Opened seen = clickOk(dialog);
    QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    for (const ShownBox& box : boxes.shown())
        QCOMPARE(box.icon, MsgIcon::Critical);
    QCOMPARE(seen.opened, !fileName.isEmpty());
    if (fileName.isEmpty()) {
        QVERIFY(shared().CardFileName.isEmpty());
        // A taken name is cleared from the box; after the other refusals the text stays as typed,
        // outer blanks included, so it can be corrected.
        QCOMPARE(dialog.TxtFormName->text(), message == kTaken ? QString() : typed);
        return;
    }
    QCOMPARE(shared().CardFileName, fileName);
    QCOMPARE(seen.designFilePath, LayoutNames::cardsFolder() + u'/' + fileName);
    QCOMPARE(seen.caption, QStringLiteral("새 카드 디자인"));
    QVERIFY(seen.modal);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Nothing is written until the designer saves.
    QCOMPARE(QDir(LayoutNames::cardsFolder()).entryList(QDir::Files).size(), existing.size());
}

// An empty back direction goes with a one-sided card, and an empty field with no stripe. The
// canvas width follows the front direction alone: 4880 for 가로 and 3065 for 세로.
void TestFrmFormSet::headerVariables_data() {
    QTest::addColumn<bool>("two");
    QTest::addColumn<bool>("frontPortrait");
    QTest::addColumn<bool>("backPortrait");
    QTest::addColumn<bool>("encode");
    QTest::addColumn<QString>("field");       // typed into the stripe field box; empty: as shown
    QTest::addColumn<QStringList>("header");  // sides, direction, back direction, encode, field
    QTest::addColumn<float>("canvasWidth");

    QTest::newRow("one side") << false << false << false << false << ""
                              << QStringList{"1", "가로", "", "N", ""} << 4880.0f;
    QTest::newRow("one side ignores the back frame")
        << false << true << true << false << "" << QStringList{"1", "세로", "", "N", ""} << 3065.0f;
    QTest::newRow("two sides, front portrait, back landscape")
        << true << true << false << false << "" << QStringList{"2", "세로", "가로", "N", ""}
        << 3065.0f;
    QTest::newRow("two sides, back portrait")
        << true << false << true << false << "" << QStringList{"2", "가로", "세로", "N", ""}
        << 4880.0f;
    // The empty field column leaves the box alone, so it still shows the first data name, 학번.
    QTest::newRow("stripe from the field shown")
        << false << false << false << true << "" << QStringList{"1", "가로", "", "Y", "학번"}
        << 4880.0f;
    QTest::newRow("stripe from a typed field")
        << true << false << false << true << "카드번호"
        << QStringList{"2", "가로", "가로", "Y", "카드번호"} << 4880.0f;
    QTest::newRow("no stripe whatever the field shows")
        << false << false << false << false << "이름" << QStringList{"1", "가로", "", "N", ""}
        << 4880.0f;
}

void TestFrmFormSet::headerVariables() {
    QFETCH(bool, two);
    QFETCH(bool, frontPortrait);
    QFETCH(bool, backPortrait);
    QFETCH(bool, encode);
    QFETCH(QString, field);
    QFETCH(QStringList, header);
    QFETCH(float, canvasWidth);
    FrmFormSet dialog;
    dialog.TxtFormName->setText(QStringLiteral("학생증"));
    (two ? dialog.OptDouble : dialog.OptSingle)->setChecked(true);
    (frontPortrait ? dialog.OptFportrait : dialog.OptFLandscape)->setChecked(true);
    (backPortrait ? dialog.OptBportrait : dialog.OptBlandscape)->setChecked(true);
    dialog.SSChkEncode->setChecked(encode);
    // setEditText with an empty text would wipe the preselected name, so such rows skip it.
    if (!field.isEmpty())
        dialog.CmbMsUseField->setEditText(field);
    const Opened seen = clickOk(dialog);
    QVERIFY(seen.opened);
    const SharedState& s = shared();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{s.layout.CardSides, s.layout.CardDirection, s.BackDirection,
                          s.layout.MsEncode, s.layout.MsField}),
             header);
    QCOMPARE(seen.backSideItem, two);
    QCOMPARE(seen.canvasWidth, canvasWidth);
}

// The head line separates its values with # and ends with a line break, as in 1#가로#N##, so either
// character inside a field would break it up.
void TestFrmFormSet::stripeFieldThatCannotBeStored_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("#") << "카드#번호";
    QTest::newRow("line break") << "카드\n번호";
}

// The head line would refuse it at every save; the dialog refuses it at once.
void TestFrmFormSet::stripeFieldThatCannotBeStored() {
    QFETCH(QString, field);
    BoxScript boxes;
    FrmFormSet dialog;
    dialog.TxtFormName->setText(QStringLiteral("학생증"));
    dialog.SSChkEncode->setChecked(true);
    dialog.CmbMsUseField->setEditText(field);
    // The refusal comes before the name and the field are stored, so both are still empty in
    // shared().
    QVERIFY(!clickOk(dialog).opened);
    QCOMPARE(boxes.texts(), QStringList{DesignerMessages::TextRefused});
    QCOMPARE(boxes.shown().first().icon, MsgIcon::Critical);
    QVERIFY(shared().CardFileName.isEmpty());
    QVERIFY(shared().layout.MsField.isEmpty());
    // Without the stripe the field is not used, and nothing is refused.
    dialog.SSChkEncode->setChecked(false);
    // The same dialog is still usable after the refusal and has kept the name typed earlier.
    QVERIFY(clickOk(dialog).opened);
    QCOMPARE(shared().layout.MsField, QString());
}

void TestFrmFormSet::loadClearsAndFills() {
    SharedState& s = shared();
    // Puts a stale value in all six variables, as an earlier card could leave them, so the checks
    // below prove that the constructor cleared them and did not just find them empty.
    s.CardFileName = s.layout.CardSides = s.layout.CardDirection = s.BackDirection =
        s.layout.MsEncode = s.layout.MsField = QStringLiteral("old");
    FrmFormSet dialog;
    for (const QString* value : {&s.CardFileName, &s.layout.CardSides, &s.layout.CardDirection,
                                 &s.BackDirection, &s.layout.MsEncode, &s.layout.MsField})
        QVERIFY(value->isEmpty());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("새 카드디자인"));
    QCOMPARE(dialog.CmbMsUseField->count(), 10);
    QCOMPARE(dialog.CmbMsUseField->itemText(1), QStringLiteral("이름"));
    QCOMPARE(dialog.CmbMsUseField->itemText(9), QStringLiteral("DATA10"));
    QCOMPARE(dialog.CmbMsUseField->currentText(), QStringLiteral("학번"));
    QVERIFY(dialog.OptSingle->isChecked());
    QVERIFY(dialog.OptFLandscape->isChecked() && dialog.OptBlandscape->isChecked());
    QVERIFY(!dialog.SSChkEncode->isChecked());
    QCOMPARE(dialog.size(), QSize(344, 401));
}

// The side choice governs the back frame, and the stripe check box governs the field list. Both
// are switched on and off again, so a rule that works one way alone fails.
void TestFrmFormSet::enablingRules() {
    FrmFormSet dialog;
    dialog.show();
    QCOMPARE(dialog.focusWidget(), dialog.TxtFormName);
    QVERIFY(!dialog.FramBack->isEnabled());
    QVERIFY(!dialog.CmbMsUseField->isEnabled());
    clickIndicator(dialog.OptDouble);
    // isEnabled of a child counts its parents too, so the option buttons follow their frame.
    QVERIFY(dialog.FramBack->isEnabled() && dialog.OptBportrait->isEnabled());
    QVERIFY(dialog.FramFront->isEnabled());
    clickIndicator(dialog.OptSingle);
    QVERIFY(!dialog.FramBack->isEnabled() && !dialog.OptBlandscape->isEnabled());
    QVERIFY(dialog.FramFront->isEnabled());
    clickIndicator(dialog.SSChkEncode);
    QVERIFY(dialog.CmbMsUseField->isEnabled());
    clickIndicator(dialog.SSChkEncode);
    QVERIFY(!dialog.CmbMsUseField->isEnabled());
}

// Return and Tab in the name box both run the name check, and neither accepts the dialog. A free
// name passes silently; a taken one brings the message and clears the box.
void TestFrmFormSet::enterAndLeavingTheNameBox() {
    env_->writeFile(QStringLiteral("Cards/학생증.cdf"), "1#가로#N##\r\n");
    BoxScript boxes;
    FrmFormSet dialog;
    dialog.show();
    dialog.activateWindow();
    // The last check asks the application for its focus widget, which is null unless one of its
    // windows is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    dialog.TxtFormName->setText(QStringLiteral("교직원증"));
    QTest::keyClick(dialog.TxtFormName, Qt::Key_Return);
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(dialog.TxtFormName->text(), QStringLiteral("교직원증"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(frmNew::current(), nullptr);

    dialog.TxtFormName->setText(QStringLiteral("학생증"));
    QTest::keyClick(dialog.TxtFormName, Qt::Key_Return);
    QCOMPARE(boxes.texts(), QStringList{kTaken});
    QVERIFY(dialog.TxtFormName->text().isEmpty());

    // Leaving the box: an empty one says nothing, a taken name is refused.
    QTest::keyClick(dialog.TxtFormName, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.shown().size(), 1);
    // The Tab above moved the focus away, and the box must have it again before it can be left a
    // second time.
    dialog.TxtFormName->setFocus();
    dialog.TxtFormName->setText(QStringLiteral("학생증"));
    QTest::keyClick(dialog.TxtFormName, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts(), (QStringList{kTaken, kTaken}));
    QVERIFY(dialog.TxtFormName->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), dialog.TxtFormName);
}

void TestFrmFormSet::cancelOpensNothing() {
    BoxScript boxes;
    FrmFormSet dialog;
    dialog.show();
    dialog.TxtFormName->setText(QStringLiteral("학생증"));
    QTest::mouseClick(dialog.SSComCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(frmNew::current(), nullptr);
    QVERIFY(shared().CardFileName.isEmpty());
    QVERIFY(!env_->exists(QStringLiteral("Cards/학생증.cdf")));
    QVERIFY(boxes.shown().isEmpty());
}

void TestFrmFormSet::cardsFolderThatCannotBeMade() {
    // A plain file called Cards takes the folder's place, so the folder cannot be created there.
    env_->writeFile(QStringLiteral("Cards"), "not a folder");
    BoxScript boxes;
    FrmFormSet dialog;
    dialog.TxtFormName->setText(QStringLiteral("학생증"));
    const Opened seen = clickOk(dialog);
    QVERIFY(!seen.opened);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.texts().first().contains(LayoutNames::cardsFolder()));
}

void TestFrmFormSet::menuItem() {
    // The catalog is global, so it is emptied before wireApplication fills it and again at the
    // end, to leave no entries behind.
    MenuCatalog::clear();
    wireApplication();
    const MenuWindow* item = MenuCatalog::find(QStringLiteral("mnuNewCard"));
    QVERIFY(item);
    QCOMPARE(item->kind, MenuWindow::Kind::Modal);
    // Created without a parent, so the unique_ptr has to delete the window.
    std::unique_ptr<QWidget> window(item->create(nullptr));
    QVERIFY(qobject_cast<FrmFormSet*>(window.get()));
    MenuCatalog::clear();
}

// Q_OBJECT stands in a source file here, so the moc output has to be included after the class.
QTEST_MAIN(TestFrmFormSet)
#include "tst_frmformset.moc"

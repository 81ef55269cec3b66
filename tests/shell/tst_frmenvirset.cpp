/*
 * Drives the environment settings dialog through its widgets and checks four results: the message
 * boxes shown, the bytes of the settings file, the copies in shared() and whether the program was
 * asked to exit. Tests prepare the file, the printers or shared() first, because the dialog reads
 * them while it is constructed, before show(). They then click or type, and compare. The scripted
 * environment and the fake printers are rebuilt around every test function and data row, so the
 * rows can be run alone or in any order.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include <optional>

#include "platform/AppExit.h"
#include "platform/print/Printers.h"
#include "shell/FrmEnvirSet.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/FakePrinters.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

namespace {

const QString kNoFile = QStringLiteral("환경설정 파일이 없습니다.");
// The question for a missing file and the one for an empty file differ in one word, 카드 against
// 신분증. The tests compare whole texts, so the two constants must not be merged.
const QString kAskMissing = QStringLiteral(
    "작업환경이 설정되지 않았습니다...\n작업환경을 설정하지 않으면 카드 발급시스템이 "
    "종료됩니다.\n종료하시겠습니까 ?");
const QString kAskEmpty = QStringLiteral(
    "작업환경이 설정되지 않았습니다...\n작업환경을 설정하지 않으면 신분증 발급시스템이 "
    "종료됩니다.\n종료하시겠습니까 ?");
// Unlike the two questions above, this text asks nothing: it is shown when the program is about to
// end.
const QString kClosing = QStringLiteral(
    "작업환경이 설정되지 않았습니다...\n작업환경을 설정하지 않으면 신분증 발급시스템이 "
    "종료됩니다.");
const QString kWarning =
    QStringLiteral("카드프린터가 데이타카드 제품이 아닙니다.\n확인 후 다시 시도하세요.");
// The probe has two different failures: this one is expected when the named printer is not
// installed, the next one when the tries end without a match.
const QString kNotRecognised = QStringLiteral("CR805 용지사이즈 인식 실패.");
const QString kNotFound = QStringLiteral("CR805 용지사이즈 찾기 실패.");

// The values differ from what the dialog shows without a file (Camera against Scanner, 7 and 3000
// against 0), so a box that was not filled from the record is noticed. PPFlag Y is what later
// appears as IssueKind PP.
VirSet sampleRecord() {
    VirSet r;
    r.InputDevice = QStringLiteral("Camera");
    r.OutputDevice = QStringLiteral("SMART-51");
    r.PrinterDevice = QStringLiteral("Laser 5");
    r.IssueCnt = QStringLiteral("7");
    r.Price = QStringLiteral("3000");
    r.PicUse = QStringLiteral("Y");
    r.PicRate = QStringLiteral("1.3");
    r.PicName = QStringLiteral("학번");
    r.PicType = QStringLiteral("GIF");
    r.ImagePath = QStringLiteral("/srv/사진");
    r.CRPaper = QStringLiteral("12");
    r.PPFlag = QStringLiteral("Y");
    return r;
}

// QVERIFY2 returns from the function it stands in. A failed write therefore marks the test as
// failed but leaves just this helper, and the caller runs on.
void storeSample() {
    AppError error;
    QVERIFY2(SettingsFiles::writeVirSet(sampleRecord(), &error), qPrintable(error.description));
}

// Raw bytes instead of a parsed record, so that a change in padding or in a field's position also
// shows up in the comparisons.
QByteArray settingsBytes(const TestEnv& env) {
    return env.readFile(QString::fromLatin1(VirSet::FileName));
}

}  // namespace

// Qt Test runs init() before and cleanup() after every test function, and for data-driven ones
// around every row.
class TestFrmEnvirSet : public QObject {
    Q_OBJECT

    std::optional<ScriptedEnv> world_;
    // Optional, so that init() can build the object and cleanup() can destroy it between tests
    // while the test class itself lives on.
    std::optional<FakePrinters> printers_;

  private slots:
    void init() {
        world_.emplace();
        printers_.emplace();
    }
    // Taken down in the reverse order of init(), so the fake printers do not outlive the
    // environment they were set up in.
    void cleanup() {
        printers_.reset();
        world_.reset();
    }

    void saveWithEveryBoxEmpty() {
        {
            // The inner block destroys this first dialog before the file is examined and a second
            // dialog reads it back.
            FrmEnvirSet dialog;
            dialog.show();
            // Price and issue count start as 0 and the input device as Scanner, so these three
            // have to be emptied by hand. The printer boxes start empty because no printer was
            // added.
            dialog.txtPrice->clear();
            dialog.TxtIssueCnt->clear();
            dialog.cmbInputDevice->setCurrentText(QString());
            dialog.cmdOk->click();
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // Empty fields are written as blanks over the record's full fixed length, not as zero
        // bytes or a shorter file. The two N bytes are the only other content.
        QByteArray expected(VirSet::Size, ' ');
        expected[103] = 'N';
        expected[222] = 'N';
        QCOMPARE(settingsBytes(world_->env), expected);
        // The single box comes from constructing the dialog without a file; saving adds none.
        QCOMPARE(world_->boxes.texts(), QStringList{kNoFile});
        QCOMPARE(shared().IssueKind, QStringLiteral("P"));
        QVERIFY(!AppExit::requested());

        FrmEnvirSet reopened;
        // A blank count is read back as the number 0, whereas the price is shown as the text it
        // was stored as, here nothing.
        QCOMPARE(reopened.TxtIssueCnt->text(), QStringLiteral("0"));
        QCOMPARE(reopened.txtPrice->text(), QString());
        QVERIFY(!reopened.checkPic->isChecked());
        QVERIFY(!reopened.chkCR->isChecked());
    }

    void storedRecordFillsEveryBox() {
        // Just the list printer is installed. The stored card printer SMART-51 must still appear
        // in its box although no such printer exists here.
        printers_->add(QStringLiteral("Laser 5"), FakePrinters::sizes(1));
        storeSample();
        FrmEnvirSet dialog;
        QVERIFY(world_->boxes.shown().isEmpty());
        QCOMPARE(dialog.txtPrice->text(), QStringLiteral("3000"));
        QCOMPARE(dialog.cmbOutputDevice->currentText(), QStringLiteral("SMART-51"));
        QCOMPARE(dialog.cmbPrinterDevice->currentText(), QStringLiteral("Laser 5"));
        QCOMPARE(dialog.TxtIssueCnt->text(), QStringLiteral("7"));
        QVERIFY(dialog.checkPic->isChecked());
        QVERIFY(dialog.envpic->isEnabled());
        QCOMPARE(dialog.cmbInputDevice->currentText(), QStringLiteral("Camera"));
        QCOMPARE(dialog.txtRate->text(), QStringLiteral("1.3"));
        QCOMPARE(dialog.CmbPicnm->currentText(), QStringLiteral("학번"));
        QCOMPARE(dialog.Cmbpictype->currentText(), QStringLiteral("GIF"));
        QCOMPARE(dialog.txtImagePath->text(), QStringLiteral("/srv/사진"));
        QCOMPARE(dialog.txtAmt->text(), QStringLiteral("12"));
        QVERIFY(dialog.chkCR->isChecked());
        QVERIFY(dialog.chkPP->isChecked());
        // Reading the file already sets these two copies: the stored Y of PPFlag becomes PP, and
        // the paper number is taken over as 12.
        QCOMPARE(shared().IssueKind, QStringLiteral("PP"));
        QCOMPARE(shared().CRPaper, QStringLiteral("12"));
        // Reading does not touch the copies the loader owns.
        QCOMPARE(shared().OutputDevice, QString());

        // Saved unchanged, the file is the same record.
        const QByteArray before = settingsBytes(world_->env);
        // The file must come back byte for byte, so a value that changes on its way through a
        // widget would fail here.
        dialog.show();
        dialog.cmdOk->click();
        QCOMPARE(settingsBytes(world_->env), before);
        QCOMPARE(shared().IssueCnt, QStringLiteral("7"));
    }

    void defaultsWithoutFile() {
        printers_->add(QStringLiteral("SMART-51"), FakePrinters::sizes(1))
            .add(QStringLiteral("Laser 5"), FakePrinters::sizes(1));
        FrmEnvirSet dialog;
        QCOMPARE(world_->boxes.texts(), QStringList{kNoFile});
        QCOMPARE(dialog.txtPrice->text(), QStringLiteral("0"));
        QCOMPARE(dialog.TxtIssueCnt->text(), QStringLiteral("0"));
        QCOMPARE(dialog.cmbInputDevice->currentText(), QStringLiteral("Scanner"));
        QCOMPARE(dialog.cmbInputDevice->count(), 7);
        // Both printers are offered, but none is preselected: the box has two entries and an empty
        // current text.
        QCOMPARE(dialog.cmbOutputDevice->currentText(), QString());
        // Both boxes list the printers in the order they were added above.
        for (QComboBox* combo : {dialog.cmbOutputDevice, dialog.cmbPrinterDevice}) {
            QCOMPARE(combo->count(), 2);
            QCOMPARE(combo->itemText(0), QStringLiteral("SMART-51"));
            QCOMPARE(combo->itemText(1), QStringLiteral("Laser 5"));
        }
        QVERIFY(!dialog.envpic->isEnabled());
        // The photo group follows the check box at once, without saving.
        dialog.checkPic->click();
        QVERIFY(dialog.envpic->isEnabled());
        // Without a file the kind of issue stays unset. It becomes P when the dialog is saved, as
        // the test with every box empty shows.
        QCOMPARE(shared().IssueKind, QString());
    }

    // The digits at the start count and the rest is dropped: 3ab shows 3 and 007 shows 7. Text
    // without a leading number, or none at all, shows 0.
    void issueCountShowsTheLeadingNumber_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "12"
                                << "12";
        QTest::newRow("leading zeros") << "007"
                                       << "7";
        QTest::newRow("number then letters") << "3ab"
                                             << "3";
        QTest::newRow("no number") << "abc"
                                   << "0";
        QTest::newRow("blank") << ""
                               << "0";
    }
    void issueCountShowsTheLeadingNumber() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        VirSet r = sampleRecord();
        r.IssueCnt = stored;
        QVERIFY(SettingsFiles::writeVirSet(r));
        FrmEnvirSet dialog;
        QCOMPARE(dialog.TxtIssueCnt->text(), shown);
    }

    // Combines the state of the file with the way of leaving the dialog. For a missing file, 닫기
    // and yes: construction shows kNoFile, the button asks kAskMissing, and yes leads to kClosing
    // and the exit request. The close box skips the question, and an empty file does not raise
    // kNoFile.
    void closing_data() {
        QTest::addColumn<QString>("file");  // missing, empty, stored
        QTest::addColumn<QString>("way");   // ok, cancelYes, cancelNo, closeBox
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ends");
        QTest::newRow("missing, 닫기, yes")
            << "missing"
            << "cancelYes" << QStringList{kNoFile, kAskMissing, kClosing} << true;
        QTest::newRow("missing, 닫기, no")
            << "missing"
            << "cancelNo" << QStringList{kNoFile, kAskMissing} << false;
        QTest::newRow("missing, close box") << "missing"
                                            << "closeBox" << QStringList{kNoFile, kClosing} << true;
        // Confirming saves the values on display, so the settings exist afterwards and the program
        // may go on.
        QTest::newRow("missing, 확인") << "missing"
                                       << "ok" << QStringList{kNoFile} << false;
        QTest::newRow("empty, 닫기, yes")
            << "empty"
            << "cancelYes" << QStringList{kAskEmpty, kClosing} << true;
        QTest::newRow("empty, 닫기, no") << "empty"
                                         << "cancelNo" << QStringList{kAskEmpty} << false;
        QTest::newRow("empty, close box") << "empty"
                                          << "closeBox" << QStringList{kClosing} << true;
        // With a stored record no question is asked, so the scripted yes is not used and the
        // program continues.
        QTest::newRow("stored, 닫기") << "stored"
                                      << "cancelYes" << QStringList() << false;
        QTest::newRow("stored, close box") << "stored"
                                           << "closeBox" << QStringList() << false;
    }
    void closing() {
        QFETCH(QString, file);
        QFETCH(QString, way);
        QFETCH(QStringList, texts);
        QFETCH(bool, ends);
        if (file == QLatin1String("empty"))
            world_->env.writeFile(QString::fromLatin1(VirSet::FileName), QByteArray());
        else if (file == QLatin1String("stored"))
            storeSample();
        // Read after the file has been prepared, so that it holds the state the dialog starts
        // from.
        const QByteArray before = settingsBytes(world_->env);

        // Must be declared before the dialog. Locals are destroyed in reverse order, so the dialog
        // goes first; otherwise the parent would try to delete a child that lives on the stack.
        QWidget mainWindow;
        FrmEnvirSet dialog(&mainWindow);
        dialog.show();
        if (way == QLatin1String("ok")) {
            dialog.cmdOk->click();
        } else if (way == QLatin1String("closeBox")) {
            dialog.close();
        } else {
            // The answer has to be in place before the click, because the question is asked and
            // answered while click() is still running.
            world_->boxes.answer(way == QLatin1String("cancelYes") ? MsgAnswer::Yes
                                                                   : MsgAnswer::No);
            dialog.cmdCancel->click();
        }

        QCOMPARE(world_->boxes.texts(), texts);
        QCOMPARE(AppExit::requested(), ends);
        // The boxes are told apart by their text. The notice about the missing file is passed
        // over, as its title and icon are not part of this test.
        for (const ShownBox& box : world_->boxes.shown()) {
            if (box.text == kClosing) {
                QCOMPARE(box.icon, MsgIcon::Critical);
                QCOMPARE(box.title, QStringLiteral("작업환경 설정 ERROR"));
            } else if (box.text == kAskMissing || box.text == kAskEmpty) {
                QCOMPARE(box.buttons, MsgButtons::YesNo);
                QCOMPARE(box.icon, MsgIcon::None);
                QCOMPARE(box.title, QStringLiteral("작업환경 설정 ERROR"));
            }
        }
        // Answering no is the one way that keeps the dialog open; it then puts the cursor into the
        // price box.
        const bool staysOpen = way == QLatin1String("cancelNo");
        QCOMPARE(dialog.isVisible(), staysOpen);
        if (staysOpen)
            QCOMPARE(dialog.focusWidget(), dialog.txtPrice);
        // The main window is maximised when the dialog closes and the program goes on. It is left
        // alone when the program ends or the dialog stays.
        const bool mainBack = !ends && !staysOpen;
        QCOMPARE(bool(mainWindow.windowState() & Qt::WindowMaximized), mainBack);
        // Every way out except 확인 must leave the file as it was.
        if (way != QLatin1String("ok"))
            QCOMPARE(settingsBytes(world_->env), before);
        if (file == QLatin1String("stored")) {
            // The copies read from the file stay, though nothing was saved.
            QCOMPARE(shared().IssueKind, QStringLiteral("PP"));
            QCOMPARE(shared().CRPaper, QStringLiteral("12"));
        }
    }

    // DataKey N puts AUTO_ID in front of the ten field names, which makes 11 entries. With Y the
    // list begins with field 1 and has 10.
    void photoNameList_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("counter key") << "N"
                                     << "AUTO_ID" << 11;
        QTest::newRow("field 1 key") << "Y"
                                     << "학번" << 10;
    }
    void photoNameList() {
        QFETCH(QString, key);
        QFETCH(QString, first);
        QFETCH(int, count);
        // Key and names must be set before the dialog is constructed, since it fills the list from
        // shared() at that point.
        shared().DataKey = key;
        shared().DataName[1] = QStringLiteral("학번");
        // Slots count from 1. Slot 1 holds 학번 and this loop fills slots 2 to 10, so DATA10 is the
        // last entry under either key.
        for (int slot = 2; slot <= 10; ++slot)
            shared().DataName[slot] = QStringLiteral("DATA%1").arg(slot);
        FrmEnvirSet dialog;
        QCOMPARE(dialog.CmbPicnm->count(), count);
        QCOMPARE(dialog.CmbPicnm->itemText(0), first);
        QCOMPARE(dialog.CmbPicnm->itemText(count - 1), QStringLiteral("DATA10"));
        // No name has been stored, so none is selected even though the list is full.
        QCOMPARE(dialog.CmbPicnm->currentText(), QString());
    }

    // Limits are in bytes of the stored text, where a Korean syllable takes two. An empty refusal
    // means that the value must be accepted.
    void valuesMustFitTheirFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        const QString korean40 = QString(40, QChar(0xAC00));
        QTest::newRow("card printer of 30 bytes") << "card" << QString(30, u'S') << QString();
        // Readers trim: a blank before the name must not push its end out of the field.
        QTest::newRow("card printer of 30 bytes after blanks")
            << "card" << u"  "_qs + QString(30, u'S') << QString();
        // Trimmed, this is 1 + 39 * 2 = 79 bytes and fits into 80. Counted with its two blanks it
        // would be 81 and be refused, so trimming has to come before measuring.
        QTest::newRow("Korean folder of 79 bytes after blanks")
            << "folder" << u"  /"_qs + QString(39, QChar(0xAC00)) << QString();
        QTest::newRow("card printer of 31 bytes")
            << "card" << QString(31, u'S')
            << QStringLiteral(
                   "CARD PRINTER 이름이 너무 깁니다.\n30바이트(한글 15자)까지 저장할 수 있습니다.");
        QTest::newRow("list printer of 41 bytes")
            << "list" << QString(41, u'L')
            << QStringLiteral(
                   "LIST PRINTER 이름이 너무 깁니다.\n40바이트(한글 20자)까지 저장할 수 있습니다.");
        QTest::newRow("Korean folder of 80 bytes")
            << "folder" << u"/"_qs + QString(39, QChar(0xAC00)) << QString();
        // One byte for the slash and 40 * 2 for the syllables make 81, one more than the field
        // holds.
        QTest::newRow("Korean folder of 81 bytes")
            << "folder" << u"/"_qs + korean40
            << QStringLiteral(
                   "사진경로가 너무 깁니다.\n80바이트(한글 40자)까지 저장할 수 있습니다.");
        // Short enough, but the character has no form in the file's encoding. It gets a message of
        // its own instead of the one about length.
        QTest::newRow("folder with a character the file cannot hold")
            << "folder" << u"/srv/📷"_qs
            << QStringLiteral("사진경로에 저장할 수 없는 문자가 있습니다.");
    }
    void valuesMustFitTheirFields() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        storeSample();
        const QByteArray before = settingsBytes(world_->env);
        FrmEnvirSet dialog;
        dialog.show();
        QWidget* control = nullptr;
        if (field == QLatin1String("card")) {
            dialog.cmbOutputDevice->setCurrentText(value);
            control = dialog.cmbOutputDevice;
        } else if (field == QLatin1String("list")) {
            dialog.cmbPrinterDevice->setCurrentText(value);
            control = dialog.cmbPrinterDevice;
        } else {
            dialog.txtImagePath->setText(value);
            control = dialog.txtImagePath;
        }
        dialog.cmdOk->click();
        if (refusal.isEmpty()) {
            QVERIFY(world_->boxes.shown().isEmpty());
            QVERIFY(!dialog.isVisible());
            // Read back through the record reader rather than from the widgets, so the check
            // covers what really reached the file.
            const auto stored = SettingsFiles::readVirSet(FieldReading::Loader);
            QVERIFY(stored);
            const QString kept = field == QLatin1String("card")   ? stored->OutputDevice
                                 : field == QLatin1String("list") ? stored->PrinterDevice
                                                                  : stored->ImagePath;
            // The blanks around a value are not kept, so the comparison is with the trimmed text.
            QCOMPARE(kept, value.trimmed());
        } else {
            QCOMPARE(world_->boxes.texts(), QStringList{refusal});
            QVERIFY(dialog.isVisible());
            // The focus may be on the box itself or on a widget inside it, such as the line edit
            // of an editable combo box. Both count as being led to the refused value.
            QCOMPARE(dialog.focusWidget() == control ||
                         (control && control->isAncestorOf(dialog.focusWidget())),
                     true);
            QCOMPARE(settingsBytes(world_->env), before);
        }
    }

    // Typed key by key, because a validator does not hold back text set from code. Of 12a34 the
    // letter is refused and then the 4, as the box is full at three characters.
    void countBoxesTakeDigitsOnly() {
        FrmEnvirSet dialog;
        dialog.TxtIssueCnt->clear();
        QTest::keyClicks(dialog.TxtIssueCnt, QStringLiteral("12a34"));
        QCOMPARE(dialog.TxtIssueCnt->text(), QStringLiteral("123"));
        // The starting 0 would take up one of the places, so the box is emptied first. Eleven
        // digits are typed here and ten are kept.
        dialog.txtPrice->clear();
        QTest::keyClicks(dialog.txtPrice, QStringLiteral("1-2345678901"));
        QCOMPARE(dialog.txtPrice->text(), QStringLiteral("1234567890"));
        QTest::keyClicks(dialog.txtAmt, QStringLiteral("9x9.99"));
        QCOMPARE(dialog.txtAmt->text(), QStringLiteral("999"));
    }

    // The copies follow the file: after a failed write neither changes.
    void failedWriteKeepsFileAndCopies() {
        storeSample();
        const QByteArray before = settingsBytes(world_->env);
        FrmEnvirSet dialog;
        dialog.show();
        // Both changes would reach shared() as P and 5 if the copies were set before the write had
        // succeeded.
        dialog.chkPP->setChecked(false);
        dialog.txtAmt->setText(QStringLiteral("5"));
        {
            // Confined to this block so that the simulated failure covers the click and is over
            // before the file is read again.
            WriteFailure failing;
            dialog.cmdOk->click();
        }
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY(world_->boxes.texts().first().startsWith(QStringLiteral("57      ")));
        QCOMPARE(settingsBytes(world_->env), before);
        QCOMPARE(shared().IssueKind, QStringLiteral("PP"));
        QCOMPARE(shared().CRPaper, QStringLiteral("12"));
        // The dialog stays open with the input, so the user can try again.
        QVERIFY(dialog.isVisible());
        QVERIFY(!AppExit::requested());
    }

    // The columns amount, caption and current give the number in the box, the text of the check
    // box and the chosen printer after the probe. A try leaves its number in the caption, as in
    // CR805 용지 : 2, and success puts the plain caption back.
    void probe_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("current");
        // The blanks around the device name must not prevent the match. Size number 1 is found
        // although the printer stood at its third size.
        QTest::newRow("current size 3rd of five")
            << "five"
            << " SMART-5 " << QStringList{u"용지 사이즈 : 1"_qs} << "1" << u"CR805 용지 크기"_qs
            << "SMART-5";
        QTest::newRow("a single size") << "single"
                                       << "SMART-1" << QStringList{kNotFound} << QString()
                                       << u"CR805 용지 : 1"_qs << "SMART-1";
        // An empty name does not select a printer, so the current one remains SMART-other.
        QTest::newRow("no card printer chosen") << "five"
                                                << "" << QStringList{kNotFound} << QString()
                                                << u"CR805 용지 : 999999"_qs << "SMART-other";
        QTest::newRow("no printer of that name installed")
            << "none"
            << "SMART-5" << QStringList{kNotRecognised} << QString() << u"  CR805 용지 크기"_qs
            << "SMART-other";
        // A printer of another make raises the warning first, but the probe still runs and that
        // printer becomes the current one.
        QTest::newRow("foreign model") << "foreign"
                                       << "Office" << QStringList{kWarning, kNotFound} << QString()
                                       << u"CR805 용지 : 2"_qs << "Office";
        QTest::newRow("name no printer has")
            << "five"
            << "SMART-9" << QStringList{kNotRecognised} << QString() << u"  CR805 용지 크기"_qs
            << "SMART-other";
    }
    void probe() {
        QFETCH(QString, installed);
        QFETCH(QString, device);
        QFETCH(QStringList, texts);
        QFETCH(QString, amount);
        QFETCH(QString, caption);
        QFETCH(QString, current);
        // The stored paper number makes the check box start ticked. The click below therefore
        // unticks it, and unticking is what starts the probe.
        storeSample();
        if (installed == QLatin1String("five"))
            printers_->add(QStringLiteral("SMART-5"), FakePrinters::sizes(5), 2);
        else if (installed == QLatin1String("single"))
            printers_->add(QStringLiteral("SMART-1"), FakePrinters::sizes(1));
        else if (installed == QLatin1String("foreign"))
            printers_->add(QStringLiteral("Office"), FakePrinters::sizes(3), 1);
        // Another printer is current with a size of its own; no probe may change it.
        printers_->add(QStringLiteral("SMART-other"), FakePrinters::sizes(4));
        // The printer must have been added before it can be chosen. Its size is set to the fourth
        // of four, so a probe that touched the wrong printer would be seen.
        QVERIFY(Printers::choose(QStringLiteral("SMART-other")));
        const QPageSize otherSize = FakePrinters::sizes(4).at(3);
        Printers::setPageSize(QStringLiteral("SMART-other"), otherSize);

        FrmEnvirSet dialog;
        dialog.show();
        QVERIFY(dialog.chkCR->isChecked());
        dialog.cmbOutputDevice->setCurrentText(device);
        dialog.chkCR->click();
        QCOMPARE(world_->boxes.texts(), texts);
        QCOMPARE(dialog.txtAmt->text(), amount);
        QCOMPARE(dialog.chkCR->text(), caption);
        // The probe hands the trimmed name to shared() straight away, whether or not a size is
        // found and before anything is saved.
        QCOMPARE(shared().OutputDevice, device.trimmed());
        for (const ShownBox& box : world_->boxes.shown()) {
            // The warning about the make of the printer is not one of the paper size boxes, so
            // their title and icon do not apply to it.
            if (box.text == kWarning)
                continue;
            QCOMPARE(box.title, QStringLiteral("용지크기"));
            QCOMPARE(box.icon, amount.isEmpty() ? MsgIcon::Critical : MsgIcon::Information);
        }
        QCOMPARE(Printers::current(), current);
        QCOMPARE(Printers::pageSize(QStringLiteral("SMART-other")), otherSize);
        // Numbers in the box count from 1 and the list from 0, so amount 1 stands for
        // sizes(5).at(0).
        if (!amount.isEmpty())
            QCOMPARE(Printers::pageSize(current), FakePrinters::sizes(5).at(amount.toInt() - 1));
        // Nothing is saved until 확인.
        QCOMPARE(SettingsFiles::readVirSet(FieldReading::Loader)->CRPaper, QStringLiteral("12"));
    }

    // Ticking empties the number and does not probe: the only box is the one about the missing
    // file.
    void tickingClearsTheNumber() {
        FrmEnvirSet dialog;
        dialog.txtAmt->setText(QStringLiteral("12"));
        dialog.chkCR->click();
        QVERIFY(dialog.chkCR->isChecked());
        QCOMPARE(dialog.txtAmt->text(), QString());
        QCOMPARE(world_->boxes.texts(), QStringList{kNoFile});
    }

    // The probe handles window events between its tries; meanwhile the dialog stays open and
    // the probe does not start again.
    void probeHoldsTheDialog() {
        storeSample();
        printers_->add(QStringLiteral("SMART-1"), FakePrinters::sizes(1));
        FrmEnvirSet dialog;
        dialog.show();
        dialog.cmbOutputDevice->setCurrentText(QStringLiteral("SMART-1"));
        // Queued before the click, so it runs when the probe handles events. Closing, cancelling
        // and clicking again must all have no effect there; a second probe would add a second box
        // to the list below.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.close();
            dialog.cmdCancel->click();
            dialog.chkCR->click();
        });
        dialog.chkCR->click();
        QCOMPARE(world_->boxes.texts(), QStringList{kNotFound});
        QVERIFY(dialog.isVisible());
        // The buttons must be usable again once the probe has ended.
        QVERIFY(dialog.cmdOk->isEnabled());
        QVERIFY(dialog.chkCR->isEnabled());
        QVERIFY(!AppExit::requested());
    }

    void folderListSetsThePhotoFolder() {
        const QString folder = world_->env.root() + QStringLiteral("/사진");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        // Created out of order, with mixed case and one other file type. The list must show the
        // two JPEG files sorted and leave out c.png as well as the folder sub.
        for (const char* name : {"b.jpg", "A.JPG", "c.png"}) {
            QFile file(folder + u'/' + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        FrmEnvirSet dialog;
        QCOMPARE(dialog.DrvImagePath->currentText(), QStorageInfo(QDir::currentPath()).rootPath());
        auto* model = qobject_cast<QFileSystemModel*>(dialog.DirImagePath->model());
        QVERIFY(model);
        // The signal is sent directly, so the test does not depend on the tree being visible or
        // laid out.
        emit dialog.DirImagePath->clicked(model->index(folder));
        QCOMPARE(dialog.txtImagePath->text(), folder);
        QStringList files;
        for (int i = 0; i < dialog.FileImagePath->count(); ++i)
            files << dialog.FileImagePath->item(i)->text();
        QCOMPARE(files, (QStringList{"A.JPG", "b.jpg"}));
    }

    // The lists open at the stored photo folder; they offer the home folder and real volumes,
    // and the tree of the root volume keeps the kernel's file systems out of sight.
    void folderListOpensAtTheStoredFolder() {
        const QString folder = world_->env.root() + QStringLiteral("/사진/2024");
        QVERIFY(QDir().mkpath(folder));
        // An empty file is enough, since the list goes by name. The temporary QFile closes it at
        // the end of the statement.
        QFile(folder + QStringLiteral("/kim.jpg")).open(QIODevice::WriteOnly);
        VirSet record = sampleRecord();
        record.ImagePath = folder;
        AppError error;
        QVERIFY2(SettingsFiles::writeVirSet(record, &error), qPrintable(error.description));

        FrmEnvirSet dialog;
        dialog.show();
        auto* model = qobject_cast<QFileSystemModel*>(dialog.DirImagePath->model());
        QVERIFY(model);
        QCOMPARE(model->filePath(dialog.DirImagePath->currentIndex()), folder);
        QCOMPARE(dialog.txtImagePath->text(), folder);
        QCOMPARE(dialog.FileImagePath->count(), 1);
        QCOMPARE(dialog.FileImagePath->item(0)->text(), u"kim.jpg"_qs);
        // The path is taken from the item's data, not from the text on display. It must be a
        // leading part of the stored folder, or the tree would open on the wrong volume.
        const QString drive = dialog.DrvImagePath->currentData().toString();
        QVERIFY2(folder.startsWith(drive), qPrintable(drive));

        QStringList drives;
        for (int i = 0; i < dialog.DrvImagePath->count(); ++i)
            drives << dialog.DrvImagePath->itemData(i).toString();
        QCOMPARE(drives.first(), QDir::homePath());
        for (const QString& entry : std::as_const(drives)) {
            for (const char* system : {"/proc", "/sys", "/dev"})
                QVERIFY2(!entry.startsWith(QLatin1String(system)), qPrintable(entry));
        }

        const int root = dialog.DrvImagePath->findData(u"/"_qs);
        QVERIFY(root >= 0);
        // QComboBox sends activated() for a choice by the user but not for setCurrentIndex(), so
        // the signal is sent by hand.
        emit dialog.DrvImagePath->activated(root);
        QCOMPARE(model->filePath(dialog.DirImagePath->rootIndex()), u"/"_qs);
        for (const QString& system : {u"/proc"_qs, u"/sys"_qs}) {
            // QFileSystemModel loads folders in the background, so the rows appear some time after
            // the root has changed. The check is repeated until they exist and are hidden.
            QTRY_VERIFY(model->index(system).isValid() && model->index(system).row() >= 0 &&
                        dialog.DirImagePath->isRowHidden(model->index(system).row(),
                                                         dialog.DirImagePath->rootIndex()));
        }
        // The counterpart to the loop above: an ordinary folder stays visible, so the hiding does
        // not cover the whole root.
        QVERIFY(!dialog.DirImagePath->isRowHidden(model->index(u"/usr"_qs).row(),
                                                  dialog.DirImagePath->rootIndex()));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestFrmEnvirSet)
#include "tst_frmenvirset.moc"

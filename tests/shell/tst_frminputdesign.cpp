/*
 * Drives the input design dialog through opening, saving, cancelling and refusing, then through
 * the start-up steps that show it and load its result. Each test creates its TestEnv before the
 * dialog, because the constructor already reads DesignMode and the stored design. The tests set
 * the public widgets, click a button and compare the message boxes recorded by BoxScript, the
 * dialog state and DATASET.vrl. shared() links the two ends: DesignMode goes into the dialog and
 * the load step puts the saved design back there.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/AppExit.h"
#include "shell/DataDesignSteps.h"
#include "shell/FrmInputDesign.h"
#include "shell/MDIMainForm.h"
#include "shell/StartupHooks.h"
#include "store/DataSet.h"
#include "store/SharedState.h"
#include "support/DataDesignWatch.h"
#include "support/TestEnv.h"

namespace {

const QString kNoKeyQuestion =
    u"기본키 없이 DB를 생성합니다.\n입력한 내용으로 DB를 생성하시겠습니까?"_qs;
// The question says DATA 1 whatever the first row is called; saveKeyed names that row 학번 and still
// expects this text.
const QString kKeyQuestion =
    u"기본키는 DATA 1 항목입니다.\n입력한 내용으로 DB를 생성하시겠습니까?"_qs;
const QString kCancelQuestion = u"DATA설정을 취소했습니다.\n프로그램을 종료하시겠습니까"_qs;
const QString kReserved =
    u"'발급일자', '등록일자', '차수', '수수료', '구분' 데이타명은 사용할 수 없습니다."_qs;

// A stored design: "학번" keyed, length 8, "이름" 20, the rest unnamed.
void storeDesign(const TestEnv& env) {
    // The file is fixed width: 1 byte for the key flag, ten names of 20 bytes and ten lengths of 3
    // bytes, so 1 + 200 + 30 = 231 bytes without separators. A field of another width would shift
    // everything behind it.
    QByteArray bytes("Y");
    // The Korean names are written as code page bytes, two per character, so the padding counts
    // bytes: 4 bytes of text and 16 blanks make 20.
    bytes += QByteArray("\xC7\xD0\xB9\xF8").leftJustified(20, ' ');
    bytes += QByteArray("\xC0\xCC\xB8\xA7").leftJustified(20, ' ');
    for (int k = 3; k <= 10; ++k)
        bytes += ("DATA" + QByteArray::number(k)).leftJustified(20, ' ');
    // Two length fields, "8" and "20", each filled with blanks to 3 bytes; the loop adds the other
    // eight.
    bytes += "8  20 ";
    for (int k = 3; k <= 10; ++k)
        bytes += "10 ";
    env.writeFile("DATASET.vrl", bytes);
}

// Returns the texts in row order exactly as the boxes show them, without trimming, so stray
// padding from the file would fail a comparison.
QStringList names(const FrmInputDesign& d) {
    QStringList list;
    for (QLineEdit* box : d.txtData)
        list << box->text();
    return list;
}

QStringList lens(const FrmInputDesign& d) {
    QStringList list;
    for (QLineEdit* box : d.Textlen)
        list << box->text();
    return list;
}

// These are the entries of a fresh dialog. They differ from the names given to rows left empty at
// save, which are DATA2, DATA5 and so on.
QStringList initialNames() {
    QStringList list;
    for (int k = 1; k <= 10; ++k)
        list << QStringLiteral("데이타%1").arg(k);
    return list;
}

// The first argument is the number of items and the second their value: ten lengths of "10".
const QStringList kTens(10, QStringLiteral("10"));

// Edits "n3=text" (name box 3) and "l3=text" (length box 3).
void applyEdits(FrmInputDesign& d, const QStringList& edits) {
    for (const QString& edit : edits) {
        const int eq = edit.indexOf(u'=');
        // The digits between the letter and the first '=' are the row, so "n10=x" has eq 3, takes
        // two characters and gives row 10, index 9. All that follows the '=' is typed as it
        // stands, so "n1=  " enters two blanks and "l1=" empties the box.
        const int row = edit.mid(1, eq - 1).toInt();
        QLineEdit* box = edit.startsWith(u'n') ? d.txtData[row - 1] : d.Textlen[row - 1];
        box->setText(edit.mid(eq + 1));
    }
}

}  // namespace

class TestFrmInputDesign : public QObject {
    Q_OBJECT
  private slots:
    void layout() {
        TestEnv env;
        FrmInputDesign d;
        QCOMPARE(d.windowTitle(), u"입력 화면 설정"_qs);
        QCOMPARE(d.size(), QSize(303, 399));
        QCOMPARE(d.ChkKey->text(), u" DATA 1 항목을 기본키로 설정"_qs);
        QCOMPARE(d.cmdOk->text(), u"저  장"_qs);
        QCOMPARE(d.cmdCancel->text(), u"닫    기"_qs);
        // Arrays count from 0 and object names from 1, so index 9 is txtData10. The label names
        // run one further, which makes the same row Label11. The refusal tests find the box at
        // fault by these names.
        QCOMPARE(d.txtData[9]->objectName(), QStringLiteral("txtData10"));
        QCOMPARE(d.rowLabels[9]->objectName(), QStringLiteral("Label11"));
        // 15 twips make one pixel here, so 360 twips are 24 pixels, and the top of 300 twips below
        // is 20.
        QCOMPARE(d.txtData[1]->y() - d.txtData[0]->y(), 24);  // rows 360 twips apart
        QCOMPARE(d.txtData[0]->maxLength(), 10);
        // The length box takes ten characters, so values such as 256 or "abc" can be entered and
        // have to be caught at save.
        QCOMPARE(d.Textlen[0]->maxLength(), 10);
        QCOMPARE(d.y(), 20);  // top 300 twips
    }

    // "3" opens on the initial entries; any other value on the stored design when there is
    // one.
    void opening_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("showsStored");
        QTest::newRow("3 with a design") << "3" << true << false;
        QTest::newRow("1 with a design") << "1" << true << true;
        QTest::newRow("2 with a design") << "2" << true << true;
        QTest::newRow("empty with a design") << "" << true << true;
        QTest::newRow("1 without a design") << "1" << false << false;
    }
    void opening() {
        QFETCH(QString, mode);
        QFETCH(bool, stored);
        QFETCH(bool, showsStored);
        TestEnv env;
        BoxScript boxes;
        if (stored)
            storeDesign(env);
        // The mode and the file must both be in place before the next line. The dialog fills its
        // boxes while it is constructed, which is why this test never calls show().
        shared().DesignMode = mode;
        FrmInputDesign d;
        if (showsStored) {
            QVERIFY(d.ChkKey->isChecked());
            QStringList expected{u"학번"_qs, u"이름"_qs};
            for (int k = 3; k <= 10; ++k)
                expected << QStringLiteral("DATA%1").arg(k);
            QCOMPARE(names(d), expected);
            // The first three lengths cover both explicit values and the first of the repeated
            // tens, and show that "8  " in the file appears as "8" in the box.
            QCOMPARE(lens(d).mid(0, 3), (QStringList{"8", "20", "10"}));
        } else {
            QVERIFY(!d.ChkKey->isChecked());
            QCOMPARE(names(d), initialNames());
            QCOMPARE(lens(d), kTens);
        }
        // A missing design file is a normal case, so the row without a design must not raise an
        // error box either.
        QVERIFY(boxes.shown().isEmpty());
    }

    // The untouched entries form a valid design: without a key, the only thing between the click
    // and the file is one question.
    void saveInitialEntries() {
        TestEnv env;
        BoxScript boxes;
        FrmInputDesign d;
        d.cmdOk->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).text, kNoKeyQuestion);
        QCOMPARE(boxes.shown().at(0).title, u"기본키 없이 DB생성"_qs);
        QCOMPARE(boxes.shown().at(0).buttons, MsgButtons::YesNo);
        // The result and saved() are checked separately because they can differ: after a failed
        // write the dialog is still accepted while saved() is false.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.saved());
        const auto read = DataSetFile::read(FieldReading::Loader);
        QVERIFY(read);
        QCOMPARE(read->KeyFlag, QStringLiteral("N"));
        QCOMPARE(QStringList(read->DataName.begin(), read->DataName.end()), initialNames());
        QCOMPARE(QStringList(read->DataLen.begin(), read->DataLen.end()), kTens);
    }

    // Each edit covers one rule of what is written. Blanks around a name are dropped, an empty
    // name in row 5 becomes DATA5, and the named row 6 without a length gets 10.
    void saveKeyed() {
        TestEnv env;
        BoxScript boxes;
        FrmInputDesign d;
        d.ChkKey->setChecked(true);
        d.txtData[0]->setText(u" 학번 "_qs);
        d.Textlen[0]->setText("8");
        d.txtData[4]->clear();
        d.txtData[5]->setText(u"주소"_qs);
        d.Textlen[5]->clear();
        d.cmdOk->click();
        QCOMPARE(boxes.shown().at(0).text, kKeyQuestion);
        QCOMPARE(boxes.shown().at(0).title, u"기본키:DATA 1"_qs);
        const auto read = DataSetFile::read(FieldReading::Loader);
        QVERIFY(read);
        QCOMPARE(read->KeyFlag, QStringLiteral("Y"));
        QCOMPARE(read->DataName[0], u"학번"_qs);
        QCOMPARE(read->DataLen[0], QStringLiteral("8"));
        QCOMPARE(read->DataName[4], QStringLiteral("DATA5"));
        QCOMPARE(read->DataName[5], u"주소"_qs);
        QCOMPARE(read->DataLen[5], QStringLiteral("10"));
    }

    void noAtSaveQuestion() {
        TestEnv env;
        BoxScript boxes;
        // The answer has to be in place before the click, which runs the question to its end.
        // Tests that script no answer go on to write the file, so No must be given explicitly.
        boxes.answer(MsgAnswer::No);
        FrmInputDesign d;
        // The dialog is shown so that isVisible() below can tell a dialog that stayed open from
        // one that closed.
        d.show();
        d.txtData[0]->setText("ID");
        d.cmdOk->click();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(d.isVisible());
        QVERIFY(!env.exists("DATASET.vrl"));
        QCOMPARE(d.txtData[0]->text(), QStringLiteral("ID"));
    }

    void cancelQuestion_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("yes ends the program") << MsgAnswer::Yes << true;
        QTest::newRow("no keeps the dialog") << MsgAnswer::No << false;
    }
    void cancelQuestion() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, ends);
        TestEnv env;
        BoxScript boxes;
        boxes.answer(answer);
        storeDesign(env);
        // Taken before the dialog exists, so the comparison at the end proves that neither answer
        // lets the edited name reach the file.
        const QByteArray before = env.readFile("DATASET.vrl");
        shared().DesignMode = "2";
        FrmInputDesign d;
        d.show();
        d.txtData[0]->setText("changed");
        d.cmdCancel->click();
        QCOMPARE(boxes.texts(), QStringList{kCancelQuestion});
        QCOMPARE(boxes.shown().at(0).buttons, MsgButtons::YesNo);
        QVERIFY(boxes.shown().at(0).title.isEmpty());
        // Yes only leaves a request that the test can read back; the process runs on, so the
        // remaining checks work for both answers.
        QCOMPARE(AppExit::requested(), ends);
        QCOMPARE(d.isVisible(), !ends);
        QCOMPARE(env.readFile("DATASET.vrl"), before);
    }

    // A design the databases cannot take is refused at save: one message, the focus in the
    // box at fault, no question, nothing written, the dialog open.
    void refusals_data() {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("focus");  // the box at fault; empty: the design is saved
        QTest::addColumn<QString>("message");

        // The blanks around the word show that a name is trimmed before it is compared with the
        // reserved ones.
        QTest::newRow("reserved name")
            << false << QStringList{u"n4= 구분 "_qs} << "txtData4" << kReserved;
        // Row 1 must have a name of its own; blanks count as empty. Row 3 further down may be left
        // unnamed.
        QTest::newRow("empty DATA 1")
            << false << QStringList{"n1=  "} << "txtData1" << u"DATA 1 항목의 데이타명"_qs;
        // The focus goes to the later of the two rows and the message names the earlier one: rows
        // 2 and 5 give txtData5 and "DATA 2".
        QTest::newRow("same name") << false << QStringList{u"n2=학번"_qs, u"n5=학번"_qs}
                                   << "txtData5" << u"DATA 2 항목"_qs;
        QTest::newRow("same name, other case")
            << false << QStringList{"n3=Name", "n7=NAME"} << "txtData7" << u"DATA 3 항목"_qs;
        // Row 2 is empty and would be stored as DATA2, so "data2" in row 6 collides with it.
        // Default names take part in the duplicate check, again without regard to letter case.
        QTest::newRow("same as a default name")
            << false << QStringList{"n2=", "n6=data2"} << "txtData6" << u"DATA 2 항목"_qs;
        // This name is refused only while no key is chosen; the row "Auto_ID with key" below is
        // the accepted counterpart.
        QTest::newRow("Auto_ID without key")
            << false << QStringList{"n3=auto_id"} << "txtData3" << u"Auto_ID"_qs;
        // 0 and 256 lie just outside the accepted range; 1 and 255 are its ends and are saved in a
        // row below.
        QTest::newRow("length 0") << false << QStringList{"l2=0"} << "Textlen2" << u"길이"_qs;
        QTest::newRow("length 256") << false << QStringList{"l2=256"} << "Textlen2" << u"길이"_qs;
        QTest::newRow("length letters")
            << false << QStringList{"l9=abc"} << "Textlen9" << u"길이"_qs;
        QTest::newRow("length fraction")
            << false << QStringList{"l1=1.5"} << "Textlen1" << u"길이"_qs;
        // An empty length is refused in row 1 only when compared with row 3 below, where a named
        // row without a length is saved.
        QTest::newRow("DATA 1 without length")
            << false << QStringList{"l1="} << "Textlen1" << u"길이"_qs;
        // Each character is placed inside a name, as in "a.b", and gets its own row. The row title
        // uses the hex code, for example "character 2e", because tab and 0x7f cannot be printed.
        for (const char* ch : {".", "!", "`", "[", "]", "\"", "'", "#", "\t", "\x7f"}) {
            QTest::addRow("character %s", QByteArray(ch).toHex().constData())
                << false << QStringList{QStringLiteral("n8=a") + QLatin1String(ch) + u'b'}
                << "txtData8" << u"DATA 8 항목"_qs;
        }
        QTest::newRow("no code page form")
            << false << QStringList{u"n2=이름😀"_qs} << "txtData2" << u"DATA 2 항목"_qs;

        // From here on the focus column is empty, which makes the test expect the save question
        // and a written file.
        QTest::newRow("Auto_ID with key") << true << QStringList{"n2=Auto_ID"} << ""
                                          << "";
        QTest::newRow("length 255 and 1") << false << QStringList{"l1=255", "l2=1"} << ""
                                          << "";
        QTest::newRow("named row without length") << false << QStringList{"l3="} << ""
                                                  << "";
        // The length of an unnamed row is not checked: "abc" passes here but is refused in row 9,
        // which has a name.
        QTest::newRow("unnamed row, length ignored") << false << QStringList{"n3=", "l3=abc"} << ""
                                                     << "";
        QTest::newRow("blanks inside a name") << false << QStringList{u"n2=학 번"_qs} << ""
                                              << "";
    }
    void refusals() {
        QFETCH(bool, key);
        QFETCH(QStringList, edits);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        TestEnv env;
        BoxScript boxes;
        FrmInputDesign d;
        d.show();
        d.ChkKey->setChecked(key);
        applyEdits(d, edits);
        d.cmdOk->click();
        if (focus.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList{key ? kKeyQuestion : kNoKeyQuestion});
            QVERIFY(env.exists("DATASET.vrl"));
            return;
        }
        QCOMPARE(boxes.shown().size(), 1);
        // The column holds only a fragment that identifies the rule or the row, so the full text
        // is printed when it does not match.
        QVERIFY2(boxes.shown().at(0).text.contains(message), qPrintable(boxes.texts().at(0)));
        QVERIFY(d.isVisible());
        QVERIFY(d.result() != QDialog::Accepted);
        QVERIFY(!env.exists("DATASET.vrl"));
        // The dialog remembers its focus child even while its window is inactive, so no wait for
        // activation is needed. The pointer is checked first because the next line uses it.
        QVERIFY(d.focusWidget());
        QCOMPARE(d.focusWidget()->objectName(), focus);
    }

    // Leaving a name box that holds a reserved name shows the message once and puts the
    // focus back; the text stays.
    void reservedNameWhenLeavingBox() {
        TestEnv env;
        BoxScript boxes;
        FrmInputDesign d;
        d.show();
        // Leaving a box depends on real focus changes, and QApplication::focusWidget() is only set
        // while a window is active.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.txtData[2]->setFocus();
        d.txtData[2]->setText(u" 구분 "_qs);
        QTest::keyClick(d.txtData[2], Qt::Key_Tab);
        // Exactly one message is expected: putting the focus back must not set off the check
        // again.
        QCOMPARE(boxes.texts(), QStringList{kReserved});
        QCOMPARE(boxes.shown().at(0).buttons, MsgButtons::Ok);
        QCOMPARE(QApplication::focusWidget(), d.txtData[2]);
        QCOMPARE(d.txtData[2]->text(), u" 구분 "_qs);

        // Names that are refused only at save, and plain names, show nothing here.
        d.txtData[3]->setFocus();
        d.txtData[3]->setText("Auto_ID");
        QTest::keyClick(d.txtData[3], Qt::Key_Tab);
        d.txtData[4]->setFocus();
        // This repeats the initial entry of row 1, so it would be refused as a duplicate at save,
        // but leaving the box does not compare rows.
        d.txtData[4]->setText(u"데이타1"_qs);
        QTest::keyClick(d.txtData[4], Qt::Key_Tab);
        QCOMPARE(boxes.shown().size(), 1);
    }

    // A failed write shows the error box; the dialog closes all the same and the start-up
    // sequence asks again.
    void writeFailure() {
        TestEnv env;
        BoxScript boxes;
        // A folder with the name of the file makes both reading and writing fail without touching
        // any permissions.
        QVERIFY(QDir(env.programFolder()).mkdir("DATASET.vrl"));
        FrmInputDesign d;
        d.cmdOk->click();
        // The dialog's reader meets the folder first, then the writer.
        QCOMPARE(boxes.shown().size(), 3);
        QVERIFY(boxes.shown().at(0).text.startsWith("75      "));
        QCOMPARE(boxes.shown().at(1).text, kNoKeyQuestion);
        // The write error is recognised by the run of blanks after its number; the number itself
        // is left open, unlike that of the read error.
        QVERIFY(boxes.shown().at(2).text.contains("      "));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.saved());
    }

    // The start-up steps: the dialog hook shows the dialog modal, the load hook fills the
    // shared design.
    void startupHooks_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("closed by its window button") << false;
    }
    void startupHooks() {
        QFETCH(bool, save);
        TestEnv env;
        BoxScript boxes;
        shared().DesignMode = "1";
        QVERIFY(!DataSetFile::present());
        // The callback must be registered first, because the modal call below returns only after
        // the dialog has closed.
        whenDataDesignShown([save](FrmInputDesign* d) {
            d->txtData[0]->setText(u"학번"_qs);
            d->Textlen[0]->setText("8");
            if (save)
                d->cmdOk->click();
            else
                d->close();
        });
        // Both steps return false whether or not the design was saved, so the outcome is read from
        // the file and from shared().
        QVERIFY(!DataDesignSteps::showDataDesignDialog());
        QCOMPARE(DataSetFile::present(), save);
        QVERIFY(!DataDesignSteps::loadDataDesign());
        QCOMPARE(shared().DataKey, save ? QStringLiteral("N") : QString());
        // The shared arrays are used from 1 to 10 while the boxes count from 0, so txtData[0]
        // arrives in DataName[1].
        QCOMPARE(shared().DataName[1], save ? u"학번"_qs : QString());
        QCOMPARE(shared().DataLen[1], save ? QStringLiteral("8") : QString());
        QCOMPARE(shared().DataName[10], save ? QStringLiteral("데이타10") : QString());
    }

    // Through the start-up sequence with only the data design steps: the question, the
    // dialog (closed once without saving, then saved), the design loaded.
    void startupSequence_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("yes") << MsgAnswer::Yes;
        QTest::newRow("no") << MsgAnswer::No;
    }
    void startupSequence() {
        QFETCH(MsgAnswer, answer);
        TestEnv env;
        BoxScript boxes;
        boxes.answer(answer);
        StartupHooks& hooks = ::startupHooks();
        // The hooks are shared by the whole process. They are copied, replaced by an empty set
        // with only the two design steps, and put back before the first check, since a failed
        // QCOMPARE leaves the function at once.
        const StartupHooks saved = hooks;
        hooks = StartupHooks{};
        hooks.showDataDesignDialog = DataDesignSteps::showDataDesignDialog;
        hooks.loadDataDesign = DataDesignSteps::loadDataDesign;
        int shown = 0;
        // A std::function can register itself again for the second dialog. Capturing by reference
        // is sound because the callbacks run inside MDIForm_Load, while these locals are alive.
        std::function<void(FrmInputDesign*)> act = [&](FrmInputDesign* d) {
            ++shown;
            if (shown == 1) {
                d->close();
                whenDataDesignShown(act);
                return;
            }
            d->txtData[0]->setText("ID");
            d->cmdOk->click();
        };
        if (answer == MsgAnswer::Yes)
            whenDataDesignShown(act);
        MDIMainForm window;
        window.MDIForm_Load();
        hooks = saved;

        const QString question =
            u"현재 설정된 셋팅이 없습니다.\n설정창을 열려면 Yes, 프로그램 종료하려면 No를 눌러주세요"_qs;
        if (answer == MsgAnswer::No) {
            QCOMPARE(boxes.texts(), QStringList{question});
            QVERIFY(AppExit::requested());
            QVERIFY(!env.exists("DATASET.vrl"));
            QVERIFY(!env.exists("UnivDB"));
            return;
        }
        QCOMPARE(shown, 2);
        // Closing without saving brings the start-up question back, hence twice before the save
        // question. Boxes after the third are not compared.
        QCOMPARE(boxes.texts().mid(0, 3), (QStringList{question, question, kNoKeyQuestion}));
        QCOMPARE(shared().DesignMode, QStringLiteral("1"));
        QCOMPARE(shared().DataName[1], QStringLiteral("ID"));
        QCOMPARE(shared().DataName[2], QStringLiteral("데이타2"));
        QCOMPARE(shared().DataKey, QStringLiteral("N"));
    }
};

// Supplies a main() with a QApplication, which the widgets need; the moc include belongs here
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFrmInputDesign)
#include "tst_frminputdesign.moc"

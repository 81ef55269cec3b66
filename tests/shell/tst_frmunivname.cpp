/*
 * Drives the name dialog through its own widgets and then checks what a click, a key press or a
 * close left behind: message boxes, visibility, the exit request, the name file and
 * shared().UnivName. The file and the shared name are checked apart because they can differ: the
 * file keeps the text as typed, cut to 50 bytes, while the shared name is trimmed. Tests that need
 * a stored name write it before they make the dialog, since the box already holds that name once
 * shown. QtTest calls init() and cleanup() around every data row, so no row sees the file or boxes
 * of another.
 */
#include <QtTest>

#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "shell/FrmUnivName.h"
#include "shell/UnivNameRules.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

namespace {

// Compared as a whole with the text of the box, line break included, so a change of wording in the
// dialog must be repeated here. The doubled backslash is one backslash on the screen.
const QString kRefused = QStringLiteral(
    "사용자명에 쓸 수 없는 문자가 있습니다.\n"
    "[ ] { } ( ) , ; ? * = ! @ \\ 와 제어 문자, 한글 코드에 없는 문자는 쓸 수 없습니다.");
const QString kRestart =
    QStringLiteral("사용자명을 바꿔서 프로그램을 종료합니다.\n\n프로그램을 다시 시작하십시요.");

// Gives the raw bytes, not decoded text, so that the comparisons also cover the code page and the
// length of the record.
QByteArray nameFile(const TestEnv& env) {
    return env.readFile(QString::fromLatin1(UnivInfo::FileName));
}

// A QVERIFY that fails in here marks the test as failed but leaves only this helper; the calling
// test runs on.
void storeName(const QString& name) {
    QVERIFY(SettingsFiles::writeUnivInfo(UnivInfo{name}));
}

}  // namespace

class TestFrmUnivName : public QObject {
    Q_OBJECT

    std::optional<ScriptedEnv> world_;

  private slots:
    void init() { world_.emplace(); }
    // Runs after a failed check too, so the environment goes before the next init() makes another.
    void cleanup() { world_.reset(); }

    // With no name stored before, there is nothing the rest of the program could have used
    // already: the first name is saved without the restart message and without an exit request.
    void firstRunSavesWithoutMessage() {
        FrmUnivName dialog;
        dialog.show();
        QCOMPARE(dialog.txtUnivName->text(), QString());
        dialog.txtUnivName->setText(QStringLiteral("한국대학교"));
        dialog.SSComOk->click();
        QVERIFY(world_->boxes.shown().isEmpty());
        QVERIFY(!dialog.isVisible());
        QVERIFY(!AppExit::requested());
        QCOMPARE(nameFile(world_->env), Cp949::encodeField(QStringLiteral("한국대학교"), 50));
        QCOMPARE(shared().UnivName, QStringLiteral("한국대학교"));
    }

    // Enter in the name box confirms as the button does.
    void enterConfirms() {
        FrmUnivName dialog;
        dialog.show();
        dialog.txtUnivName->setText(QStringLiteral("한국대학교"));
        // The key goes to the line edit, not to the button, so this covers the way from the box to
        // the confirmation.
        QTest::keyClick(dialog.txtUnivName, Qt::Key_Return);
        QVERIFY(world_->boxes.shown().isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(nameFile(world_->env), Cp949::encodeField(QStringLiteral("한국대학교"), 50));
        QCOMPARE(shared().UnivName, QStringLiteral("한국대학교"));
    }

    // Both buttons save and check; a stored name that changed ends the program.
    void savingAStoredName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("okButton");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("unchanged") << "ABC" << true << false;
        // Blanks at either end do not count as a change: "  ABC  " is compared as "ABC", so no
        // restart, although the file does get the leading blanks.
        QTest::newRow("blanks around it") << "  ABC  " << true << false;
        // Letter case does count: "abc" against the stored "ABC" is a new name, with either
        // button.
        QTest::newRow("letter case, 확인") << "abc" << true << true;
        QTest::newRow("letter case, 닫기") << "abc" << false << true;
        // An empty name is allowed, and it differs from "ABC", so clearing the box ends the
        // program as well.
        QTest::newRow("cleared") << "" << true << true;
        QTest::newRow("unchanged, 닫기") << "ABC" << false << false;
    }
    void savingAStoredName() {
        QFETCH(QString, typed);
        QFETCH(bool, okButton);
        QFETCH(bool, restarts);
        storeName(QStringLiteral("ABC"));
        FrmUnivName dialog;
        dialog.show();
        QCOMPARE(dialog.txtUnivName->text(), QStringLiteral("ABC"));
        dialog.txtUnivName->setText(typed);
        (okButton ? dialog.SSComOk : dialog.SSComCancel)->click();

        QCOMPARE(world_->boxes.texts(), restarts ? QStringList{kRestart} : QStringList());
        QCOMPARE(AppExit::requested(), restarts);
        QVERIFY(!dialog.isVisible());
        // The file already holds the new name as typed, blanks before it included.
        QCOMPARE(nameFile(world_->env), Cp949::encodeField(typed, 50));
        // The program goes on with the trimmed name: for "  ABC  " the file holds the blanks and
        // the shared name is "ABC".
        QCOMPARE(shared().UnivName, typed.trimmed());
    }

    // Closing the window is the one way out that drops the typed text; both buttons save it. The
    // shared name is set by hand first, so that the last comparison has a known value to find
    // unchanged.
    void closeBoxSavesNothing() {
        storeName(QStringLiteral("ABC"));
        shared().UnivName = QStringLiteral("ABC");
        FrmUnivName dialog;
        dialog.show();
        dialog.txtUnivName->setText(QStringLiteral("XYZ"));
        dialog.close();
        QCOMPARE(nameFile(world_->env), Cp949::encodeField(QStringLiteral("ABC"), 50));
        QCOMPARE(shared().UnivName, QStringLiteral("ABC"));
        QVERIFY(world_->boxes.shown().isEmpty());
        QVERIFY(!AppExit::requested());
    }

    // 30 Korean characters take 60 bytes; the field keeps the first 25, and so does the name
    // the program goes on with.
    void longKoreanNameIsCut() {
        QString name;
        // Consecutive Hangul syllables from U+AC00, each two bytes in CP949, so 50 bytes end
        // exactly after the 25th. They all differ, so a cut at another place would show in the
        // comparison.
        for (int i = 0; i < 30; ++i)
            name += QChar(0xAC00 + i);
        FrmUnivName dialog;
        dialog.show();
        dialog.txtUnivName->setText(name);
        dialog.SSComOk->click();
        QCOMPARE(nameFile(world_->env).size(), 50);
        QCOMPARE(Cp949::decode(nameFile(world_->env)), name.left(25));
        QCOMPARE(shared().UnivName, name.left(25));
        QVERIFY(world_->boxes.shown().isEmpty());

        // Typing the long name again changes nothing that is stored.
        FrmUnivName again;
        again.show();
        QCOMPARE(again.txtUnivName->text(), name.left(25));
        // The typed 30 characters have to be cut before they are compared with the stored 25.
        // Compared uncut, the same name would look new and end the program at every confirmation.
        again.txtUnivName->setText(name);
        again.SSComOk->click();
        QVERIFY(world_->boxes.shown().isEmpty());
        QVERIFY(!AppExit::requested());
    }

    void refusedCharacters_data() {
        QTest::addColumn<QString>("typed");
        // One row for each refused character, set between AB and CD so that it is neither first
        // nor last; the row is named after the character.
        for (const char* c :
             {"[", "]", "{", "}", "(", ")", ",", ";", "?", "*", "=", "!", "@", "\\"})
            QTest::newRow(c) << QStringLiteral("AB%1CD").arg(QLatin1String(c));
        QTest::newRow("tab") << "AB\tCD";
        // An emoji has no CP949 code. The name must be refused, not stored with a substitute
        // character.
        QTest::newRow("not in the code page") << u"AB😀"_qs;
    }
    void refusedCharacters() {
        QFETCH(QString, typed);
        storeName(QStringLiteral("ABC"));
        shared().UnivName = QStringLiteral("ABC");
        FrmUnivName dialog;
        dialog.show();
        dialog.txtUnivName->setText(typed);
        dialog.SSComOk->click();
        QCOMPARE(world_->boxes.texts(), QStringList{kRefused});
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(dialog.isVisible());
        // Asks the dialog for its own focus widget, not the application, so the check does not
        // depend on the window being active.
        QCOMPARE(dialog.focusWidget(), dialog.txtUnivName);
        QCOMPARE(nameFile(world_->env), Cp949::encodeField(QStringLiteral("ABC"), 50));
        QCOMPARE(shared().UnivName, QStringLiteral("ABC"));
        QVERIFY(!AppExit::requested());
    }

    // The other side of the refusals, asked of the rule directly without a dialog. Inner blanks,
    // dash, dot and ampersand must stay allowed, and so must the empty name that the "cleared" row
    // above saves.
    void usableNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Korean with blank") << u"한국 대학교"_qs;
        QTest::newRow("dash, dot, ampersand") << "Univ-1. A&B";
        QTest::newRow("empty") << "";
    }
    void usableNames() {
        QFETCH(QString, name);
        QVERIFY(UnivNameRules::isUsable(name));
    }

    // A name that cannot be stored is not taken: no restart message, the old name stays.
    void failedWriteChangesNothing() {
        storeName(QStringLiteral("ABC"));
        shared().UnivName = QStringLiteral("ABC");
        FrmUnivName dialog;
        dialog.show();
        dialog.txtUnivName->setText(QStringLiteral("XYZ"));
        {
            // Lives in its own block so that only the click runs under the failure; the file is
            // read again after it has ended.
            WriteFailure failing;
            dialog.SSComOk->click();
        }
        QCOMPARE(world_->boxes.shown().size(), 1);
        // Only the opening of the message is compared; the text after it is left open.
        QVERIFY(world_->boxes.texts().first().startsWith(QStringLiteral("57      ")));
        QVERIFY(dialog.isVisible());
        QVERIFY(!AppExit::requested());
        QCOMPARE(nameFile(world_->env), Cp949::encodeField(QStringLiteral("ABC"), 50));
        // Holds only if the dialog writes the file before it takes over the name: after a failed
        // write the file, the shared name and the running program are all as before.
        QCOMPARE(shared().UnivName, QStringLiteral("ABC"));
    }
};

QTEST_MAIN(TestFrmUnivName)
#include "tst_frmunivname.moc"

/*
 * Tests the start of the program from the splash to the moment the main window would open. A login
 * goes in two steps: Form_Load() checks for a running copy and gets the password ready, asking for
 * a first one if there is no file, and returns false when the program has to end; SSComOk_Click()
 * then judges the typed text. The main window is replaced by an opener that only counts, so
 * opened_ tells whether a login succeeded. The password file win.pss holds either a digest line or
 * a plain line, and both kinds must accept the same entries.
 */
#include <QtTest>

#include <QLockFile>

#include <optional>

#include "platform/AppExit.h"
#include "platform/Paths.h"
#include "shell/FrmLogin.h"
#include "shell/frmSplash.h"
#include "store/PasswordFile.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

namespace {
const QString kWrong = u"PASSWORD가 잘못 입력되었습니다..\n확인후 다시 입력하십시오!..."_qs;
// Shown in place of kWrong at the third wrong entry, together with the exit request.
const QString kThird = u"작업이 취소 되었습니다 ...\nPASSWORD를 확인후 다시 작업바랍니다...!!"_qs;
}  // namespace

class TestLogin : public QObject {
    Q_OBJECT

    int opened_ = 0;
    std::optional<ScriptedEnv> world_;

  private slots:
    void init() {
        world_.emplace();
        opened_ = 0;
        // The opener belongs to the class, not to one login, and this one captures the test
        // object. That is why cleanup() takes it out again.
        FrmLogin::setMainWindowOpener([this](FrmLogin*) { ++opened_; });
    }
    void cleanup() {
        FrmLogin::setMainWindowOpener({});
        world_.reset();
    }

    // Runs the same eight entries against both kinds of stored line, sixteen rows in all, so that
    // a digest and a plain line cannot come to follow different rules.
    void entries_data() {
        QTest::addColumn<bool>("digest");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        for (bool digest : {true, false}) {
            const char* kind = digest ? "digest" : "plain";
            // The plain line has blanks and mixed case of its own: "  sEcReT1 " must match
            // "Secret1", so the stored side is trimmed and compared without case just like the
            // typed one.
            const QString stored = digest ? "Secret1" : "  sEcReT1 ";
            QTest::addRow("%s same", kind) << digest << stored << "Secret1" << true;
            QTest::addRow("%s other case", kind) << digest << stored << "sECRET1" << true;
            QTest::addRow("%s blanks around", kind) << digest << stored << "  SECRET1   " << true;
            QTest::addRow("%s one missing", kind) << digest << stored << "Secret" << false;
            QTest::addRow("%s one more", kind) << digest << stored << "Secret12" << false;
            QTest::addRow("%s one changed", kind) << digest << stored << "Secret2" << false;
            QTest::addRow("%s empty", kind) << digest << stored << "" << false;
            // Hangul has no letter case, so this row shows that trimming and comparing leave such
            // text whole; the typed side has a leading blank.
            QTest::addRow("%s korean", kind) << digest << u"비밀번호"_qs << u" 비밀번호"_qs << true;
        }
    }
    void entries() {
        QFETCH(bool, digest);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        // A digest line is made by the program's own writer, a plain line is put down byte by
        // byte. UTF-8 and Latin-1 give the same bytes only for ASCII text, which is how the branch
        // tells the Korean row apart; that row takes ready-made bytes, since Latin-1 has no
        // Hangul.
        if (digest)
            QVERIFY(PasswordFile::write(stored));
        else
            world_->env.writeFile("win.pss",
                                  stored.toUtf8() == stored.toLatin1()
                                      ? stored.toLatin1() + "\r\n"
                                      : QByteArray("\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\r\n"));
        FrmLogin login;
        QVERIFY(login.Form_Load());
        login.txtPassword->setText(typed);
        login.SSComOk_Click();
        QCOMPARE(opened_, match ? 1 : 0);
        QCOMPARE(world_->boxes.shown().size(), match ? 0 : 1);
        if (!match) {
            QCOMPARE(world_->boxes.shown().first().text, kWrong);
            QCOMPARE(world_->boxes.shown().first().title, u"Password 입력 오류"_qs);
            QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
            // A wrong entry empties the box, so the next try does not start behind the old text.
            QVERIFY(login.txtPassword->text().isEmpty());
        }
        // One wrong entry is below the limit of three, so the program goes on in every row.
        QVERIFY(!AppExit::requested());
    }

    void digestLineIsSaltedAndSelfDescribing() {
        // Letters that hex digits never hold, so that the line cannot show them by chance.
        QVERIFY(PasswordFile::write("quiz"));
        const QByteArray first = world_->env.readFile("win.pss");
        QVERIFY(PasswordFile::write("quiz"));
        const QByteArray second = world_->env.readFile("win.pss");
        QVERIFY(first != second);  // a new salt each time
        QVERIFY(first.startsWith("pbkdf2-sha256$"));
        QVERIFY(first.endsWith("\r\n"));
        // Upper case on both sides, so the password cannot stand in the line in another letter
        // case unnoticed.
        QVERIFY(!first.toUpper().contains("QUIZ"));
        // " Quiz " matches a line made from "quiz": blanks and letter case must be evened out
        // before the digest is computed, because two digests cannot be compared loosely
        // afterwards.
        QVERIFY(PasswordFile::matches(QString::fromLatin1(first.trimmed()), " Quiz "));
    }

    void firstRunWritesDigestLine() {
        // The answer is laid ready before Form_Load(), because the entry box is shown and answered
        // inside that call. One letter is enough for a password.
        world_->boxes.type("k");
        FrmLogin login;
        QVERIFY(login.Form_Load());
        QCOMPARE(world_->boxes.shown().size(), 1);
        const ShownBox& box = world_->boxes.shown().first();
        QCOMPARE(box.kind, ShownBox::Kind::Input);
        // The entry box must hide what is typed, as it asks for a new password.
        QVERIFY(box.masked);
        QCOMPARE(box.text,
                 u"현재 설정된 Password가 없습니다!...\nPassword를 설정해 주십시요!..."_qs);
        const QString line = QString::fromLatin1(world_->env.readFile("win.pss")).trimmed();
        QVERIFY(PasswordFile::isDigestLine(line));
        // Set as "k" and entered as "K": the first password follows the same rule on letter case
        // as a later login.
        login.txtPassword->setText("K");
        login.SSComOk_Click();
        QCOMPARE(opened_, 1);
    }

    void firstRunRefused_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancelled") << true << "";
        QTest::newRow("empty") << false << "";
        // Blanks are trimmed from a password, so an answer of blanks only is no password at all
        // and counts as empty.
        QTest::newRow("blanks only") << false << "    ";
    }
    void firstRunRefused() {
        QFETCH(bool, cancel);
        QFETCH(QString, answer);
        if (cancel)
            world_->boxes.cancelInput();
        else
            world_->boxes.type(answer);
        FrmLogin login;
        QVERIFY(!login.Form_Load());
        QVERIFY(AppExit::requested());
        // Nothing may be written on a refusal. A file left here would keep the next start from
        // asking for a first password.
        QVERIFY(!world_->env.exists("win.pss"));
        QCOMPARE(world_->boxes.shown().size(), 1);  // no message after the entry box
    }

    void firstPasswordWriteFailureEnds() {
        // This copy takes the single-copy lock first, so that only the password write fails.
        QVERIFY(PasswordFile::write("old"));
        FrmLogin first;
        QVERIFY(first.Form_Load());
        // Without the file the next Form_Load() is a first run again and asks for a password,
        // which it then has to write.
        QVERIFY(QFile::remove(world_->env.programFolder() + "/win.pss"));
        world_->boxes.type("abc");
        FrmLogin login;
        {
            // Ends with the block, so only the second Form_Load() meets the failing write.
            WriteFailure full;
            QVERIFY(!login.Form_Load());
        }
        QVERIFY(AppExit::requested());
        // The entry box comes first, then the error box at index 1. No file may remain, not even
        // an empty one, since an empty file counts as unreadable.
        QCOMPARE(world_->boxes.shown().size(), 2);
        QCOMPARE(world_->boxes.shown().at(1).icon, MsgIcon::Critical);
        QVERIFY(!world_->env.exists("win.pss"));
    }

    // The third wrong entry brings another message and ends the program. The exit request alone
    // does not stop the code that is running, so the login itself must refuse what is typed after
    // it.
    void thirdWrongEntryEnds() {
        QVERIFY(PasswordFile::write("right"));
        FrmLogin login;
        QVERIFY(login.Form_Load());
        for (int i = 0; i < 3; ++i) {
            login.txtPassword->setText("wrong");
            login.SSComOk_Click();
        }
        QCOMPARE(world_->boxes.texts(), QStringList({kWrong, kWrong, kThird}));
        QCOMPARE(world_->boxes.shown().last().title, u"Password 입력 오류"_qs);
        QVERIFY(AppExit::requested());
        // No further chance.
        login.txtPassword->setText("right");
        // Even the right password opens nothing now.
        login.SSComOk_Click();
        QCOMPARE(opened_, 0);
    }

    void twoWrongThenRight() {
        QVERIFY(PasswordFile::write("right"));
        FrmLogin login;
        QVERIFY(login.Form_Load());
        // The limit counts wrong entries, not entries: the third one is still compared, and
        // "RIGHT" opens the main window after two messages.
        for (const char* typed : {"a", "b", "RIGHT"}) {
            login.txtPassword->setText(typed);
            login.SSComOk_Click();
        }
        QCOMPARE(opened_, 1);
        QCOMPARE(world_->boxes.shown().size(), 2);
        QVERIFY(!AppExit::requested());
    }

    void enterActsAsButton() {
        QVERIFY(PasswordFile::write("pw"));
        FrmLogin login;
        QVERIFY(login.Form_Load());
        login.show();
        QTest::keyClicks(login.txtPassword, "px");
        QTest::keyClick(login.txtPassword, Qt::Key_Return);
        QCOMPARE(world_->boxes.texts(), QStringList{kWrong});
        // One press of Enter must count as one attempt. If both the box and the button answered
        // the key, this would be 2.
        QCOMPARE(login.attempts(), 1);
        // Typed as keys, not set as text, so it relies on the box having been emptied: with "px"
        // still there the entry would read "pxPw" and fail.
        QTest::keyClicks(login.txtPassword, "Pw");
        // Key_Return above is the main Enter key, Key_Enter the one on the number pad; both must
        // confirm.
        QTest::keyClick(login.txtPassword, Qt::Key_Enter);
        QCOMPARE(opened_, 1);
    }

    void secondCopyIsRefused() {
        QVERIFY(PasswordFile::write("pw"));
        QLockFile other(world_->env.programFolder() + "/carddesk.lock");
        // Zero means no waiting. While this object holds the lock file in the program folder, the
        // login sees a copy that is already running.
        QVERIFY(other.tryLock(0));
        FrmLogin login;
        QVERIFY(!login.Form_Load());
        // The only box: the lock is checked before anything is asked about passwords.
        QCOMPARE(world_->boxes.texts(), QStringList{u"프로그램이 이미 실행중입니다. "_qs});
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Information);
        QVERIFY(AppExit::requested());
    }

    // A plain line is turned into a digest only once an entry has matched it. The typed "oldpass"
    // differs in case from the stored "OldPass", and the new line still accepts any case.
    void plainLineBecomesDigestAfterGoodLogin() {
        world_->env.writeFile("win.pss", "OldPass\r\n");
        FrmLogin login;
        QVERIFY(login.Form_Load());
        login.txtPassword->setText("oldpass");
        login.SSComOk_Click();
        QCOMPARE(opened_, 1);
        const QString line = QString::fromLatin1(world_->env.readFile("win.pss")).trimmed();
        QVERIFY(PasswordFile::isDigestLine(line));
        QVERIFY(PasswordFile::matches(line, "OLDPASS"));
        QVERIFY(!line.contains("OldPass", Qt::CaseInsensitive));
    }

    void plainLineKeptAfterWrongEntry() {
        world_->env.writeFile("win.pss", "OldPass\r\n");
        FrmLogin login;
        QVERIFY(login.Form_Load());
        login.txtPassword->setText("nope");
        login.SSComOk_Click();
        // Compared byte by byte with the line end: a wrong entry must not touch the file, or the
        // real password would be lost.
        QCOMPARE(world_->env.readFile("win.pss"), QByteArray("OldPass\r\n"));
    }

    void unreadablePasswordFileEnds() {
        // An empty file is not the same as no file. It is an error that ends the program, not a
        // first run, so emptying the file does not let a new password be set.
        world_->env.writeFile("win.pss", QByteArray());
        FrmLogin login;
        QVERIFY(!login.Form_Load());
        QVERIFY(AppExit::requested());
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY(world_->boxes.shown().first().text.contains('\n'));
        QVERIFY(world_->boxes.shown().first().text.startsWith("62\n"));
    }

    // A digest line's iteration count is taken only near the one the program writes; any
    // other is a damaged file and is never computed (2147483647 rounds would hold the login
    // for hours). The count is judged before anything is computed, and those checks come
    // first: a missing bound fails here at once, not by a time-out.
    void iterationCount_data() {
        QTest::addColumn<QString>("count");  // empty: the program's own; "x100": 100 times it
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("own count") << "" << true;
        QTest::newRow("2147483647") << "2147483647" << false;
        // Worked out from the program's own count at run time, so the row stays right when that
        // count changes.
        QTest::newRow("a hundred times the own") << "x100" << false;
        QTest::newRow("not a number") << "many" << false;
    }
    void iterationCount() {
        QFETCH(QString, count);
        QFETCH(bool, accepted);
        // Starts from a good line and changes only its second part, the count. A refusal can then
        // have no other cause.
        QStringList parts = PasswordFile::makeDigestLine("pw").split('$');
        QCOMPARE(parts.size(), 4);
        // The product is taken in 64 bits so that it cannot overflow an int.
        if (count == u"x100")
            parts[1] = QString::number(parts[1].toLongLong() * 100);
        else if (!count.isEmpty())
            parts[1] = count;
        const QString line = parts.join('$');
        world_->env.writeFile("win.pss", line.toLatin1() + "\r\n");

        // Reading the file, Form_Load() and matches() must all give the same verdict as
        // isDigestLine(). A line with a bad count is not taken for a plain password either:
        // readFirstLine() gives no value, so its text can never be typed in as the password.
        QCOMPARE(PasswordFile::isDigestLine(line), accepted);
        QCOMPARE(PasswordFile::readFirstLine().has_value(), accepted);
        FrmLogin login;
        QCOMPARE(login.Form_Load(), accepted);
        QCOMPARE(AppExit::requested(), !accepted);
        if (accepted) {
            QVERIFY(world_->boxes.shown().isEmpty());
            login.txtPassword->setText("PW");
            login.SSComOk_Click();
            QCOMPARE(opened_, 1);
        } else {
            // The message of a password file that cannot be read.
            QCOMPARE(world_->boxes.shown().size(), 1);
            QVERIFY2(world_->boxes.texts().first().startsWith("321\n"),
                     qPrintable(world_->boxes.texts().first()));
            QVERIFY(world_->boxes.texts().first().contains("win.pss"));
            QCOMPARE(opened_, 0);
        }
        // Unchanged in both cases: a refused line is left as it was found, and a good digest line
        // is not written anew at login.
        QCOMPARE(world_->env.readFile("win.pss"), line.toLatin1() + "\r\n");
        // The password is right in every row, so false here comes from the count alone.
        QCOMPARE(PasswordFile::matches(line, "pw"), accepted);
    }

    void checkBoxSetsOdbcRegister() {
        QVERIFY(PasswordFile::write("pw"));
        FrmLogin login;
        QVERIFY(login.Form_Load());
        // On after loading. The box works the other way round: checking it turns the flag off,
        // clearing it turns the flag on.
        QVERIFY(shared().OdbcRegister);
        login.Check1->setChecked(true);
        QVERIFY(!shared().OdbcRegister);
        login.Check1->setChecked(false);
        QVERIFY(shared().OdbcRegister);
    }

    void closeBoxEndsProgram() {
        QVERIFY(PasswordFile::write("pw"));
        FrmLogin login;
        QVERIFY(login.Form_Load());
        login.show();
        login.close();
        // Closing the login box without a password must end the program, not just hide the window.
        QVERIFY(AppExit::requested());
    }

    void splashShowsNameThenLogin_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("univName");
        QTest::newRow("no file") << QByteArray() << u"carddesk 카드 발급시스템"_qs << "";
        // Three blanks, six bytes of name and 41 NULs make a record of 50 bytes. Both the blanks
        // before the name and the NULs after it must go before it is shown or shared.
        QTest::newRow("blanks and NULs")
            << (QByteArray("   \xC7\xD1\xB1\xB9\xB4\xEB") + QByteArray(41, '\0'))
            << u"사용자 : 한국대"_qs << u"한국대"_qs;
    }
    void splashShowsNameThenLogin() {
        QFETCH(QByteArray, record);
        QFETCH(QString, label);
        QFETCH(QString, univName);
        QVERIFY(PasswordFile::write("pw"));
        if (!record.isEmpty())
            world_->env.writeFile("USERNAME.cfg", record);
        frmSplash::setIntervalMs(20);
        frmSplash splash;
        QWidget* login = nullptr;
        // Connected before Form_Load(), so the signal cannot be missed however short the interval
        // is.
        connect(&splash, &frmSplash::loginShown, this, [&login](QWidget* w) { login = w; });
        splash.Form_Load();
        splash.show();
        QCOMPARE(splash.lblCompany->text(), label);
        QCOMPARE(shared().UnivName, univName);
        splash.close();  // a click or close does not end it early
        QVERIFY(splash.isVisible());
        // Keeps the event loop running until the splash's 20 ms have passed and the login is
        // shown.
        QTRY_VERIFY(login != nullptr);
        QVERIFY(login->isVisible());
        QVERIFY(!splash.isVisible());
        QCOMPARE(login->windowTitle(), u"비밀번호 입력"_qs);
        // The signal hands over a bare pointer, and the test deletes the login before cleanup()
        // takes the environment away.
        delete login;
        QVERIFY(world_->boxes.shown().isEmpty());
    }

    // The splash stays on top of every window, so it is gone before the login asks for the
    // first password.
    void splashGoneBeforeFirstPassword() {
        frmSplash::setIntervalMs(20);
        frmSplash splash;
        QList<bool> splashVisibleAtBox;
        // Takes the place of the scripted answers, because the moment matters here: it notes
        // whether the splash is visible while the box is up, then answers with a password.
        Dialogs::setHandler([&](const ShownBox&) {
            splashVisibleAtBox << splash.isVisible();
            Dialogs::Answer answer;
            answer.text = QStringLiteral("pw");
            return answer;
        });
        QWidget* login = nullptr;
        connect(&splash, &frmSplash::loginShown, this, [&login](QWidget* w) { login = w; });
        splash.Form_Load();
        splash.show();
        QTRY_VERIFY(login != nullptr);
        // One entry with the value false: exactly one box was shown, and the splash was already
        // hidden by then.
        QCOMPARE(splashVisibleAtBox, QList<bool>{false});
        QVERIFY(world_->env.exists("win.pss"));
        delete login;
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"

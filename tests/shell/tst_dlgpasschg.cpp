/*
 * Drives the password change dialog through its boxes, buttons and Return key, and compares its
 * messages, focus and the bytes of win.pss. Each test gets a fresh ScriptedEnv, which holds the
 * files and records the message boxes. The file must be written before the dialog is created or
 * executed, since a missing or empty one closes it at once. Accepted changes are checked with
 * PasswordFile, the rule the login uses too; the other tests make sure the old bytes survive.
 */
#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "platform/AppExit.h"
#include "shell/DlgPassChg.h"
#include "store/PasswordFile.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

namespace {

// The messages are compared in full, line breaks included. refusals() also picks its focus checks
// by comparing with kWrongCurrent, so that text must stay different from the others.
const QString kWrongCurrent = QStringLiteral("기존 Password를 확인후 다시 작업 바랍니다.");
const QString kTooShort =
    QStringLiteral("Password는 최소 4자리 이상입니다.\n변경할 Password를 다시 입력바랍니다.");
const QString kDiffers = QStringLiteral(
    "변경 Password가 서로 일치하지 않습니다.\n변경할 Password를 확인 후 다시 작업바랍니다.");
const QString kChanged = QStringLiteral("Password가 변경되었습니다.!");

const QString kPasswordFile = QStringLiteral("win.pss");

// A file that cannot be read gives an empty string, so the checks that follow fail instead of
// using an empty optional.
QString storedLine() {
    return PasswordFile::readFirstLine().value_or(QString());
}

}  // namespace

class TestDlgPassChg : public QObject {
    Q_OBJECT
  private slots:
    // Made once before the first test, since the tests that need a stored password can share the
    // same line.
    void initTestCase() { digestOfOld_ = PasswordFile::makeDigestLine(QStringLiteral("old1")); }
    // A new world for each test keeps its files, recorded boxes and exit request from reaching the
    // next one.
    void init() { world_.emplace(); }
    void cleanup() { world_.reset(); }

    void refusals_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("retry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // A wrong current password is reported without a title, unlike the refusals of the new
        // password below.
        QTest::newRow("current wrong") << "old2"
                                       << "abcd"
                                       << "abcd" << kWrongCurrent << "";
        QTest::newRow("current empty") << ""
                                       << "abcd"
                                       << "abcd" << kWrongCurrent << "";
        QTest::newRow("new of 3") << "old1"
                                  << "abc"
                                  << "abc" << kTooShort << "Password변경 오류";
        // Four characters are typed, but the blank does not count: three are left, one short of
        // the minimum.
        QTest::newRow("new of 4 with a leading blank")
            << "old1"
            << " abc"
            << " abc" << kTooShort << "Password변경 오류";
        QTest::newRow("retype differs") << "old1"
                                        << "abcd"
                                        << "abce" << kDiffers << "Password변경 오류";
        // The two new entries must agree in letter case, although a stored digest later matches in
        // either case.
        QTest::newRow("retype differs in letter case") << "old1"
                                                       << "abcd"
                                                       << "ABCD" << kDiffers << "Password변경 오류";
    }
    // Every refusal leaves the dialog open and the file untouched. What happens to the boxes
    // depends on the cause: a wrong current password keeps the typed text and returns to that box,
    // while a bad new password empties both new boxes and returns to the first of them.
    void refusals() {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, retry);
        QFETCH(QString, text);
        QFETCH(QString, title);
        storeOldPassword();
        const QByteArray before = passwordFile();
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(current);
        dialog.TxtNewPass->setText(newPassword);
        dialog.TxtRetryPass->setText(retry);
        dialog.SSComOk->click();

        QCOMPARE(world_->boxes.texts(), QStringList{text});
        QCOMPARE(world_->boxes.shown().first().title, title);
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(passwordFile(), before);
        if (text == kWrongCurrent) {
            QCOMPARE(dialog.focusWidget(), dialog.TxtCurrentPass);
            QCOMPARE(dialog.TxtCurrentPass->text(), current);
            QCOMPARE(dialog.TxtNewPass->text(), newPassword);
        } else {
            QCOMPARE(dialog.focusWidget(), dialog.TxtNewPass);
            QCOMPARE(dialog.TxtNewPass->text(), QString());
            QCOMPARE(dialog.TxtRetryPass->text(), QString());
        }
    }

    // The login reads the same file with the same rule.
    void changedPasswordIsTheLogin() {
        storeOldPassword();
        DlgPassChg dialog;
        dialog.show();
        // Against a digest line neither the outer blanks nor the letter case count, so this
        // matches the stored old1.
        dialog.TxtCurrentPass->setText(QStringLiteral(" OLD1 "));
        // The two entries differ in their outer blanks alone and count as equal, since both are
        // trimmed to New7.
        dialog.TxtNewPass->setText(QStringLiteral("  New7  "));
        dialog.TxtRetryPass->setText(QStringLiteral("New7"));
        dialog.SSComOk->click();

        QCOMPARE(world_->boxes.texts(), QStringList{kChanged});
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Question);
        QCOMPARE(world_->boxes.shown().first().title, QStringLiteral("Password 변경완료"));
        QVERIFY(!dialog.isVisible());
        const QString line = storedLine();
        QVERIFY(PasswordFile::isDigestLine(line));
        // The upper-case spelling is not readable in the file either; the digest line stands in
        // its place.
        QVERIFY(!passwordFile().contains("NEW7"));
        QVERIFY(PasswordFile::matches(line, QStringLiteral("new7")));
        QVERIFY(PasswordFile::matches(line, QStringLiteral(" NEW7")));
        QVERIFY(!PasswordFile::matches(line, QStringLiteral("old1")));
    }

    // A plain line of an earlier installation matches only in its own letter case, and the
    // change leaves a digest line.
    void plainLineIsReplaced() {
        world_->env.writeFile(kPasswordFile, "Secret\r\n");
        DlgPassChg dialog;
        dialog.show();
        // The stored line is plain text, so secret does not match Secret. Return in this box runs
        // the check without the OK button.
        dialog.TxtCurrentPass->setText(QStringLiteral("secret"));
        QTest::keyClick(dialog.TxtCurrentPass, Qt::Key_Return);
        QCOMPARE(world_->boxes.texts(), QStringList{kWrongCurrent});

        dialog.TxtCurrentPass->setText(QStringLiteral(" Secret "));
        // Text already standing in the new box must be gone once the current password is accepted,
        // or the typing below would be added to it.
        dialog.TxtNewPass->setText(QStringLiteral("typed before"));
        QTest::keyClick(dialog.TxtCurrentPass, Qt::Key_Return);
        QCOMPARE(world_->boxes.shown().size(), 1);
        QCOMPARE(dialog.TxtNewPass->text(), QString());
        QCOMPARE(dialog.focusWidget(), dialog.TxtNewPass);

        // The new password may equal the old one. The change still has an effect here, because the
        // plain line becomes a digest line.
        QTest::keyClicks(dialog.TxtNewPass, QStringLiteral("Secret"));
        QTest::keyClick(dialog.TxtNewPass, Qt::Key_Return);  // moves on, checks nothing
        QCOMPARE(world_->boxes.shown().size(), 1);
        QCOMPARE(dialog.focusWidget(), dialog.TxtRetryPass);
        QTest::keyClicks(dialog.TxtRetryPass, QStringLiteral("Secret"));
        QTest::keyClick(dialog.TxtRetryPass, Qt::Key_Return);  // as 확인
        QCOMPARE(world_->boxes.texts().last(), kChanged);
        QVERIFY(PasswordFile::isDigestLine(storedLine()));
        // SECRET would not have matched the plain line; it matches now because digest lines ignore
        // letter case.
        QVERIFY(PasswordFile::matches(storedLine(), QStringLiteral("SECRET")));
    }

    // The form is filled in validly before it is cancelled, so pressing OK would have changed the
    // file. Cancel drops the entries without a message.
    void cancelWritesNothing() {
        storeOldPassword();
        const QByteArray before = passwordFile();
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(QStringLiteral("old1"));
        QTest::keyClick(dialog.TxtCurrentPass, Qt::Key_Return);
        dialog.TxtNewPass->setText(QStringLiteral("abcd"));
        dialog.TxtRetryPass->setText(QStringLiteral("abcd"));
        dialog.SSComCancel->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(world_->boxes.shown().isEmpty());
        QCOMPARE(passwordFile(), before);
    }

    // exec() returns by itself, without a click: with no file there is nothing to compare against,
    // so the dialog reports that, asks for the program to end and creates no file.
    void noPasswordFileEndsTheProgram() {
        DlgPassChg dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(world_->boxes.texts(), QStringList{u"현재 설정된 Password가 없습니다!..."_qs});
        QCOMPARE(world_->boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(AppExit::requested());
        QVERIFY(!world_->env.exists(kPasswordFile));
    }

    // The file is there but has no first line. Unlike a missing file, this closes the dialog alone
    // and lets the program go on.
    void unreadableFileClosesTheDialog() {
        world_->env.writeFile(kPasswordFile, QByteArray());
        DlgPassChg dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY(world_->boxes.texts().first().startsWith(QStringLiteral("62\n")));
        QVERIFY(!AppExit::requested());
        QCOMPARE(passwordFile(), QByteArray());
    }

    void failedWriteKeepsTheOldPassword() {
        storeOldPassword();
        const QByteArray before = passwordFile();
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(QStringLiteral("old1"));
        dialog.TxtNewPass->setText(QStringLiteral("abcd"));
        dialog.TxtRetryPass->setText(QStringLiteral("abcd"));
        {
            // Writing fails just inside this block, so the checks below meet a working file system
            // again.
            WriteFailure failing;
            dialog.SSComOk->click();
        }
        QCOMPARE(world_->boxes.shown().size(), 1);
        QVERIFY(world_->boxes.texts().first().startsWith(QStringLiteral("57      ")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(passwordFile(), before);
        // The old password still opens the file, so a failed save does not lock the user out.
        QVERIFY(PasswordFile::matches(storedLine(), QStringLiteral("old1")));
    }

  private:
    // win.pss holding the digest line of "old1".
    void storeOldPassword() const {
        // Latin-1 is enough for the digest line, and the line end is added here because
        // makeDigestLine() is given just the password.
        world_->env.writeFile(kPasswordFile, digestOfOld_.toLatin1() + "\r\n");
    }
    QByteArray passwordFile() const { return world_->env.readFile(kPasswordFile); }

    QString digestOfOld_;
    // Optional so that init() can build the world and cleanup() can destroy it around each test,
    // while the test object itself lives on.
    std::optional<ScriptedEnv> world_;
};

QTEST_MAIN(TestDlgPassChg)
#include "tst_dlgpasschg.moc"

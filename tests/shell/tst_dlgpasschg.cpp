#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "platform/AppExit.h"
#include "shell/DlgPassChg.h"
#include "store/PasswordFile.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

namespace {

const QString kWrongCurrent = QStringLiteral("기존 Password를 확인후 다시 작업 바랍니다.");
const QString kTooShort =
    QStringLiteral("Password는 최소 4자리 이상입니다.\n변경할 Password를 다시 입력바랍니다.");
const QString kDiffers = QStringLiteral(
    "변경 Password가 서로 일치하지 않습니다.\n변경할 Password를 확인 후 다시 작업바랍니다.");
const QString kChanged = QStringLiteral("Password가 변경되었습니다.!");

QByteArray passwordFile(const TestEnv& env) {
    return env.readFile(QString::fromLatin1(PasswordFile::FileName));
}

QString storedLine() {
    return PasswordFile::readFirstLine().value_or(QString());
}

}  // namespace

class TestDlgPassChg : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { digestOfOld_ = PasswordFile::makeDigestLine(QStringLiteral("old1")); }

    void refusals_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("retry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("current wrong") << "old2"
                                       << "abcd"
                                       << "abcd" << kWrongCurrent << "";
        QTest::newRow("current empty") << ""
                                       << "abcd"
                                       << "abcd" << kWrongCurrent << "";
        QTest::newRow("new of 3") << "old1"
                                  << "abc"
                                  << "abc" << kTooShort << "Password변경 오류";
        QTest::newRow("new of 4 with a leading blank")
            << "old1"
            << " abc"
            << " abc" << kTooShort << "Password변경 오류";
        QTest::newRow("retype differs") << "old1"
                                        << "abcd"
                                        << "abce" << kDiffers << "Password변경 오류";
        QTest::newRow("retype differs in letter case") << "old1"
                                                       << "abcd"
                                                       << "ABCD" << kDiffers << "Password변경 오류";
    }
    void refusals() {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, retry);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TestEnv env;
        BoxScript boxes;
        storeOldPassword(env);
        const QByteArray before = passwordFile(env);
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(current);
        dialog.TxtNewPass->setText(newPassword);
        dialog.TxtRetryPass->setText(retry);
        dialog.SSComOk->click();

        QCOMPARE(boxes.texts(), QStringList{text});
        QCOMPARE(boxes.shown().first().title, title);
        QCOMPARE(boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(passwordFile(env), before);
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
        TestEnv env;
        BoxScript boxes;
        storeOldPassword(env);
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(QStringLiteral(" OLD1 "));
        dialog.TxtNewPass->setText(QStringLiteral("  New7  "));
        dialog.TxtRetryPass->setText(QStringLiteral("New7"));
        dialog.SSComOk->click();

        QCOMPARE(boxes.texts(), QStringList{kChanged});
        QCOMPARE(boxes.shown().first().icon, MsgIcon::Question);
        QCOMPARE(boxes.shown().first().title, QStringLiteral("Password 변경완료"));
        QVERIFY(!dialog.isVisible());
        const QString line = storedLine();
        QVERIFY(PasswordFile::isDigestLine(line));
        QVERIFY(!passwordFile(env).contains("NEW7"));
        QVERIFY(PasswordFile::matches(line, QStringLiteral("new7")));
        QVERIFY(PasswordFile::matches(line, QStringLiteral(" NEW7")));
        QVERIFY(!PasswordFile::matches(line, QStringLiteral("old1")));
    }

    // A plain line of an earlier installation matches only in its own letter case, and the
    // change leaves a digest line.
    void plainLineIsReplaced() {
        TestEnv env;
        BoxScript boxes;
        env.writeFile(QString::fromLatin1(PasswordFile::FileName), "Secret\r\n");
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(QStringLiteral("secret"));
        QTest::keyClick(dialog.TxtCurrentPass, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{kWrongCurrent});

        dialog.TxtCurrentPass->setText(QStringLiteral(" Secret "));
        dialog.TxtNewPass->setText(QStringLiteral("typed before"));
        QTest::keyClick(dialog.TxtCurrentPass, Qt::Key_Return);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(dialog.TxtNewPass->text(), QString());
        QCOMPARE(dialog.focusWidget(), dialog.TxtNewPass);

        QTest::keyClicks(dialog.TxtNewPass, QStringLiteral("Secret"));
        QTest::keyClick(dialog.TxtNewPass, Qt::Key_Return);  // moves on, checks nothing
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(dialog.focusWidget(), dialog.TxtRetryPass);
        QTest::keyClicks(dialog.TxtRetryPass, QStringLiteral("Secret"));
        QTest::keyClick(dialog.TxtRetryPass, Qt::Key_Return);  // as 확인
        QCOMPARE(boxes.texts().last(), kChanged);
        QVERIFY(PasswordFile::isDigestLine(storedLine()));
        QVERIFY(PasswordFile::matches(storedLine(), QStringLiteral("SECRET")));
    }

    void cancelWritesNothing() {
        TestEnv env;
        BoxScript boxes;
        storeOldPassword(env);
        const QByteArray before = passwordFile(env);
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(QStringLiteral("old1"));
        QTest::keyClick(dialog.TxtCurrentPass, Qt::Key_Return);
        dialog.TxtNewPass->setText(QStringLiteral("abcd"));
        dialog.TxtRetryPass->setText(QStringLiteral("abcd"));
        dialog.SSComCancel->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(passwordFile(env), before);
    }

    void noPasswordFileEndsTheProgram() {
        TestEnv env;
        BoxScript boxes;
        DlgPassChg dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(boxes.texts(), QStringList{u"현재 설정된 Password가 없습니다!..."_qs});
        QCOMPARE(boxes.shown().first().icon, MsgIcon::Critical);
        QVERIFY(AppExit::requested());
        QVERIFY(!env.exists(QString::fromLatin1(PasswordFile::FileName)));
    }

    void unreadableFileClosesTheDialog() {
        TestEnv env;
        BoxScript boxes;
        env.writeFile(QString::fromLatin1(PasswordFile::FileName), QByteArray());
        DlgPassChg dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.texts().first().startsWith(QStringLiteral("62\n")));
        QVERIFY(!AppExit::requested());
        QCOMPARE(passwordFile(env), QByteArray());
    }

    void failedWriteKeepsTheOldPassword() {
        TestEnv env;
        BoxScript boxes;
        storeOldPassword(env);
        const QByteArray before = passwordFile(env);
        DlgPassChg dialog;
        dialog.show();
        dialog.TxtCurrentPass->setText(QStringLiteral("old1"));
        dialog.TxtNewPass->setText(QStringLiteral("abcd"));
        dialog.TxtRetryPass->setText(QStringLiteral("abcd"));
        {
            WriteFailure failing;
            dialog.SSComOk->click();
        }
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.texts().first().startsWith(QStringLiteral("57      ")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(passwordFile(env), before);
        QVERIFY(PasswordFile::matches(storedLine(), QStringLiteral("old1")));
    }

  private:
    // win.pss holding the digest line of "old1".
    void storeOldPassword(const TestEnv& env) const {
        env.writeFile(QString::fromLatin1(PasswordFile::FileName),
                      digestOfOld_.toLatin1() + "\r\n");
    }

    QString digestOfOld_;
};

QTEST_MAIN(TestDlgPassChg)
#include "tst_dlgpasschg.moc"

#include <QtTest>

#include <memory>

#include "platform/AppExit.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"
#include "reports/ConnectSteps.h"
#include "shell/AppWiring.h"
#include "shell/StartupHooks.h"
#include "store/ConnectModule.h"
#include "store/DatabaseCreation.h"
#include "store/DatabasePassword.h"
#include "store/ODBCSET.h"
#include "store/SharedState.h"
#include "support/OdbcFixture.h"
#include "support/TestEnv.h"

using Table = TableSchema::Table;

class TestConnectModule : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    QString dbFile(const QString& name) const { return env->programFolder() + "/UnivDB/" + name; }
    // Registration is switched on here, so a test that wants it off has to clear OdbcRegister
    // after this call. The two creation calls return an error when they fail, hence the negation.
    void setUpInstallation(const QString& univName) {
        SharedState& s = shared();
        s.UnivName = univName;
        s.DataKey = "Y";
        for (int k = 1; k <= 10; ++k) {
            s.DataName[k] = QStringLiteral("DATA%1").arg(k);
            s.DataLen[k] = "10";
        }
        // Replaces the "DATA1" set by the loop. The SQL in the tests below names this column, so
        // the two must stay in step.
        s.DataName[1] = u"학번"_qs;
        s.OdbcRegister = true;
        QVERIFY(QDir().mkpath(env->programFolder() + "/UnivDB"));
        QVERIFY(!DatabaseCreation::DBCreation());
        QVERIFY(!DatabaseCreation::IssueDBCreation());
    }
    QMap<QString, QString> section(const QString& name) const {
        return OdbcFixture::iniSection(env->odbcIni(), name);
    }

  private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    // Releasing the environment here, not in init(), matters: make_unique would build the next
    // TestEnv before the assignment destroyed the old one, and the two would overlap.
    void cleanup() { env.reset(); }

    void registersAndConnects_data() {
        QTest::addColumn<QString>("univName");
        QTest::addColumn<QString>("userDsn");
        QTest::addColumn<QString>("issueDsn");
        QTest::newRow("korean name") << u"한국대"_qs << u"USER_한국대"_qs << u"ISSUE_한국대"_qs;
        QTest::newRow("empty name") << QString() << "USER_"
                                    << "ISSUE_";
        // Data-source names hold at most 32 bytes: a long name is cut at a character.
        const QString longName = QString(25, QChar(0xB300));  // 대 x 25, 3 bytes each in UTF-8
        QTest::newRow("long korean name")
            << longName << "USER_" + longName.left(9) << "ISSUE_" + longName.left(8);
    }
    void registersAndConnects() {
        QFETCH(QString, univName);
        QFETCH(QString, userDsn);
        QFETCH(QString, issueDsn);
        setUpInstallation(univName);
        BoxScript boxes;
        QVERIFY(ConnectSteps::DBConnect());
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(!AppExit::requested());

        const auto user = section(userDsn);
        QCOMPARE(user.value("Driver"), u"SQLite3"_qs);
        QCOMPARE(user.value("Database"), dbFile("USER.mdb"));
        QCOMPARE(user.value("NoCreat"), u"1"_qs);
        QCOMPARE(user.value("Timeout"), QString::number(ODBCSET::LockTimeoutMs));
        QCOMPARE(section(issueDsn).value("Database"), dbFile("ISSUE.mdb"));

        // The shared connections reach their own tables.
        SharedState& s = shared();
        QVERIFY(s.UserConn && s.UserConn->isOpen());
        QVERIFY(s.IssueConn && s.IssueConn->isOpen());
        s.UserConn->execute(u"INSERT INTO USER_TBL (\"학번\") VALUES (?)"_qs, {u"가나다"_qs});
        QCOMPARE(s.UserConn->query(u"SELECT \"학번\" FROM USER_TBL"_qs)->text(0), u"가나다"_qs);
        QCOMPARE(s.IssueConn->query(u"SELECT COUNT(*) FROM ISSUE_TBL"_qs)->value(0).toInt(), 0);
    }

    // Registering again must correct the keys the program owns and leave foreign ones. The stale
    // entry gets an extra Description first; afterwards Database points to this installation while
    // Description is unchanged.
    void keepsOtherEntries() {
        setUpInstallation(u"한국대"_qs);
        OdbcFixture::registerDataSource(u"USER_한국대"_qs, "/elsewhere/old.mdb");
        QVERIFY(!OdbcConfig::writeUserDataSource(u"USER_한국대"_qs, {{"Description", "site"}}));
        QVERIFY(!ODBCSET::UserDSN_Set());
        const auto keys = section(u"USER_한국대"_qs);
        QCOMPARE(keys.value("Database"), dbFile("USER.mdb"));
        QCOMPARE(keys.value("Description"), u"site"_qs);
    }

    void serverDataSourcesAreLeftAlone_data() {
        QTest::addColumn<QString>("driver");  // empty: no data source before
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("none yet") << QString() << true;
        QTest::newRow("the SQLite entry") << "SQLite3" << true;
        QTest::newRow("the SQLite entry, other case") << "sqlite3" << true;
        QTest::newRow("the SQLite library")
            << "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so" << true;
        QTest::newRow("a server's entry") << "PostgreSQL Unicode" << false;
        QTest::newRow("a server's library") << "/usr/lib/odbc/psqlodbcw.so" << false;
    }
    // UserDSN_Set() decides by the Driver already registered under the name. An absent entry or
    // one for SQLite, given by name in either letter case or by library path, is rewritten; an
    // entry for another driver belongs to the site.
    void serverDataSourcesAreLeftAlone() {
        QFETCH(QString, driver);
        QFETCH(bool, rewritten);
        setUpInstallation(u"한국대"_qs);
        const QString name = u"USER_한국대"_qs;
        if (!driver.isEmpty())
            QVERIFY(!OdbcConfig::writeUserDataSource(
                name, {{"Driver", driver}, {"Servername", "db.example"}, {"Database", "card"}}));
        const auto before = section(name);
        QVERIFY(!ODBCSET::UserDSN_Set());
        const auto after = section(name);
        if (rewritten) {
            QCOMPARE(after.value("Driver"), u"SQLite3"_qs);
            QCOMPARE(after.value("Database"), dbFile("USER.mdb"));
        } else {
            // The whole section is compared, not just Driver, so a key added to the server's entry
            // would fail as well.
            QCOMPARE(after, before);
        }
    }

    void noRegistration() {
        // A name no other test registers (see OdbcFixture).
        setUpInstallation(u"미등록대"_qs);
        shared().OdbcRegister = false;
        BoxScript boxes;
        QVERIFY(!ConnectSteps::DBConnect());
        QVERIFY(OdbcFixture::iniSections(env->odbcIni()).isEmpty());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.texts().at(0).startsWith(u"DB접속오류 : 40002  "_qs),
                 qPrintable(boxes.texts().at(0)));
        QCOMPARE(boxes.shown().at(0).buttons, MsgButtons::Ok);
        QCOMPARE(boxes.shown().at(0).icon, MsgIcon::None);
        QCOMPARE(boxes.shown().at(0).title, QString());
        QVERIFY(AppExit::requested());
        QVERIFY(!shared().UserConn);
    }

    void noRegistrationWithEarlierSources() {
        setUpInstallation(u"한국대"_qs);
        OdbcFixture::registerDataSource(u"USER_한국대"_qs, dbFile("USER.mdb"));
        OdbcFixture::registerDataSource(u"ISSUE_한국대"_qs, dbFile("ISSUE.mdb"));
        shared().OdbcRegister = false;
        QFile ini(env->odbcIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray before = ini.readAll();
        ini.close();
        BoxScript boxes;
        QVERIFY(ConnectSteps::DBConnect());
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), before);
    }

    void failures_data() {
        QTest::addColumn<QString>("missingFile");
        QTest::addColumn<bool>("userOpens");
        QTest::newRow("person database missing") << "USER.mdb" << false;
        QTest::newRow("issue database missing") << "ISSUE.mdb" << true;
    }
    void failures() {
        QFETCH(QString, missingFile);
        QFETCH(bool, userOpens);
        setUpInstallation(u"한국대"_qs);
        shared().DBUserID = shared().DBPassword = u" 비밀pw "_qs;
        QVERIFY(QFile::remove(dbFile(missingFile)));
        BoxScript boxes;
        QVERIFY(!ConnectSteps::DBConnect());
        QCOMPARE(boxes.shown().size(), 1);
        const QString text = boxes.texts().at(0);
        QVERIFY2(text.startsWith(u"DB접속오류 : 40002  "_qs), qPrintable(text));
        QVERIFY(!text.contains(u"비밀pw"_qs));
        QVERIFY(AppExit::requested());
        QCOMPARE(bool(shared().UserConn), userOpens);
        QVERIFY(!shared().IssueConn);
        // The driver was told not to create a missing database.
        QVERIFY(!QFile::exists(dbFile(missingFile)));
    }

    // A database file that is no database opens without a complaint; the connection step
    // finds out by reading the table, and says which one it could not read.
    void connectionMustReachItsTable_data() {
        QTest::addColumn<QString>("damagedFile");
        QTest::addColumn<QString>("described");
        QTest::addColumn<bool>("userOpens");
        QTest::newRow("person database") << "USER.mdb" << u"USER_한국대: USER_TBL"_qs << false;
        QTest::newRow("issue database") << "ISSUE.mdb" << u"ISSUE_한국대: ISSUE_TBL"_qs << true;
    }
    void connectionMustReachItsTable() {
        QFETCH(QString, damagedFile);
        QFETCH(QString, described);
        QFETCH(bool, userOpens);
        setUpInstallation(u"한국대"_qs);
        env->writeFile("UnivDB/" + damagedFile, "this is a text file, not a database\n");
        BoxScript boxes;
        QVERIFY(!ConnectSteps::DBConnect());
        QCOMPARE(boxes.shown().size(), 1);
        const QString text = boxes.texts().at(0);
        QVERIFY2(text.startsWith(u"DB접속오류 : "_qs) && text.contains(described),
                 qPrintable(text));
        QVERIFY(AppExit::requested());
        QCOMPARE(bool(shared().UserConn), userOpens);
        QVERIFY(!shared().IssueConn);
    }

    void failedRegistrationIsReported() {
        setUpInstallation(u"한국]대"_qs);  // no data source may be named so
        BoxScript boxes;
        QVERIFY(!ConnectSteps::DBConnect());
        const QStringList texts = boxes.texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.at(0).startsWith(u"ODBC 등록오류 : "_qs), qPrintable(texts.at(0)));
        QVERIFY(texts.at(0).contains(u"USER_한국]대"_qs));
        QVERIFY(texts.at(1).startsWith(u"DB접속오류 : "_qs));
        QVERIFY(AppExit::requested());
    }

    // The data layer shows nothing and ends nothing: it tells what failed, and the start-up
    // or the maintenance command shows exactly that.
    void outcomeIsToldNotShown() {
        setUpInstallation(u"한국]대"_qs);  // no data source may be named so
        BoxScript boxes;
        const ConnectOutcome outcome = ConnectModule::DBConnect();
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(!AppExit::requested());
        QVERIFY(!outcome.connected());
        QCOMPARE(outcome.registrationErrors.size(), 1);
        QVERIFY(outcome.connectionError);
        const QStringList messages = outcome.messages();
        QCOMPARE(messages.size(), 2);
        QVERIFY(!ConnectSteps::DBConnect());
        QCOMPARE(boxes.texts(), messages);
        QVERIFY(AppExit::requested());
    }

    void secondConnectReplacesBoth() {
        setUpInstallation(u"한국대"_qs);
        BoxScript boxes;
        QVERIFY(ConnectSteps::DBConnect());
        const std::weak_ptr<DbConnection> oldUser = shared().UserConn;
        const std::weak_ptr<DbConnection> oldIssue = shared().IssueConn;
        // After a backup: the caller closed both first.
        shared().UserConn->close();
        shared().IssueConn->close();
        QVERIFY(ConnectSteps::DBConnect());
        QVERIFY(shared().UserConn->isOpen());
        QVERIFY(shared().IssueConn->isOpen());
        QVERIFY(oldUser.expired());
        QVERIFY(oldIssue.expired());
        QVERIFY(boxes.shown().isEmpty());
        // Without closing first, too.
        QVERIFY(ConnectSteps::DBConnect());
        QVERIFY(shared().UserConn->isOpen() && shared().IssueConn->isOpen());
    }

    void dataControlsConnectByName() {
        setUpInstallation(u"한국대"_qs);
        QVERIFY(ConnectSteps::DBConnect());
        shared().UserConn->execute(u"INSERT INTO USER_TBL (\"학번\") VALUES ('k1')"_qs);
        auto own = ConnectModule::openDataSource(ConnectModule::UserDataSource());
        QVERIFY(own != shared().UserConn);
        QCOMPARE(own->query(u"SELECT \"학번\" FROM USER_TBL"_qs)->text(0), u"k1"_qs);
    }

    void databasePassword_data() {
        QTest::addColumn<QByteArray>("file");  // empty: no file
        QTest::addColumn<QString>("password");
        QTest::newRow("no file") << QByteArray() << QString();
        QTest::newRow("first line") << QByteArray("s3cret\r\nsecond\n") << "s3cret";
        QTest::newRow("korean, no line end")
            << QString(u"비밀 번호"_qs).toUtf8() << u"비밀 번호"_qs;
    }
    // Only the first line counts, without its carriage return or line feed, while a blank inside
    // it is kept. A missing file reads as an empty password.
    void databasePassword() {
        QFETCH(QByteArray, file);
        QFETCH(QString, password);
        if (!file.isEmpty())
            env->writeFile(DatabasePassword::FileName, file);
        QCOMPARE(DatabasePassword::read(), password);
    }

    void startupHooksAreWired() {
        setUpInstallation(u"한국대"_qs);
        // Leaves work for one hook only: createUserDb() finds its file in place, createIssueDb()
        // has to make the file again before dbConnect() can succeed.
        QVERIFY(QFile::remove(dbFile("ISSUE.mdb")));
        env->writeFile(DatabasePassword::FileName, "pw\n");
        wireApplication();
        StartupHooks& hooks = startupHooks();
        QCOMPARE(hooks.databasePassword(), u"pw"_qs);
        QVERIFY(!hooks.createUserDb());
        QVERIFY(!hooks.createIssueDb());
        QVERIFY(QFile::exists(dbFile("ISSUE.mdb")));
        // This hook reports the opposite way round from ConnectModule::DBConnect(): a false result
        // is the success, as the open connection on the next line confirms.
        QVERIFY(!hooks.dbConnect());
        QVERIFY(shared().IssueConn && shared().IssueConn->isOpen());
        // The hooks are global and would outlive this test's environment. Assigning through the
        // reference empties the shared object itself, so later tests start unwired.
        hooks = StartupHooks();
    }
};

QTEST_MAIN(TestConnectModule)
#include "tst_connectmodule.moc"

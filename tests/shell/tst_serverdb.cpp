/*
 * Runs login, start-up and table rules over ODBC against a real PostgreSQL server, with a new
 * database each time. The order is fixed: storeInstallation() writes the design and settings,
 * pointDataSourcesAtServer() loads that design, makes its tables and registers the USER_ and
 * ISSUE_ data sources, and only then may the program connect. Results are read back with psql, so
 * the connection under test does not vouch for itself. Where no server can be had, the whole class
 * is skipped.
 */
#include <QtTest>

#include <clocale>

#include "platform/AppError.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "reports/ConnectSteps.h"
#include "shell/AppWiring.h"
#include "shell/FrmLogin.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "store/ConnectModule.h"
#include "store/DataDesign.h"
#include "store/DataSet.h"
#include "store/PasswordFile.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/ServerFixture.h"
#include "support/TestEnv.h"

// Both data sources of an installation on a PostgreSQL server whose tables the site made,
// as the README says: the login name in the data source, its password in the libpq password
// file, no database password in the program folder.
namespace {

// The menu items that must be enabled once both databases are connected. init() gives each a plain
// window, so no real one is needed.
const QStringList kDatabaseMenuItems = {"mnuInput", "mnuDatePrint", "mnuQueryList", "mnuDB",
                                        "mnuBakup"};

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestServerDb : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // The database of the running test; onServer() sends its queries there.
    QString database;
    // Never reset: QtTest uses one object for the whole run, so the names go on as site1, site2
    // and no test meets the tables of another.
    int databases = 0;

    // The stored installation of a site: design, name, settings, login password.
    void storeInstallation(const QString& univName, bool keyed = true) {
        // Names and lengths belong together by position: 학번 takes up to 10 characters, 성명 up to
        // 20. With keyed off, the tables get a counter as their key instead of the first field.
        DataDesignEntries entries;
        entries.key = keyed;
        entries.names = {u"학번"_qs, u"성명"_qs};
        entries.lens = {"10", "20"};
        QVERIFY(DataSetFile::write(DataDesign::build(entries)));
        QVERIFY(SettingsFiles::writeUnivInfo({univName}));
        VirSet settings;
        settings.IssueCnt = "1";
        QVERIFY(SettingsFiles::writeVirSet(settings));
        QVERIFY(PasswordFile::write("desk"));
        // The data source names are built from this name, so it must be the one later given to
        // pointDataSourcesAtServer().
        shared().UnivName = univName;
    }
    // The site's part: a database with the two tables of the stored design, and both data
    // sources pointing at it.
    void pointDataSourcesAtServer(const QString& univName) {
        database = QStringLiteral("site%1").arg(++databases);
        QVERIFY2(ServerFixture::makeDatabase(database), qPrintable(ServerFixture::error()));
        // Loads the stored design, and a result that tests false is the good one.
        // makeDesignTables() is given only the database name, so the design has to be loaded
        // before it.
        QVERIFY(!DataSetLoader::DATASET_Get());
        QVERIFY2(ServerFixture::makeDesignTables(database), qPrintable(ServerFixture::error()));
        // Both data sources lead to the same database; the two tables in it keep the data apart.
        for (const QString& prefix : {u"USER_"_qs, u"ISSUE_"_qs})
            ServerFixture::registerDataSource(prefix + univName, database, true);
    }
    // A failed query comes back as text, so the comparison in the test fails and shows the reason
    // from psql.
    QString onServer(const QString& sql) {
        const auto rows = ServerFixture::psql(database, sql);
        return rows ? *rows : u"psql failed: "_qs + ServerFixture::error();
    }

  private slots:
    void initTestCase() {
        // A skip in initTestCase() skips every test of the class, so a machine without a server
        // reports no failures.
        if (const auto reason = ServerFixture::unavailable())
            QSKIP(qPrintable(u"no PostgreSQL server: "_qs + *reason));
    }
    void init() {
        // The assignment makes the new environment before it drops the old one. cleanup() has
        // emptied the pointer by then, so two never exist at once.
        env = std::make_unique<TestEnv>();
        startupHooks() = StartupHooks{};
        MenuCatalog::clear();
        // Hooks and menu catalog are shared by the whole program, so they are emptied first and
        // then wired anew; the menu items are added after the wiring.
        wireApplication();
        for (const QString& item : kDatabaseMenuItems)
            MenuCatalog::add(item, {MenuWindow::Kind::Child, [](QWidget*) { return new QWidget; }});
        // libpq's password file: the data sources carry no password.
        QVERIFY(ServerFixture::usePasswordFile(env->root()));
    }
    void cleanup() {
        // The variable points into the environment's folder, so it goes before the folder does.
        qunsetenv("PGPASSFILE");
        startupHooks() = StartupHooks{};
        MenuCatalog::clear();
        env.reset();
    }

    void loginLeavesServerDataSourcesAndConnectsThere() {
        const QString univName = u"서버대"_qs;
        storeInstallation(univName);
        pointDataSourcesAtServer(univName);
        // The bytes of the ODBC settings before the login. The flag for registering data sources
        // is on during this test, yet entries that lead to a server must stay exactly as the site
        // made them.
        const QByteArray iniBefore = readAll(env->odbcIni());

        BoxScript boxes;
        bool opened = false;
        FrmLogin::setMainWindowOpener([&](FrmLogin*) { opened = true; });
        {
            // In a block of its own so that the login is gone before the program connects, as its
            // part is over by then.
            FrmLogin login;
            QVERIFY(login.Form_Load());
            QVERIFY(!login.Check1->isChecked());  // as at every start
            login.txtPassword->setText("desk");
            login.SSComOk_Click();
        }
        // The opener holds a reference to the local variable opened, so it must not outlive this
        // test.
        FrmLogin::setMainWindowOpener({});
        QVERIFY(opened);
        QVERIFY(shared().OdbcRegister);

        QVERIFY(ConnectSteps::DBConnect());
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(" | ")));
        QCOMPARE(readAll(env->odbcIni()), iniBefore);

        shared().UserConn->execute(
            u"INSERT INTO \"USER_TBL\" (\"학번\", \"성명\", \"차수\") VALUES (?, ?, ?)"_qs,
            {u"S1"_qs, u"홍길동"_qs, 1});
        shared().IssueConn->execute(
            u"INSERT INTO \"ISSUE_TBL\" (\"학번\", \"차수\", \"구분\") VALUES (?, ?, ?)"_qs,
            {u"S1"_qs, 1, u"학생증"_qs});
        // psql separates the fields of a row with a bar. Both values arriving whole shows that
        // Korean names and values pass through the ODBC driver.
        QCOMPARE(onServer(u"SELECT \"학번\", \"성명\" FROM \"USER_TBL\""_qs), u"S1|홍길동"_qs);
        QCOMPARE(onServer(u"SELECT \"구분\" FROM \"ISSUE_TBL\""_qs), u"학생증"_qs);
    }

    void startUpOnServerReachesMainWindow() {
        const QString univName = u"서버시작대"_qs;
        storeInstallation(univName);
        shared().OdbcRegister = true;  // as the login leaves it
        pointDataSourcesAtServer(univName);
        const QByteArray iniBefore = readAll(env->odbcIni());

        BoxScript boxes;
        MDIMainForm window;
        QVERIFY(window.MDIForm_Load());
        // The box texts go into the failure report, since they say why the start-up stopped.
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(" | ")));
        QCOMPARE(window.windowTitle(), univName + u" 카드 발급시스템"_qs);
        for (const QString& item : kDatabaseMenuItems)
            QVERIFY2(window.menuAction(item)->isEnabled(), qPrintable(item));
        QCOMPARE(readAll(env->odbcIni()), iniBefore);

        // Rows go to the server, none to the local files that the start-up made.
        shared().UserConn->execute(u"INSERT INTO \"USER_TBL\" (\"학번\") VALUES (?)"_qs,
                                   {u"가01"_qs});
        QCOMPARE(onServer(u"SELECT \"학번\" FROM \"USER_TBL\""_qs), u"가01"_qs);
        // NoCreat=1 keeps the SQLite driver from creating the file. Without it a wrong path would
        // give a new, empty database instead of an error.
        auto local =
            DbConnection::openConnectionString(u"DRIVER=SQLite3;NoCreat=1;Database="_qs +
                                               env->programFolder() + u"/UnivDB/USER.mdb"_qs);
        QCOMPARE(local->query(u"SELECT COUNT(*) FROM \"USER_TBL\""_qs)->value(0).toInt(), 0);
    }

    // Runs the same inserts on both kinds of design. Lengths and number ranges hold in either;
    // uniqueness and the refusal of an empty first field hold only where that field is the key.
    void designTablesKeepTheirRulesOnServer_data() {
        QTest::addColumn<bool>("keyed");
        QTest::newRow("data field 1 the key") << true;
        QTest::newRow("counter key") << false;
    }
    void designTablesKeepTheirRulesOnServer() {
        QFETCH(bool, keyed);
        const QString univName = keyed ? u"규칙대"_qs : u"번호대"_qs;
        storeInstallation(univName, keyed);
        pointDataSourcesAtServer(univName);
        auto user = ConnectModule::openDataSource(u"USER_"_qs + univName);
        auto issue = ConnectModule::openDataSource(u"ISSUE_"_qs + univName);
        // Gives the error number of a refused statement and 0 for one that went through, so each
        // insert below can be judged in one line. Only DbError is caught.
        auto errorOf = [&](DbConnection& c, const QString& sql, const QVariantList& values) {
            try {
                c.execute(sql, values);
            } catch (const DbError& e) {
                return e.number();
            }
            return 0;
        };
        const QString addUser = u"INSERT INTO \"USER_TBL\" (\"학번\", \"성명\") VALUES (?, ?)"_qs;
        const QString addIssue = u"INSERT INTO \"ISSUE_TBL\" (\"학번\", \"차수\") VALUES (?, ?)"_qs;
        QCOMPARE(errorOf(*user, addUser, {u"a1"_qs, QString()}), 0);
        // With a key, "A1" collides with the stored "a1" because letter case does not count. With
        // a counter both rows stand.
        QCOMPARE(errorOf(*user, addUser, {u"A1"_qs, u"홍"_qs}), keyed ? AppError::DuplicateKey : 0);
        QCOMPARE(errorOf(*user, addUser, {QString(), u"홍"_qs}),
                 keyed ? AppError::QueryRejected : 0);
        // Eleven characters for a field of ten: refused under both designs, not cut.
        QCOMPARE(errorOf(*user, addUser, {u"12345678901"_qs, u"홍"_qs}), AppError::QueryRejected);
        QCOMPARE(errorOf(*issue, addIssue, {u"a1"_qs, 1}), 0);
        // The key of the issue table is 학번 together with 차수: a1/2 may stand beside a1/1, while
        // A1/1 in the next line is a duplicate.
        QCOMPARE(errorOf(*issue, addIssue, {u"a1"_qs, 2}), 0);
        QCOMPARE(errorOf(*issue, addIssue, {u"A1"_qs, 1}), keyed ? AppError::DuplicateKey : 0);
        // One more than a 32-bit integer can hold (2147483647). It must be refused, not wrapped to
        // a negative number.
        QCOMPARE(errorOf(*issue, addIssue, {u"a1"_qs, 2147483648LL}), AppError::QueryRejected);
        if (!keyed) {
            // The server numbers the rows, each new one higher.
            auto ids = user->query(u"SELECT \"Auto_ID\" FROM \"USER_TBL\" ORDER BY 1"_qs);
            // The rows of "a1", "A1" and the empty 학번; the one with eleven characters was refused.
            QCOMPARE(ids->rowCount(), 3);
            // A new result already stands on its first row, so one next() reaches the second.
            ids->next();
            const qlonglong second = ids->value(0).toLongLong();
            ids->first();
            QVERIFY(second > ids->value(0).toLongLong());
        }
    }

    void koreanValuesUnderKoreanLegacyLocale() {
        // The server's driver takes the client encoding from the process's locale; the data
        // source's ConnSettings keeps Korean values whole under a Korean EUC-KR one.
        const QString locales = env->root() + "/locale";
        QVERIFY(QDir().mkpath(locales));
        QProcess localedef;
        localedef.start("localedef", {"-i", "ko_KR", "-f", "EUC-KR", locales + "/ko_KR.EUC-KR"});
        // The locale is built in the test's own folder because systems seldom carry it. Where
        // localedef is absent, fails or takes over a minute, the test is skipped.
        if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
            QSKIP(qPrintable("cannot make the ko_KR.EUC-KR locale: " +
                             QString::fromLocal8Bit(localedef.readAllStandardError()) +
                             localedef.errorString()));
        const QString univName = u"완성형대"_qs;
        storeInstallation(univName);
        pointDataSourcesAtServer(univName);

        // Copied, because the next setlocale() call may overwrite the string it returned.
        const QByteArray oldLocale = setlocale(LC_ALL, nullptr);
        const QByteArray oldAll = qgetenv("LC_ALL");
        // Set before setlocale(), which looks there for the locale just built.
        qputenv("LOCPATH", QFile::encodeName(locales));
        qputenv("LC_ALL", "ko_KR.EUC-KR");
        // Kept in a variable and checked later: a failing QVERIFY returns at once and would leave
        // the process in the Korean locale. The error below is caught and kept for the same
        // reason.
        const bool switched = setlocale(LC_ALL, "ko_KR.EUC-KR") != nullptr;
        QString read;
        QString failure;
        try {
            // Opened only after the switch, since the driver takes its client encoding from the
            // locale.
            auto user = ConnectModule::openDataSource(u"USER_"_qs + univName);
            user->execute(u"INSERT INTO \"USER_TBL\" (\"학번\", \"성명\") VALUES (?, ?)"_qs,
                          {u"가01"_qs, u"홍길동"_qs});
            read = user->query(u"SELECT \"성명\" FROM \"USER_TBL\" WHERE \"학번\" = ?"_qs,
                               {u"가01"_qs})
                       ->text(0);
        } catch (const DbError& e) {
            failure = e.error().description;
        }
        // Put back before the first check that could leave the function.
        setlocale(LC_ALL, oldLocale.constData());
        qputenv("LC_ALL", oldAll);
        qunsetenv("LOCPATH");
        QVERIFY(switched);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(read, u"홍길동"_qs);
        // Reading back over the same connection could hide a conversion that is wrong both ways
        // and cancels out. psql shows what the server really stored.
        QCOMPARE(onServer(u"SELECT \"성명\" FROM \"USER_TBL\""_qs), u"홍길동"_qs);
    }
};

QTEST_MAIN(TestServerDb)
#include "tst_serverdb.moc"

/*
 * Loads the main window over an installation stored on disk, with real SQLite files behind real
 * ODBC data sources, once through to the end and then with faults that stop it. Each case stores
 * design, name and settings, sets the shared values that splash and login would leave, and then
 * calls MDIForm_Load(). The return value, the message boxes, the files, the shared connections and
 * the menu are judged together, because a stopped start-up must leave no half-open desk. A failed
 * table creation keeps the program running, while a failed connection requests its end.
 */
#include <QtTest>

#include "platform/AppExit.h"
#include "platform/Codepage.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "shell/frmSplash.h"
#include "store/DataDesign.h"
#include "store/DataSet.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/OdbcFixture.h"
#include "support/PermissionBits.h"
#include "support/TestEnv.h"

// The start-up sequence with every real step: the stored design, real databases behind real
// data sources, the settings loader.
class TestStartup : public QObject {
    Q_OBJECT

    static QByteArray readBytes(const QString& path) {
        // For files outside the program folder such as odbc.ini, given by full path.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void storeInstallation(const QString& univName, const QString& lengthOfDataOne) {
        DataDesignEntries entries;
        entries.key = true;
        entries.names = {u"학번"_qs, u"성명"_qs};
        entries.lens = {lengthOfDataOne, "20"};
        DataSet design = DataDesign::build(entries);
        // The stored design counts its fields from 0, while the shared state counts from 1:
        // DataLen[0] here belongs to the field that is DataName[1] there.
        design.DataLen[0] = lengthOfDataOne;  // as stored, even where the dialog would refuse it
        QVERIFY(DataSetFile::write(design));
        QVERIFY(SettingsFiles::writeUnivInfo({univName}));
        VirSet settings;
        // Differs from the "0" that the shared state shows when the settings were not loaded, so a
        // case can tell whether the loader ran.
        settings.IssueCnt = "2";
        settings.PPFlag = "Y";
        QVERIFY(SettingsFiles::writeVirSet(settings));
        shared().UnivName = univName;  // as the splash read it
        shared().OdbcRegister = true;  // as the login set it
    }

  private slots:
    void init() {
        startupHooks() = StartupHooks{};
        MenuCatalog::clear();
        wireApplication();
        // The one item whose enabled state the cases read, as a sign of whether the desk is open.
        MenuCatalog::add("mnuInput",
                         {MenuWindow::Kind::Child, [](QWidget*) { return new QWidget; }});
    }
    void cleanup() {
        startupHooks() = StartupHooks{};
        MenuCatalog::clear();
    }

    void fullStartOpensBothConnections() {
        TestEnv env;
        BoxScript boxes;
        // A name used by no other test of this program: the driver manager caches look-ups.
        storeInstallation(u"시작대"_qs, "10");
        MDIMainForm window;
        const bool completed = window.MDIForm_Load();
        // Checked before `completed`, so that a start-up that stopped reports the text of its
        // message and not just a false value.
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(" | ")));
        QVERIFY(completed);
        QCOMPARE(window.windowTitle(), u"시작대 카드 발급시스템"_qs);
        // The environment is new, so both files can only come from this start-up.
        QVERIFY(env.exists("UnivDB/USER.mdb"));
        QVERIFY(env.exists("UnivDB/ISSUE.mdb"));
        QCOMPARE(shared().DataName[1], u"학번"_qs);
        QCOMPARE(shared().IssueKind, "PP");
        // Leaves the case if a connection is missing; the lines below use the pointer without
        // asking again.
        QVERIFY(shared().UserConn && shared().IssueConn);
        shared().UserConn->execute(
            u"INSERT INTO USER_TBL (\"학번\", \"성명\", \"차수\") VALUES (?, ?, ?)"_qs,
            {u"A1"_qs, u"홍길동"_qs, 2});
        auto rows = shared().UserConn->query(u"SELECT \"성명\" FROM USER_TBL"_qs);
        QCOMPARE(rows->rowCount(), 1);
        // A new result set stands on its first row, so the text can be read without moving first.
        QCOMPARE(rows->text(u"성명"_qs), u"홍길동"_qs);
        QFile ini(env.odbcIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString iniText = QString::fromUtf8(ini.readAll());
        // The section names are the prefixes USER_ and ISSUE_ followed by the stored name.
        QVERIFY(iniText.contains(u"[USER_시작대]"_qs));
        QVERIFY(iniText.contains(u"[ISSUE_시작대]"_qs));
        QVERIFY(window.menuAction("mnuInput")->isEnabled());
    }

    void failedCreationStopsAndKeepsTheDeskClosed() {
        TestEnv env;
        BoxScript boxes;
        storeInstallation(u"실패대"_qs, "abc");  // a length the database cannot take
        MDIMainForm window;
        QVERIFY(!window.MDIForm_Load());
        // The program goes on after this failure; only the desk stays closed.
        QVERIFY(!AppExit::requested());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.texts().first().endsWith(u"(USER 테이블 에러)"_qs),
                 qPrintable(boxes.texts().first()));
        QVERIFY(!env.exists("UnivDB/USER.mdb"));
        // The person table comes first, and its failure also keeps the issue database from being
        // made.
        QVERIFY(!env.exists("UnivDB/ISSUE.mdb"));
        // The settings file says "2", so the start-up stopped before the settings were loaded.
        QCOMPARE(shared().IssueCnt, "0");
        QVERIFY(!shared().UserConn);
        QVERIFY(!window.menuAction("mnuInput")->isEnabled());
        // The full start puts the name into the title; a stopped one leaves it empty.
        QVERIFY(window.windowTitle().isEmpty());
    }

    // The design stored under another letter case is the one the start-up finds and loads.
    void designInLowerCaseIsLoaded() {
        TestEnv env;
        BoxScript boxes;
        storeInstallation(u"소문자대"_qs, "10");
        // Where file names keep letter case apart, only dataset.vrl exists from here on.
        QVERIFY(QFile::rename(env.programFolder() + "/DATASET.vrl",
                              env.programFolder() + "/dataset.vrl"));
        MDIMainForm window;
        const bool completed = window.MDIForm_Load();
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(" | ")));
        QVERIFY(completed);
        QCOMPARE(shared().DataName[1], u"학번"_qs);
        QCOMPARE(shared().DataName[2], u"성명"_qs);
        shared().UserConn->execute(u"INSERT INTO USER_TBL (\"학번\", \"성명\") VALUES (?, ?)"_qs,
                                   {u"A1"_qs, u"홍길동"_qs});
        // The start-up must read the file it found and not write a second one under the usual
        // name.
        QVERIFY(!env.exists("DATASET.vrl"));
    }

    // A name read from USERNAME.cfg names the data sources only when the name dialog would
    // take it: a line break in it stops the start-up before anything is registered.
    void unusableNameInTheFileRegistersNothing_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("A LF B") << QByteArray("A\nB");
        // The file holds CP949 bytes, so the row puts the line feed straight after a two-byte
        // character.
        QTest::newRow("korean LF Z") << Cp949::encode(u"한국대"_qs) + "\nZ";
    }
    void unusableNameInTheFileRegistersNothing() {
        QFETCH(QByteArray, name);
        TestEnv env;
        BoxScript boxes;
        storeInstallation(u"먼저대"_qs, "10");
        // Replaces only the name of an otherwise complete installation, padded with blanks to the
        // fixed size of the record.
        env.writeFile("USERNAME.cfg", name.leftJustified(UnivInfo::Size, ' '));
        // Gives odbc.ini some content, without which the comparison at the end would prove
        // nothing.
        OdbcFixture::registerDataSource(u"USER_먼저대"_qs, env.root() + "/earlier.mdb");
        const QByteArray iniBefore = readBytes(env.odbcIni());
        QVERIFY(!iniBefore.isEmpty());
        frmSplash splash;
        splash.UnivName_Get();
        // The splash takes the padding off but keeps the line feed, so the bad name really reaches
        // the start-up.
        QCOMPARE(shared().UnivName, Cp949::decode(name));

        MDIMainForm window;
        QVERIFY(!window.MDIForm_Load());
        QCOMPARE(boxes.shown().size(), 1);
        const QString text = boxes.texts().first();
        QVERIFY2(text.contains("USERNAME.cfg") && text.endsWith(u"(사용자명 에러)"_qs),
                 qPrintable(text));
        QCOMPARE(readBytes(env.odbcIni()), iniBefore);
        QVERIFY(!shared().UserConn && !shared().IssueConn);
        QVERIFY(!window.menuAction("mnuInput")->isEnabled());
        QVERIFY(window.windowTitle().isEmpty());
    }

    // A connection counts only once it reaches its table: a person database that is no
    // database, or an old data source that the program cannot rewrite and that leads to
    // another database, is the connection error, and the program ends with the menus off.
    void connectionThatReachesNoTable_data() {
        QTest::addColumn<QString>("univName");  // one per row: the driver manager caches
        // A null array means that no file is written, while an empty one that is not null means a
        // file of 0 bytes.
        QTest::addColumn<QByteArray>("userMdb");
        QTest::addColumn<bool>("readOnlyIni");
        QByteArray noise(4096, '\0');
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(12);
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        QTest::newRow("random bytes") << u"잡음대"_qs << noise << false;
        QTest::newRow("text") << u"글대"_qs << QByteArray("not a database\r\n").repeated(50)
                              << false;
        QTest::newRow("0 bytes") << u"빈대"_qs << QByteArray("") << false;
        QTest::newRow("read-only odbc.ini, data source elsewhere")
            << u"옛대"_qs << QByteArray() << true;
    }
    void connectionThatReachesNoTable() {
        QFETCH(QString, univName);
        QFETCH(QByteArray, userMdb);
        QFETCH(bool, readOnlyIni);
        TestEnv env;
        BoxScript boxes;
        storeInstallation(univName, "10");
        // Asks isNull() and not isEmpty(), or the row with 0 bytes would get no file at all.
        if (!userMdb.isNull())
            env.writeFile("UnivDB/USER.mdb", userMdb);
        if (readOnlyIni) {
            const QString elsewhere = env.root() + "/elsewhere/old.mdb";
            // A database that opens without trouble but has no USER_TBL, so only a look at the
            // table can find the mistake.
            OdbcFixture::makeSqliteFile(elsewhere, {"CREATE TABLE OLD_TBL (x TEXT)"});
            OdbcFixture::registerDataSource("USER_" + univName, elsewhere);
            OdbcFixture::registerDataSource("ISSUE_" + univName, elsewhere);
            // The registration has to be finished before this, as it writes to the same file.
            QVERIFY(QFile::setPermissions(env.odbcIni(), QFile::ReadOwner | QFile::ReadUser));
        }
        const QByteArray iniBefore = readBytes(env.odbcIni());
        MDIMainForm window;
        bool completed = false;
        {
            // Held only while the window loads, which is why `completed` is declared outside the
            // block.
            PermissionBitsEnforced bits;
            completed = window.MDIForm_Load();
        }
        QVERIFY(!completed);
        QVERIFY(AppExit::requested());
        // value() gives an empty string for an index outside the list, so with no box at all the
        // check below fails instead of stopping the program.
        const QString last = boxes.texts().value(boxes.texts().size() - 1);
        QVERIFY2(last.startsWith(u"DB접속오류 : "_qs) &&
                     last.contains(u"USER_"_qs + univName + u": USER_TBL"_qs),
                 qPrintable(boxes.texts().join(" | ")));
        // Before it, the refused rewrite of the person data source.
        QCOMPARE(boxes.shown().size(), readOnlyIni ? 2 : 1);
        if (readOnlyIni)
            QVERIFY(boxes.texts().first().startsWith(u"ODBC 등록오류 : "_qs));
        // Only the person side is spoilt in the first three rows, yet neither connection may
        // remain open.
        QVERIFY(!shared().UserConn && !shared().IssueConn);
        QVERIFY(!window.menuAction("mnuInput")->isEnabled());
        // The unreadable file may be all the site has of its data, so the start-up must not
        // replace it with a new database.
        if (!userMdb.isNull())
            QCOMPARE(env.readFile("UnivDB/USER.mdb"), userMdb);
        if (readOnlyIni)
            QCOMPARE(readBytes(env.odbcIni()), iniBefore);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

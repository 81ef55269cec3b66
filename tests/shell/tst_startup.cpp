#include <QtTest>

#include "platform/AppExit.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "store/DataDesign.h"
#include "store/DataSet.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"

// The start-up sequence with every real step: the stored design, real databases behind real
// data sources, the settings loader.
class TestStartup : public QObject {
    Q_OBJECT

    static void storeInstallation(const QString& univName, const QString& lengthOfDataOne) {
        DataDesignEntries entries;
        entries.key = true;
        entries.names = {u"학번"_qs, u"성명"_qs};
        entries.lens = {lengthOfDataOne, "20"};
        DataSet design = DataDesign::build(entries);
        design.DataLen[0] = lengthOfDataOne;  // as stored, even where the dialog would refuse it
        QVERIFY(DataSetFile::write(design));
        QVERIFY(SettingsFiles::writeUnivInfo({univName}));
        VirSet settings;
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
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(" | ")));
        QVERIFY(completed);
        QCOMPARE(window.windowTitle(), u"시작대 카드 발급시스템"_qs);
        QVERIFY(env.exists("UnivDB/USER.mdb"));
        QVERIFY(env.exists("UnivDB/ISSUE.mdb"));
        QCOMPARE(shared().DataName[1], u"학번"_qs);
        QCOMPARE(shared().IssueKind, "PP");
        QVERIFY(shared().UserConn && shared().IssueConn);
        shared().UserConn->execute(
            u"INSERT INTO USER_TBL (\"학번\", \"성명\", \"차수\") VALUES (?, ?, ?)"_qs,
            {u"A1"_qs, u"홍길동"_qs, 2});
        auto rows = shared().UserConn->query(u"SELECT \"성명\" FROM USER_TBL"_qs);
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->text(u"성명"_qs), u"홍길동"_qs);
        QFile ini(env.odbcIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString iniText = QString::fromUtf8(ini.readAll());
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
        QVERIFY(!AppExit::requested());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.texts().first().endsWith(u"(USER 테이블 에러)"_qs),
                 qPrintable(boxes.texts().first()));
        QVERIFY(!env.exists("UnivDB/USER.mdb"));
        QVERIFY(!env.exists("UnivDB/ISSUE.mdb"));
        QCOMPARE(shared().IssueCnt, "0");
        QVERIFY(!shared().UserConn);
        QVERIFY(!window.menuAction("mnuInput")->isEnabled());
        QVERIFY(window.windowTitle().isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

/*
 * Checks the main window: its start-up sequence, its menus and the windows they open, and the
 * copying of the sample pictures. MDIForm_Load reaches its dialogs, databases and connection
 * through the global startupHooks, which the tests fill with steps that log their names, so the
 * order of the log shows which steps ran. Files in the test folder decide which steps are needed,
 * and the steps write the files that the real ones would leave. The hooks and MenuCatalog are
 * shared by the whole process and must be filled before the window that uses them is made.
 */
#include <QtTest>

#include <QMdiSubWindow>

#include "platform/AppExit.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuCatalog.h"
#include "shell/SamplePictures.h"
#include "shell/StartupHooks.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/TestEnv.h"

namespace {

const QString kDesignQuestion =
    u"현재 설정된 셋팅이 없습니다.\n설정창을 열려면 Yes, 프로그램 종료하려면 No를 눌러주세요"_qs;

// Start-up steps that log their calls, do what the real step leaves behind, and fail on
// request.
struct RecordingSteps {
    explicit RecordingSteps(const TestEnv& e) : env(e) {}
    // A reference, so the TestEnv has to be declared before the steps and outlive them.
    const TestEnv& env;
    // Names of the steps in the order they were called, a failing one included.
    QStringList log;
    // Name of the step that is to fail; left empty it matches none.
    QString failAt;
    // How many times the design dialog closes without saving before it writes DATASET.vrl. With 1,
    // the first call finds 1, writes nothing and leaves 0; the second finds 0 and writes the file.
    int designDialogsBeforeSave = 0;

    // Wraps a name and an effect into a start-up step. The name is logged before the failure
    // check, so a failing step appears in the log but leaves nothing behind. An empty optional
    // means success. The returned function keeps a pointer to this object, which must therefore
    // live as long as the hooks are called.
    StartupStep step(const QString& name, std::function<void()> effect = {}) {
        return [this, name, effect]() -> std::optional<AppError> {
            log << name;
            if (name == failAt)
                return AppError{999, QStringLiteral("injected")};
            if (effect)
                effect();
            return std::nullopt;
        };
    }

    void install() {
        StartupHooks& h = startupHooks();
        // Starting from empty hooks drops whatever was set before, so only the steps below are in
        // force.
        h = StartupHooks{};
        h.showDataDesignDialog = step("design dialog", [this] {
            if (designDialogsBeforeSave-- <= 0)
                env.writeFile("DATASET.vrl", QByteArray(231, ' '));
        });
        h.loadDataDesign = step("load design", [] { shared().DataKey = "N"; });
        h.createUserDb = step("create user", [this] { env.writeFile("UnivDB/USER.mdb", "db"); });
        h.createIssueDb = step("create issue", [this] { env.writeFile("UnivDB/ISSUE.mdb", "db"); });
        h.showUnivNameDialog = step("name dialog", [] {
            // QVERIFY returns from this lambda only. If the write fails, the test is marked as
            // failed, but the step still reports success and the sequence goes on.
            QVERIFY(SettingsFiles::writeUnivInfo({u"한국대"_qs}));
            shared().UnivName = u"한국대"_qs;
        });
        h.showEnvSettingsDialog = step("settings dialog", [] {
            VirSet settings;
            // A value other than the "0" seen when settings are not loaded, so that a test can
            // tell whether they were read after this dialog.
            settings.IssueCnt = "1";
            QVERIFY(SettingsFiles::writeVirSet(settings));
        });
        h.dbConnect = step("connect");
        // Not made with step: it returns a value instead of an error, so it neither appears in the
        // log nor can be made to fail.
        h.databasePassword = [] { return QStringLiteral("dbpass"); };
    }
};

// Leaves the folder as a completed first run would, so that no dialog and no database creation is
// needed. It fills files only; a test that needs the name in shared() has to set it there as well.
void writeEverything(const TestEnv& env) {
    env.writeFile("DATASET.vrl", QByteArray(231, ' '));
    env.writeFile("UnivDB/USER.mdb", "db");
    env.writeFile("UnivDB/ISSUE.mdb", "db");
    env.writeFile("Images/.keep", "");
    SettingsFiles::writeUnivInfo({u"한국대"_qs});
    SettingsFiles::writeVirSet(VirSet{});
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    // Hooks and menu entries hold pointers to local variables of the test that has just ended, so
    // both are emptied before another window can call them.
    void cleanup() {
        startupHooks() = StartupHooks{};
        MenuCatalog::clear();
    }

    void firstRunInOrder() {
        TestEnv env;
        BoxScript boxes;
        RecordingSteps steps(env);
        steps.install();
        MDIMainForm window;
        QVERIFY(window.MDIForm_Load());
        QCOMPARE(steps.log,
                 QStringList({"design dialog", "load design", "create user", "create issue",
                              "name dialog", "settings dialog", "connect"}));
        // No answer was scripted, and the sequence went on to the design dialog as it does after
        // Yes.
        QCOMPARE(boxes.texts(), QStringList{kDesignQuestion});
        QCOMPARE(boxes.shown().first().buttons, MsgButtons::YesNo);
        // None of the recorded steps writes into Images, so this folder was made by the load
        // itself.
        QVERIFY(QFileInfo(env.programFolder() + "/Images").isDir());
        QVERIFY(QFileInfo(env.programFolder() + "/UnivDB").isDir());
        QCOMPARE(window.windowTitle(), u"한국대 카드 발급시스템"_qs);
        QCOMPARE(shared().IssueCnt, "1");  // the loader ran after the settings dialog
        // The one database password serves as both user ID and password.
        QCOMPARE(shared().DBUserID, "dbpass");
        QCOMPARE(shared().DBPassword, "dbpass");
        QVERIFY(window.startupCompleted());
    }

    void secondRunShowsNothing() {
        TestEnv env;
        BoxScript boxes;
        writeEverything(env);
        shared().UnivName = u"한국대"_qs;  // as the splash read it
        RecordingSteps steps(env);
        steps.install();
        MDIMainForm window;
        QVERIFY(window.MDIForm_Load());
        // Loading the design and connecting are needed at every start, even when all files are
        // there; the other steps run only to supply what is missing.
        QCOMPARE(steps.log, QStringList({"load design", "connect"}));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(window.windowTitle(), u"한국대 카드 발급시스템"_qs);
    }

    void onlyTheMissingDatabaseIsCreated() {
        TestEnv env;
        BoxScript boxes;
        writeEverything(env);
        // After these lines UnivDB lacks any user database but still has an issue database, under
        // a name in other letter case. Only the first may be created; creating the second too
        // would mean that the file was overlooked.
        QFile::remove(env.programFolder() + "/UnivDB/USER.mdb");
        env.writeFile("UnivDB/issue.MDB", "db");  // found ignoring case
        QFile::remove(env.programFolder() + "/UnivDB/ISSUE.mdb");
        RecordingSteps steps(env);
        steps.install();
        MDIMainForm window;
        QVERIFY(window.MDIForm_Load());
        QCOMPARE(steps.log, QStringList({"load design", "create user", "connect"}));
    }

    void noAtTheDesignQuestionEnds() {
        TestEnv env;
        BoxScript boxes;
        boxes.answer(MsgAnswer::No);
        RecordingSteps steps(env);
        steps.install();
        MDIMainForm window;
        QVERIFY(!window.MDIForm_Load());
        QVERIFY(AppExit::requested());
        QVERIFY(steps.log.isEmpty());
        // The question comes before any folder is made, so answering No leaves the program folder
        // as it was.
        QVERIFY(!QFileInfo::exists(env.programFolder() + "/UnivDB"));
        QVERIFY(!QFileInfo::exists(env.programFolder() + "/Images"));
    }

    void designDialogClosedWithoutSavingAsksAgain() {
        TestEnv env;
        BoxScript boxes;
        RecordingSteps steps(env);
        steps.designDialogsBeforeSave = 1;
        steps.install();
        MDIMainForm window;
        QVERIFY(window.MDIForm_Load());
        // Closing the dialog is not taken as a failure: the load looks for the stored design again
        // and, still finding none, repeats the question.
        QCOMPARE(boxes.texts(), QStringList({kDesignQuestion, kDesignQuestion}));
        QCOMPARE(steps.log.count("design dialog"), 2);
        QCOMPARE(shared().DesignMode, "1");
    }

    void failureStopsTheSequence_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("designStored");
        QTest::addColumn<QString>("stepName");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("design dialog")
            << "design dialog" << false << u"설정 에러"_qs << QStringList{"design dialog"};
        // The same failing step gives two messages. With a stored design the step name is empty
        // and the text ends as "999 injected ()"; with a new one the name of the settings step
        // stands in the brackets.
        QTest::newRow("load design, design stored")
            << "load design" << true << "" << QStringList{"load design"};
        QTest::newRow("load design, design new") << "load design" << false << u"설정 에러"_qs
                                                 << QStringList{"design dialog", "load design"};
        QTest::newRow("user db") << "create user" << true << u"USER 테이블 에러"_qs
                                 << QStringList{"load design", "create user"};
        QTest::newRow("issue db") << "create issue" << true << u"ISSUE 테이블 에러"_qs
                                  << QStringList{"load design", "create user", "create issue"};
        QTest::newRow("name dialog")
            << "name dialog" << true << u"사용자명 에러"_qs
            << QStringList{"load design", "create user", "create issue", "name dialog"};
        QTest::newRow("settings dialog")
            << "settings dialog" << true << u"환경설정 에러"_qs
            << QStringList{"load design", "create user", "create issue", "name dialog",
                           "settings dialog"};
        QTest::newRow("connect") << "connect" << true << u"DB 접속 에러"_qs
                                 << QStringList{"load design", "create user",     "create issue",
                                                "name dialog", "settings dialog", "connect"};
    }
    void failureStopsTheSequence() {
        QFETCH(QString, step);
        QFETCH(bool, designStored);
        QFETCH(QString, stepName);
        QFETCH(QStringList, ran);
        TestEnv env;
        BoxScript boxes;
        if (designStored)
            env.writeFile("DATASET.vrl", QByteArray(231, ' '));
        RecordingSteps steps(env);
        steps.failAt = step;
        steps.install();
        // Both items get a window here, because an item without one is disabled anyway. What the
        // checks at the end see is then due to the failed start alone.
        MenuCatalog::add("mnuInput",
                         {MenuWindow::Kind::Child, [](QWidget*) { return new QWidget; }});
        MenuCatalog::add("mnuEnvSet",
                         {MenuWindow::Kind::Modal, [](QWidget*) { return new QWidget; }});
        MDIMainForm window;
        QVERIFY(!window.MDIForm_Load());
        // A failed step stops the load but not the program, unlike the answer No, which requests
        // the exit.
        QVERIFY(!AppExit::requested());
        QCOMPARE(steps.log, ran);
        QCOMPARE(boxes.texts().last(), "999 injected (" + stepName + ")");
        QVERIFY(window.windowTitle().isEmpty());
        QVERIFY(!window.startupCompleted());
        // Only the connect row runs six steps, and by then the settings dialog has written its
        // file. In the settings row the failure comes before the effect, so with five steps
        // nothing was stored.
        if (ran.size() < 6)
            QCOMPARE(shared().IssueCnt, "0");  // settings not loaded
        // The issue desk needs the connections; the settings stay reachable.
        QVERIFY(!window.menuAction("mnuInput")->isEnabled());
        QVERIFY(window.menuAction("mnuEnvSet")->isEnabled());
    }

    void menuCaptionsAndShortcuts() {
        TestEnv env;
        MDIMainForm window;
        const QList<QPair<QString, QString>> items = {
            {"mnuInput", "F1"},       {"mnuDatePrint", "F2"}, {"mnuQueryList", "F3"},
            {"mnuDB", "F4"},          {"mnuExit", "Ctrl+X"},  {"mnuPassChange", "Ctrl+P"},
            {"mnuEnvSet", "Ctrl+S"},  {"mnuPset", "Ctrl+I"},  {"mnuUnivSet", "Ctrl+R"},
            {"mnuBakup", ""},         {"mnuNewCard", "F9"},   {"mnuCardEdit", "F11"},
            {"mnuCardFileDel", "F12"}};
        for (const auto& [item, keys] : items) {
            // Checked first, because the lines below use the action through its pointer; the
            // item's name is printed if it is missing.
            QVERIFY2(window.menuAction(item), qPrintable(item));
            QCOMPARE(window.menuAction(item)->shortcut().toString(), keys);
        }
        QCOMPARE(window.mnuemp1->title(), u"작업"_qs);
        QCOMPARE(window.mnuSet->title(), u"설정"_qs);
        QCOMPARE(window.mnuCardDesign->title(), u"카드디자인"_qs);
        QCOMPARE(window.menuAction("mnuInput")->text(), u"카드 발급"_qs);
        QCOMPARE(window.menuAction("mnuBakup")->text(), u"프로젝트 백업 및 초기화"_qs);
        // Items whose window is not there are disabled; exit always works.
        QVERIFY(!window.menuAction("mnuNewCard")->isEnabled());
        QVERIFY(window.menuAction("mnuExit")->isEnabled());
        // Three separators in the work menu.
        int separators = 0;
        // isSeparator gives true or false, which adds 1 or 0.
        for (QAction* a : window.mnuemp1->actions())
            separators += a->isSeparator();
        QCOMPARE(separators, 3);
    }

    void openWindowComesToFront() {
        TestEnv env;
        // Counts calls of the factories, not windows still open. It goes to 1 for the child window
        // and 2 for the top-level one, each chosen twice, and to 3 when the closed child is opened
        // again.
        int created = 0;
        MenuCatalog::add("mnuDatePrint", {MenuWindow::Kind::Child, [&created](QWidget*) {
                                              ++created;
                                              auto* w = new QWidget;
                                              w->setWindowTitle("query");
                                              return w;
                                          }});
        MenuCatalog::add("mnuBakup", {MenuWindow::Kind::TopLevel, [&created](QWidget*) {
                                          ++created;
                                          return new QWidget;
                                      }});
        MDIMainForm window;
        window.show();
        window.openMenuWindow("mnuDatePrint");
        window.openMenuWindow("mnuDatePrint");
        QCOMPARE(created, 1);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        window.openMenuWindow("mnuBakup");
        window.openMenuWindow("mnuBakup");
        QCOMPARE(created, 2);
        // Once closed, the next choice opens it anew.
        window.mdiArea()->subWindowList().first()->close();
        // Objects deleted later stay alive until their DeferredDelete event is delivered. No event
        // loop runs here, so the events are sent by hand; otherwise the closed window could still
        // be found as open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.openMenuWindow("mnuDatePrint");
        QCOMPARE(created, 3);
        window.close();
        QVERIFY(AppExit::requested());
    }

    // The menu's keys belong to the main window and its child windows: in a modeless
    // top-level window Ctrl+X does not end the program.
    void shortcutsActOnlyInTheMainWindow() {
        TestEnv env;
        BoxScript boxes;
        // QPointer turns null if the widget is deleted, so the checks below cannot use a dead
        // window.
        QPointer<QWidget> topLevel;
        MenuCatalog::add("mnuBakup", {MenuWindow::Kind::TopLevel, [&topLevel](QWidget*) {
                                          topLevel = new QWidget;
                                          return topLevel.data();
                                      }});
        QPointer<QWidget> child;
        MenuCatalog::add("mnuDatePrint", {MenuWindow::Kind::Child, [&child](QWidget*) {
                                              child = new QWidget;
                                              child->setFocusPolicy(Qt::StrongFocus);
                                              return child.data();
                                          }});
        MDIMainForm window;
        window.show();
        // Qt matches shortcuts against the active window, and activation may come late from the
        // window system, so each change of window is waited for before a key is sent.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.openMenuWindow("mnuBakup");
        QVERIFY(topLevel);
        topLevel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(topLevel));
        QTest::keyClick(topLevel, Qt::Key_X, Qt::ControlModifier);
        // This has to be checked before the second half, in which the same key does request the
        // exit.
        QVERIFY(!AppExit::requested());

        // In a child window of the main window they act.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.openMenuWindow("mnuDatePrint");
        QVERIFY(child);
        // The key must go to a widget inside the main window, not to the main window itself, to
        // show that the child does not keep the shortcut from acting.
        child->setFocus();
        QTest::keyClick(child, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(AppExit::requested());
        QVERIFY(boxes.shown().isEmpty());
    }

    void exitEndsWithoutQuestion() {
        TestEnv env;
        BoxScript boxes;
        MDIMainForm window;
        window.show();
        // MDIForm_Load was never called, so exit works even before start-up has completed.
        window.menuAction("mnuExit")->trigger();
        QVERIFY(AppExit::requested());
        QVERIFY(boxes.shown().isEmpty());
    }

    void samplePicturesInstalledWhenMissing() {
        TestEnv env;
        QVERIFY(!SamplePictures::install());
        // An image that cannot be read has width 0, so this proves a readable picture and not just
        // a file of that name.
        QVERIFY(QImage(env.programFolder() + "/sample.jpg").width() > 0);
        QVERIFY(QImage(env.programFolder() + "/staticpic.jpg").width() > 0);
        // A present sample.jpg means nothing is copied, staticpic.jpg or not.
        QFile::remove(env.programFolder() + "/staticpic.jpg");
        // The content is not a picture at all: the presence of sample.jpg alone decides, and its
        // bytes stay untouched.
        env.writeFile("sample.jpg", "mine");
        QVERIFY(!SamplePictures::install());
        QCOMPARE(env.readFile("sample.jpg"), QByteArray("mine"));
        QVERIFY(!env.exists("staticpic.jpg"));
    }

    // The operator's own picture under a shipped name in another letter case stays as it is.
    void samplePicturesLeaveTheOperatorsOwn() {
        TestEnv env;
        env.writeFile("StaticPic.JPG", "operator's picture");
        QVERIFY(!SamplePictures::install());
        QCOMPARE(env.readFile("StaticPic.JPG"), QByteArray("operator's picture"));
        QVERIFY(QImage(env.programFolder() + "/sample.jpg").width() > 0);
        // Exactly two names also prove that no staticpic.jpg was put beside the operator's file,
        // which would be possible where file names differ by case. Capitals sort before small
        // letters, so StaticPic.JPG comes first.
        QCOMPARE(QDir(env.programFolder()).entryList({"*.jpg", "*.JPG"}, QDir::Files, QDir::Name),
                 (QStringList{"StaticPic.JPG", "sample.jpg"}));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

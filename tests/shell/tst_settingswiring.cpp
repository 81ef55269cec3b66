/*
 * Checks that wireApplication() ties the start-up hooks and the menu entries to the settings
 * dialogs, and what closing a dialog does to the files, the shared state and the exit request. A
 * modal dialog holds up its caller, so a case queues its action with whenShown(), then calls the
 * hook or the menu entry, and looks at the results after that returns. Each case has an
 * environment of its own, while hooks and catalogue belong to the process and are filled before
 * and emptied after it.
 */
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/AppExit.h"
#include "shell/AppWiring.h"
#include "shell/DlgPassChg.h"
#include "shell/FrmEnvirSet.h"
#include "shell/FrmUnivName.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "support/FakePrinters.h"
#include "support/TestEnv.h"

namespace {

// Runs `act` on the modal dialog of type Dialog once it is shown; any other modal window is
// closed so that the test cannot hang.
template <typename Dialog>
void whenShown(std::function<void(Dialog*)> act, bool* seen) {
    // The timer fires in the next event loop to run, which is the dialog's own, so this must be
    // called before the dialog is opened. `seen` is kept as a pointer and has to outlive that
    // loop.
    QTimer::singleShot(0, [act, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            *seen = true;
            act(dialog);
        } else if (modal) {
            // `seen` stays false here, and the case fails on it afterwards.
            modal->close();
        }
    });
}

bool centredOnScreen(const QWidget* window) {
    const QRect screen = window->screen()->availableGeometry();
    // The frame with its title bar counts, not only the contents, hence the tolerance of 3 pixels.
    const QPoint centre = window->frameGeometry().center();
    // The frame is added after placing, a pixel or two on each side.
    return qAbs(centre.x() - screen.center().x()) <= 3 &&
           qAbs(centre.y() - screen.center().y()) <= 3;
}

}  // namespace

class TestSettingsWiring : public QObject {
    Q_OBJECT
  private slots:
    void init() { wireApplication(); }
    void cleanup() {
        startupHooks() = StartupHooks{};
        MenuCatalog::clear();
    }

    void startUpAsksForTheNameCentred() {
        TestEnv env;
        BoxScript boxes;
        bool seen = false;
        bool centred = false;
        whenShown<FrmUnivName>(
            [&centred](FrmUnivName* dialog) {
                // Measured while the dialog is still open. The result is checked outside, since a
                // failed QVERIFY in here would leave only this function.
                centred = centredOnScreen(dialog);
                dialog->txtUnivName->setText(QStringLiteral("한국대"));
                dialog->SSComOk->click();
            },
            &seen);
        // The answer is false although the name was accepted, so the file and the shared name have
        // to prove the acceptance.
        QVERIFY(!startupHooks().showUnivNameDialog());
        QVERIFY(seen);
        QVERIFY(centred);
        QVERIFY(SettingsFiles::present(UnivInfo::FileName));
        QCOMPARE(shared().UnivName, QStringLiteral("한국대"));
    }

    void menuItemsOpenTheDialogs_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("password") << "mnuPassChange"
                                  << "DlgPassChg";
        QTest::newRow("settings") << "mnuEnvSet"
                                  << "FrmEnvirSet";
        QTest::newRow("name") << "mnuUnivSet"
                              << "FrmUnivName";
        QTest::newRow("print offsets") << "mnuPset"
                                       << "FrmPrtSet";
    }
    void menuItemsOpenTheDialogs() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        // With no stored password the password entry shows a message and requests the exit, as the
        // last case checks.
        env.writeFile(QStringLiteral("win.pss"), "Secret\r\n");
        const MenuWindow* entry = MenuCatalog::find(item);
        QVERIFY(entry);
        QCOMPARE(entry->kind, MenuWindow::Kind::Modal);
        QWidget parent;
        // Declared after `parent` and so destroyed before it, which takes the window off the
        // parent's list of children and avoids a second delete.
        std::unique_ptr<QWidget> created(entry->create(&parent));
        QVERIFY(created);
        QCOMPARE(QString::fromLatin1(created->metaObject()->className()), window);
        QCOMPARE(created->parentWidget(), &parent);
    }

    // From the menu, closing the settings brings the main window back maximised.
    void settingsFromTheMenu() {
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        VirSet stored;
        stored.PPFlag = QStringLiteral("Y");
        stored.CRPaper = QStringLiteral("12");
        QVERIFY(SettingsFiles::writeVirSet(stored));
        // Cancelling must leave the settings file as it is, byte for byte.
        const QByteArray before = env.readFile(QString::fromLatin1(VirSet::FileName));
        MDIMainForm main;
        main.show();
        bool seen = false;
        whenShown<FrmEnvirSet>([](FrmEnvirSet* dialog) { dialog->cmdCancel->click(); }, &seen);
        main.openMenuWindow(QStringLiteral("mnuEnvSet"));
        QVERIFY(seen);
        // The state is a set of flags, so the one bit is tested instead of comparing the whole
        // value.
        QVERIFY(main.windowState() & Qt::WindowMaximized);
        QCOMPARE(env.readFile(QString::fromLatin1(VirSet::FileName)), before);
        // The stored PPFlag "Y" arrives in the shared state as the issue kind "PP", even though
        // the dialog was cancelled.
        QCOMPARE(shared().IssueKind, QStringLiteral("PP"));
        QCOMPARE(shared().CRPaper, QStringLiteral("12"));
        // The same dialog closed during the start-up does request the exit, as the next case
        // shows.
        QVERIFY(!AppExit::requested());
    }

    // The tests that end the program come last: once the program is ending, no further
    // modal dialog of this process would run.
    void startUpSettingsEndTheProgramWhenClosed() {
        TestEnv env;
        BoxScript boxes;
        FakePrinters printers;
        bool seen = false;
        bool centred = false;
        whenShown<FrmEnvirSet>(
            [&centred](FrmEnvirSet* dialog) {
                centred = centredOnScreen(dialog);
                dialog->close();
            },
            &seen);
        QVERIFY(!startupHooks().showEnvSettingsDialog());
        QVERIFY(seen);
        QVERIFY(centred);
        QVERIFY(AppExit::requested());
    }

    void passwordFromTheMenuWithoutFile() {
        TestEnv env;
        BoxScript boxes;
        MDIMainForm main;
        main.openMenuWindow(QStringLiteral("mnuPassChange"));
        // Exactly one message is expected, so a second box would fail here too.
        QCOMPARE(boxes.texts(), QStringList{u"현재 설정된 Password가 없습니다!..."_qs});
        QVERIFY(AppExit::requested());
        // The main window must not be left with a password dialog among its children.
        QVERIFY(!main.findChild<DlgPassChg*>());
    }
};

QTEST_MAIN(TestSettingsWiring)
#include "tst_settingswiring.moc"

/*
 * Builds the menu, runs the start-up sequence and opens the menu's windows. openFromLogin()
 * creates the window and calls MDIForm_Load(), which works through the settings files, folders,
 * databases and connections in a fixed order, calling replaceable hooks for much of the work. A
 * failed step shows its error and leaves the database items disabled, while an AppExit request
 * abandons the window. Afterwards each menu action passes its item name to openMenuWindow(), which
 * looks it up in MenuCatalog and keeps track of what is open, so that closeEvent() can close it
 * again.
 */
#include "shell/MDIMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "platform/AppExit.h"
#include "platform/Paths.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "shell/MenuCatalog.h"
#include "shell/SettingsStep.h"
#include "shell/StartupHooks.h"
#include "shell/UnivNameRules.h"
#include "store/DataSet.h"
#include "store/DatabaseCreation.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

namespace {

// A QPointer turns null when the window is destroyed, so instance() never returns a dangling
// pointer after the window has deleted itself on close.
QPointer<MDIMainForm> g_instance;

// The items whose windows work on the two shared connections.
const QStringList kDatabaseItems = {QStringLiteral("mnuInput"), QStringLiteral("mnuDatePrint"),
                                    QStringLiteral("mnuQueryList"), QStringLiteral("mnuDB"),
                                    QStringLiteral("mnuBakup")};

// Compares names without regard to case, so an existing "IMAGES" counts as "Images" and no second
// folder is made beside it on a case-sensitive file system. An empty relativeFolder means the
// program folder itself.
bool foundIgnoringCase(const QString& relativeFolder, const QString& name) {
    const QString folder =
        relativeFolder.isEmpty() ? Paths::programFolder() : Paths::inProgramFolder(relativeFolder);
    return !Paths::findInFolder(folder, name).isEmpty();
}

AppError unusableUnivName() {
    return {AppError::BadFileName,
            QStringLiteral("USERNAME.cfg: ") + UnivNameRules::refusalText() +
                QStringLiteral("\n설정 > 사용자 등록에서 사용자명을 다시 등록하십시오.")};
}

std::optional<AppError> createFolder(const QString& name) {
    if (foundIgnoringCase({}, name))
        return std::nullopt;
    QString reason;
    if (!Paths::createFolderOneLevel(Paths::inProgramFolder(name), &reason))
        return AppError::pathNotFound(Paths::inProgramFolder(name));
    return std::nullopt;
}

}  // namespace

MDIMainForm::MDIMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIMainForm"));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(Qt::white);
    setCentralWidget(mdiArea_);
    buildMenu();
    // Set in the constructor, so instance() already works for the dialogs and hooks that run
    // during MDIForm_Load().
    g_instance = this;
}

MDIMainForm::~MDIMainForm() = default;

MDIMainForm* MDIMainForm::instance() {
    return g_instance.data();
}

// The result of MDIForm_Load() is not used here: only an AppExit request discards the window.
// After a step that failed with an error the window is still shown, so the operator can reach the
// settings menu, for example to register a usable organisation name.
MDIMainForm* MDIMainForm::openFromLogin(QWidget* login) {
    auto* window = new MDIMainForm();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->MDIForm_Load(login);
    if (AppExit::requested()) {
        window->deleteLater();
        return nullptr;
    }
    window->showMaximized();
    return window;
}

void MDIMainForm::buildMenu() {
    mnuemp1 = menuBar()->addMenu(QStringLiteral("작업"));
    mnuemp1->setObjectName(QStringLiteral("mnuemp1"));
    addItem(mnuemp1, QStringLiteral("mnuInput"), QStringLiteral("카드 발급"), Qt::Key_F1);
    mnuemp1->addSeparator();
    addItem(mnuemp1, QStringLiteral("mnuDatePrint"), QStringLiteral("일자별 발급 내역 조회"),
            Qt::Key_F2);
    addItem(mnuemp1, QStringLiteral("mnuQueryList"), QStringLiteral("쿼리별 발급 내역 조회"),
            Qt::Key_F3);
    mnuemp1->addSeparator();
    addItem(mnuemp1, QStringLiteral("mnuDB"), QStringLiteral("발급자료 DB변환"), Qt::Key_F4);
    mnuemp1->addSeparator();
    QAction* exit =
        addItem(mnuemp1, QStringLiteral("mnuExit"), QStringLiteral("종료"), Qt::CTRL | Qt::Key_X);
    // addItem() has connected the action to openMenuWindow(). That connection is removed first, so
    // that exit only closes the main window.
    disconnect(exit, nullptr, this, nullptr);
    connect(exit, &QAction::triggered, this, &MDIMainForm::mnuExit_Click);

    mnuSet = menuBar()->addMenu(QStringLiteral("설정"));
    mnuSet->setObjectName(QStringLiteral("mnuSet"));
    addItem(mnuSet, QStringLiteral("mnuPassChange"), QStringLiteral("비밀번호 변경"),
            Qt::CTRL | Qt::Key_P);
    addItem(mnuSet, QStringLiteral("mnuEnvSet"), QStringLiteral("환경설정"), Qt::CTRL | Qt::Key_S);
    addItem(mnuSet, QStringLiteral("mnuPset"), QStringLiteral("인쇄 위치 조정"),
            Qt::CTRL | Qt::Key_I);
    addItem(mnuSet, QStringLiteral("mnuUnivSet"), QStringLiteral("사용자 등록"),
            Qt::CTRL | Qt::Key_R);
    addItem(mnuSet, QStringLiteral("mnuBakup"), QStringLiteral("프로젝트 백업 및 초기화"), {});

    mnuCardDesign = menuBar()->addMenu(QStringLiteral("카드디자인"));
    mnuCardDesign->setObjectName(QStringLiteral("mnuCardDesign"));
    addItem(mnuCardDesign, QStringLiteral("mnuNewCard"), QStringLiteral("새 카드디자인"),
            Qt::Key_F9);
    addItem(mnuCardDesign, QStringLiteral("mnuCardEdit"), QStringLiteral("카드디자인 수정"),
            Qt::Key_F11);
    addItem(mnuCardDesign, QStringLiteral("mnuCardFileDel"), QStringLiteral("카드디자인 삭제"),
            Qt::Key_F12);
    // The start-up sequence has not run yet, so the database items begin disabled.
    updateMenuState();
}

// The item name serves as object name, as key in actions_ and as key in MenuCatalog, so the three
// have to stay identical. The lambda captures it by value because it outlives this call.
QAction* MDIMainForm::addItem(QMenu* menu, const QString& item, const QString& caption,
                              const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(item);
    // The keys act in the main window and its child windows, not in a modeless top-level
    // window, where Ctrl+X would end the program unasked.
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, item] { openMenuWindow(item); });
    actions_.insert(item, action);
    return action;
}

void MDIMainForm::updateMenuState() {
    // Both connections and a completed start-up are required. A sequence that connected but then
    // failed at a later step still leaves the database items disabled.
    const bool connected = startupCompleted_ && shared().UserConn && shared().IssueConn;
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        // Exit opens no catalogue window, so it is left out of the check and stays enabled in
        // every state.
        if (it.key() == QLatin1String("mnuExit"))
            continue;
        bool enabled = MenuCatalog::find(it.key()) != nullptr;
        if (kDatabaseItems.contains(it.key()))
            enabled = enabled && connected;
        it.value()->setEnabled(enabled);
    }
}

void MDIMainForm::openMenuWindow(const QString& item) {
    const MenuWindow* entry = MenuCatalog::find(item);
    if (!entry || !entry->create)
        return;
    // The stored QPointer is null once a window has been deleted, so a closed window is created
    // anew and insert() overwrites its old entry. A window that still exists is brought to the
    // front instead of being opened twice.
    if (QWidget* open = openWindows_.value(item)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open)) {
            mdiArea_->setActiveSubWindow(sub);
        }
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    switch (entry->kind) {
        case MenuWindow::Kind::Child: {
            QWidget* widget = entry->create(mdiArea_);
            if (!widget)
                return;
            QMdiSubWindow* sub = entry->maximised
                                     ? ChildWindows::showMaximised(mdiArea_, widget)
                                     : ChildWindows::showFixed(mdiArea_, widget, entry->topTwips);
            // The sub-window is stored, not the widget inside it, because the reopening branch
            // above activates QMdiSubWindow objects.
            openWindows_.insert(item, sub);
            break;
        }
        case MenuWindow::Kind::TopLevel: {
            // Created without a parent, so it does not go away with the main window; closeEvent()
            // has to close it through openWindows_.
            QWidget* widget = entry->create(nullptr);
            if (!widget)
                return;
            widget->setAttribute(Qt::WA_DeleteOnClose);
            openWindows_.insert(item, widget);
            widget->show();
            break;
        }
        case MenuWindow::Kind::Modal: {
            QWidget* widget = entry->create(this);
            if (!widget)
                return;
            // The dialog may be deleted while exec() runs, so it is touched afterwards only
            // through the guard.
            QPointer<QWidget> guard(widget);
            openWindows_.insert(item, widget);
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->exec();
            else
                widget->show();
            // A finished dialog is hidden and is deleted here. A widget that is not a QDialog was
            // only shown, is still visible and therefore stays.
            if (guard && !guard->isVisible())
                delete guard.data();
            break;
        }
    }
}

std::optional<AppError> MDIMainForm::runStep(const QString& name,
                                             const std::function<std::optional<AppError>()>& step) {
    // The name is recorded before the hook is looked at, so stepsRun() also lists steps whose hook
    // is not set. Such a step counts as successful.
    stepsRun_ << name;
    if (!step)
        return std::nullopt;
    return step();
}

// Always returns false, so that a step can end the sequence with "return stop(...)". stepName_ has
// to be set before the step runs, as it goes into the error text.
bool MDIMainForm::stop(const AppError& error) {
    Dialogs::message(stepErrorText(error, stepName_));
    updateMenuState();
    return false;
}

// Returns false in two different situations: stop() has shown an error and the window remains
// usable, or AppExit was requested and the window is to be dropped. Steps that show a dialog are
// therefore followed by a check of AppExit::requested(), since a dialog can end the program
// without returning an error.
bool MDIMainForm::MDIForm_Load(QWidget* login) {
    SharedState& s = shared();
    const StartupHooks& hooks = startupHooks();
    startupCompleted_ = false;
    stepsRun_.clear();

    // The login window goes out of sight while the sequence runs.
    if (login)
        login->hide();
    s.DesignMode.clear();
    s.IssueCnt = QStringLiteral("0");
    stepName_.clear();

    // No data design stored: ask, then the design dialog, until one is stored.
    while (!DataSetFile::present()) {
        // The question comes back after a dialog that stored nothing, because the loop looks at
        // the file and not at the dialog's result. Only Yes goes on; any other answer ends the
        // program.
        const MsgAnswer answer = Dialogs::message(
            QStringLiteral("현재 설정된 셋팅이 없습니다.\n설정창을 열려면 Yes, 프로그램 "
                           "종료하려면 No를 눌러주세요"),
            MsgIcon::None, MsgButtons::YesNo);
        if (answer != MsgAnswer::Yes) {
            AppExit::request();
            return false;
        }
        if (!hooks.showDataDesignDialog)
            break;  // nothing can store a design in this build
        // Any value other than "3" makes the design dialog open on the stored design instead of
        // the initial entries.
        s.DesignMode = QStringLiteral("1");
        stepName_ = QStringLiteral("설정 에러");
        if (auto error = runStep(QStringLiteral("data design dialog"), hooks.showDataDesignDialog))
            return stop(*error);
        if (AppExit::requested())
            return false;
    }

    if (auto error = runStep(QStringLiteral("load data design"), hooks.loadDataDesign))
        return stop(*error);
    if (AppExit::requested())
        return false;

    // This step has no hook and does not go through runStep(), so its name is recorded by hand.
    stepsRun_ << QStringLiteral("folders");
    for (const QString& folder : {QStringLiteral("Images"), QStringLiteral("UnivDB")}) {
        if (auto error = createFolder(folder))
            return stop(*error);
    }

    // The two databases, each only when missing.
    stepName_ = QStringLiteral("USER 테이블 에러");
    if (!DatabaseCreation::exists(TableSchema::Table::User)) {
        if (auto error = runStep(QStringLiteral("create USER.mdb"), hooks.createUserDb))
            return stop(*error);
    }
    stepName_ = QStringLiteral("ISSUE 테이블 에러");
    if (!DatabaseCreation::exists(TableSchema::Table::Issue)) {
        if (auto error = runStep(QStringLiteral("create ISSUE.mdb"), hooks.createIssueDb))
            return stop(*error);
    }

    // The sample pictures ship with the program and were put in place before start-up
    // (SamplePictures::install); the program folder is the mapped C:\Vq itself, so there is
    // nothing to copy from.

    stepName_ = QStringLiteral("사용자명 에러");
    // An existing file is not read here, so shared().UnivName has to be filled by this point. When
    // the file is missing, saving in the name dialog writes it and sets the shared name.
    if (!SettingsFiles::present(UnivInfo::FileName)) {
        if (auto error =
                runStep(QStringLiteral("organisation name dialog"), hooks.showUnivNameDialog))
            return stop(*error);
        if (AppExit::requested())
            return false;
    }
    // The name names the data sources: a name read from the file passes the name dialog's
    // rules, or nothing is registered.
    if (!UnivNameRules::isUsable(s.UnivName))
        return stop(unusableUnivName());
    stepName_ = QStringLiteral("환경설정 에러");
    if (!SettingsFiles::present(VirSet::FileName)) {
        if (auto error =
                runStep(QStringLiteral("environment settings dialog"), hooks.showEnvSettingsDialog))
            return stop(*error);
        if (AppExit::requested())
            return false;
    }

    // Runs after the dialog steps, so files written by them are already in place when the settings
    // are read.
    stepsRun_ << QStringLiteral("load settings");
    SettingsStep::loadSettings();

    // Data sources and connections, under the installation's database password.
    const QString password = hooks.databasePassword ? hooks.databasePassword() : QString();
    // Both shared fields receive the same password, before the connect step runs.
    s.DBUserID = password;
    s.DBPassword = password;
    stepName_ = QStringLiteral("DB 접속 에러");
    if (auto error = runStep(QStringLiteral("connect"), hooks.dbConnect))
        return stop(*error);
    if (AppExit::requested())
        return false;
    // Reached only after the connect step has returned without an error. A failure here still
    // stops the sequence before startupCompleted_ is set.
    if (auto error = runStep(QStringLiteral("held jobs"), hooks.cancelLeftOverJobs))
        return stop(*error);

    setWindowTitle(s.UnivName + QStringLiteral(" 카드 발급시스템"));
    // The flag has to be set before updateMenuState(), which reads it to enable the database
    // items.
    startupCompleted_ = true;
    updateMenuState();
    return true;
}

void MDIMainForm::mnuExit_Click() {
    // Goes through closeEvent(), so a child window can still refuse the exit.
    close();
}

void MDIMainForm::closeEvent(QCloseEvent* event) {
    // Child windows close first, each with its own closing behaviour.
    mdiArea_->closeAllSubWindows();
    // A child window that refused to close is still in the list. The main window then stays open
    // and the program goes on.
    if (!mdiArea_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
    // openWindows_ also holds sub-windows; isWindow() picks out the top-level ones, which
    // closeAllSubWindows() does not reach. Their answer is not awaited: the program ends even if
    // one of them stays open.
    for (const QPointer<QWidget>& w : std::as_const(openWindows_)) {
        if (w && w->isWindow())
            w->close();
    }
    AppExit::request();
}

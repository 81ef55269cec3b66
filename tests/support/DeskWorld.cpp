/*
 * Builds a complete installation for desk tests and gives them ways to fill and watch it. The
 * constructor puts the data design into the shared state, creates and registers both databases,
 * stores the settings and only then shows the main window. Tests add rows through connections of
 * the world's own, open the desk through the menu and act on its modal pick list from a timer. The
 * design, hooks and menu are shared by the whole process, so one world has to be gone before the
 * next is made.
 */
#include "support/DeskWorld.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>

#include "desk/FrmInput.h"
#include "desk/NewPersonRow.h"
#include "desk/frmNameRdo.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "shell/MenuCatalog.h"
#include "shell/StartupHooks.h"
#include "store/ConnectModule.h"
#include "store/DatabaseCreation.h"
#include "store/ODBCSET.h"
#include "store/SharedState.h"

// Fields count from 1 and entry 0 is left alone. `rename` runs last and may replace any name, 학번
// included; the lengths stay as set here.
void DeskWorld::useDesign(const QString& keyFlag,
                          const std::function<void(std::array<QString, 11>& names)>& rename) {
    SharedState& s = shared();
    s.UnivName = QStringLiteral("한국대");
    s.DataKey = keyFlag;
    for (int k = 1; k <= 10; ++k) {
        s.DataName[k] = QStringLiteral("DATA%1").arg(k);
        s.DataLen[k] = QStringLiteral("10");
    }
    s.DataName[1] = QStringLiteral("학번");
    s.DataName[2] = QStringLiteral("학과");
    s.DataLen[2] = QStringLiteral("20");
    s.DataName[3] = QStringLiteral("성명");
    if (rename)
        rename(s.DataName);
}

// `env` and `boxes` are members and exist before this body runs, so the folders used here are
// already the test's own. A step that fails ends the whole program through qFatal, so a test never
// sees a half-built world.
DeskWorld::DeskWorld(const QString& keyFlag,
                     const std::function<void(std::array<QString, 11>& names)>& rename) {
    wireApplication();
    useDesign(keyFlag, rename);
    QDir().mkpath(DatabaseCreation::folder());
    if (auto error = DatabaseCreation::DBCreation())
        qFatal("USER.mdb: %s", qPrintable(error->description));
    if (auto error = DatabaseCreation::IssueDBCreation())
        qFatal("ISSUE.mdb: %s", qPrintable(error->description));
    // Each call returns true on failure, and a failed first one keeps the second from running.
    if (ODBCSET::UserDSN_Set() || ODBCSET::IssueDSN_Set())
        qFatal("data sources not registered");

    // Written before the main window is made. A test that changes `settings` afterwards has to
    // call writeSettings() itself for the files to follow.
    settings.PicUse = QStringLiteral("N");
    settings.PicName = QStringLiteral("학번");
    settings.PicType = QStringLiteral("JPG");
    settings.ImagePath = photoFolder();
    settings.IssueCnt = QStringLiteral("1");
    writeSettings();
    main_ = std::make_unique<MDIMainForm>();
    main_->show();
}

// The window goes first, then the connections, while the folder of `env` still stands: members are
// destroyed only after this body. Hooks and menu entries outlive the object and are emptied so
// that the next world starts without them.
DeskWorld::~DeskWorld() {
    main_.reset();
    users_.reset();
    issues_.reset();
    startupHooks() = StartupHooks{};
    MenuCatalog::clear();
}

QString DeskWorld::photoFolder() const {
    return env.root() + QStringLiteral("/photos");
}

// The university name comes from the shared state, everything else from `settings`.
void DeskWorld::writeSettings() const {
    if (!SettingsFiles::writeUnivInfo(UnivInfo{shared().UnivName}) ||
        !SettingsFiles::writeVirSet(settings))
        qFatal("settings not written");
}

// Opened at the first call and kept, so the reference holds until the world is destroyed.
DbConnection& DeskWorld::users() {
    if (!users_)
        users_ = DbConnection::open(ConnectModule::UserDataSource());
    return *users_;
}

DbConnection& DeskWorld::issues() {
    if (!issues_)
        issues_ = DbConnection::open(ConnectModule::IssueDataSource());
    return *issues_;
}

namespace {

// INSERT INTO table (names) VALUES (?, ...) with the values bound.
void insert(DbConnection& connection, const QString& table, const QStringList& names,
            const QVariantList& values) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << quoteIdentifier(n);
    // One mark for each name, so three names give "?,?,?"; `values` must have the same count and
    // order.
    const QStringList marks(names.size(), QStringLiteral("?"));
    // The arg() with three texts replaces all places in one pass, so a percent sign inside a
    // column name is not taken for another place.
    connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quoteIdentifier(table), quoted.join(u','), marks.join(u',')),
                       values);
}

}  // namespace

// Entry i goes to data field i + 1: two values fill 학번 and 학과. More than ten would run past the
// end of the name array.
int DeskWorld::addPerson(const QVariantList& fields, const QVariant& count,
                         const QVariant& issueDate, const QVariant& inputDate,
                         const QVariant& autoId) {
    PendingRow row;
    for (int i = 0; i < fields.size(); ++i)
        row.append({shared().DataName[i + 1], fields.at(i)});
    row.append({QStringLiteral("차수"), count});
    row.append({QStringLiteral("발급일자"), issueDate});
    row.append({QStringLiteral("등록일자"), inputDate});
    // Unlike the count and dates, which are stored as null when not given, a missing key leaves
    // its column out of the row altogether.
    if (autoId.isValid())
        row.append({QStringLiteral("Auto_ID"), autoId});
    // The key as the database gives it, a server's or the SQLite file's.
    const bool counterKey = shared().DataKey == QLatin1String("N");
    return NewPersonRow::insert(users(), row, counterKey).toInt();
}

// Field 1 has its own argument, so `otherFields` starts at field 2 and can hold nine values at
// most.
void DeskWorld::addIssue(const QVariant& fieldOne, const QVariant& count, const QVariant& issueDate,
                         const QVariant& layout, const QVariant& fee,
                         const QVariantList& otherFields) {
    QStringList names{shared().DataName[1], QStringLiteral("차수"), QStringLiteral("발급일자"),
                      QStringLiteral("구분"), QStringLiteral("수수료")};
    QVariantList values{fieldOne, count, issueDate, layout, fee};
    for (int i = 0; i < otherFields.size(); ++i) {
        names << shared().DataName[i + 2];
        values << otherFields.at(i);
    }
    insert(issues(), QStringLiteral("ISSUE_TBL"), names, values);
}

FrmInput* DeskWorld::open() {
    main_->openMenuWindow(QStringLiteral("mnuInput"));
    return main_->findChild<FrmInput*>();
}

// The main window's area holds the sub-window frames, so the desk is recognised by the widget
// inside; null when no desk is open.
QMdiSubWindow* DeskWorld::deskWindow() const {
    for (QMdiSubWindow* sub : main_->mdiArea()->subWindowList()) {
        if (qobject_cast<FrmInput*>(sub->widget()))
            return sub;
    }
    return nullptr;
}

// A modal list holds up the code that opened it until it closes, so the test cannot act after the
// call. The timer fires inside the list's own event loop instead.
std::unique_ptr<QTimer> DeskWorld::onPickList(const std::function<void(frmNameRdo*)>& act,
                                              bool* seen) {
    // Waits for the list to have run its query.
    auto poll = std::make_unique<QTimer>();
    // The lambda needs the plain pointer because ownership moves to the caller. Destroying the
    // timer also drops the connection, so `seen` must live at least as long as the timer.
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        auto* pick = qobject_cast<frmNameRdo*>(QApplication::activeModalWidget());
        if (!pick || !pick->isLoaded())
            return;
        // Stopped before `act`, which may run an event loop itself; a further tick would then call
        // it again on the same list.
        timer->stop();
        if (seen)
            *seen = true;
        act(pick);
    });
    poll->start(5);
    return poll;
}

// Returns the picture as drawn, not as read back. JPG loses detail, so pixels loaded from the file
// may differ slightly from it.
QImage DeskWorld::writePhoto(const QString& name, const char* format, QSize size) const {
    QDir().mkpath(photoFolder());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    if (!picture.save(photoFolder() + u'/' + name, format))
        qFatal("photo not written");
    return picture;
}

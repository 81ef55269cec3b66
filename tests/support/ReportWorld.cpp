/*
 * Builds on the desk's world by fixing the clock and opening the issue connection, then drives the
 * report windows through the main window's own menu path. Windows are looked up afresh on each
 * call, so the helpers keep no pointers that could outlive a closed window.
 */
#include "support/ReportWorld.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/odbc/DbConnection.h"
#include "reports/frmDateSel.h"
#include "reports/frmIssueList.h"
#include "reports/frmListSel.h"
#include "shell/MDIMainForm.h"
#include "store/Clock.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"

ReportWorld::ReportWorld(const QString& keyFlag,
                         const std::function<void(std::array<QString, 11>& names)>& rename)
    : DeskWorld(keyFlag, rename) {
    // The clock is process-wide: every reading gives 10:30 on today() until the destructor clears
    // the function.
    Clock::set([] { return QDateTime(today(), QTime(10, 30)); });
    shared().IssueConn = DbConnection::open(ConnectModule::IssueDataSource());
}

ReportWorld::~ReportWorld() {
    Clock::set({});
}

frmDateSel* ReportWorld::openDateQuery() {
    main().openMenuWindow(QStringLiteral("mnuDatePrint"));
    return main().findChild<frmDateSel*>();
}

frmListSel* ReportWorld::openConditionQuery() {
    main().openMenuWindow(QStringLiteral("mnuQueryList"));
    return main().findChild<frmListSel*>();
}

frmIssueList* ReportWorld::issueList() {
    return frmIssueList::instance();
}

// Matches by the inner widget's address; null means the main window's area holds no subwindow for
// it.
QMdiSubWindow* ReportWorld::subWindowOf(const QWidget* window) {
    for (QMdiSubWindow* sub : main().mdiArea()->subWindowList()) {
        if (sub->widget() == window)
            return sub;
    }
    return nullptr;
}

// `window` must be open: for a null subwindow Qt would merely deactivate the current one. The
// helper window is closed last, after the focus has moved back, and deletes itself then.
void ReportWorld::leaveAndComeBack(QWidget* window) {
    QMdiArea* area = main().mdiArea();
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    area->setActiveSubWindow(other);
    area->setActiveSubWindow(subWindowOf(window));
    other->close();
}

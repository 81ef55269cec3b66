// The issue list's peak memory when it is activated again over the same 100,000 rows.
//
// The first activation reads the date query's result into the list; every later one reads it
// anew. The peak resident size is set back to the size of the moment (/proc/self/clear_refs)
// before each activation and read after it: the floor is the first activation's peak, and a
// re-activation may raise it by at most 10 %, as it would not if both results were held at once.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchInstallation.h"
#include "reports/IssueQueries.h"
#include "reports/frmIssueList.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "store/SharedState.h"

namespace {

constexpr int Rows = 100000;
constexpr double GoalRaise = 1.10;

[[noreturn]] void fail(const char* what) {
    BenchInstallation::fail("issue_list_memory", what);
}

// The peak resident size from here on starts at the size of the moment.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        fail("the peak cannot be set back");
}

double peakMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail("no process status");
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    fail("no peak in the process status");
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    BenchInstallation::useOwnFolders(dir);
    QApplication app(argc, argv);

    BenchInstallation::setUp("issue_list_memory");
    BenchInstallation::fillIssueRows(Rows);
    wireApplication();
    MDIMainForm main;
    main.show();

    const BoundQuery query = BenchInstallation::chooseEveryIssue("issue_list_memory");

    resetPeak();
    frmIssueList* list = frmIssueList::showList(main.mdiArea());
    if (!list || list->listRowCount() != Rows)
        fail("the list does not hold every row");
    list->repaint();
    const double first = peakMB();
    double worst = 0;
    for (int again = 0; again < 3; ++again) {
        resetPeak();
        list->Form_Activate();
        list->repaint();
        if (list->listRowCount() != Rows)
            fail("a re-activation did not list every row");
        worst = std::max(worst, peakMB());
    }
    const double raise = worst / first;
    const bool met = raise <= GoalRaise;
    std::printf(
        "issue list of %d rows: peak %.1f MB at the first activation, %.1f MB at the "
        "worst of three more, %.2f x (goal <= %.2f)%s\n",
        Rows, first, worst, raise, GoalRaise, met ? "" : "  MISSED");
    return met ? 0 : 1;
}

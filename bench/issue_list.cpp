// The issue list's activation against the same date query read through the bare ODBC API.
//
// 50,000 issue rows behind the real issue data source, ten data fields filled. The floor runs
// the date query of the query window (every layout, a whole year, counts 0 to 9, so that it
// finds every row) with SQLExecDirect, SQLFetch and SQLGetData of every column as text. The
// measured run is frmIssueList's activation with that query and the default column list,
// until the list is filled and painted once. Medians of five runs each, in the same run. Goal:
// under 1 s and at most 4 times the floor.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTreeView>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "BareOdbc.h"
#include "BenchInstallation.h"
#include "platform/odbc/DbConnection.h"
#include "reports/IssueQueries.h"
#include "reports/frmIssueList.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "store/ConnectModule.h"
#include "store/DatabaseCreation.h"
#include "store/ODBCSET.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

namespace {

constexpr int Rows = 50000;
constexpr int Runs = 5;
constexpr double GoalMs = 1000;
constexpr double GoalRatio = 4;

[[noreturn]] void fail(const char* what) {
    BenchInstallation::fail("issue_list", what);
}

// The query through the ODBC C API itself: every column of every row read as text.
class BareQuery {
  public:
    explicit BareQuery(const QString& dataSource)
        : connection_(QStringLiteral("DSN=") + dataSource) {}

    // The number of rows read.
    int run(const BoundQuery& query) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, connection_.handle(), &stmt);
        QList<QByteArray> texts;
        QList<SQLBIGINT> numbers(query.params.size());
        QList<SQLLEN> lengths(query.params.size());
        for (qsizetype i = 0; i < query.params.size(); ++i)
            texts << query.params.at(i).toString().toUtf8();
        for (qsizetype i = 0; i < query.params.size(); ++i) {
            const auto number = static_cast<SQLUSMALLINT>(i + 1);
            if (query.params.at(i).typeId() == QMetaType::Int) {
                numbers[i] = query.params.at(i).toInt();
                SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                 &numbers[i], 0, nullptr);
            } else {
                lengths[i] = texts[i].size();
                SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                 texts[i].size(), 0, texts[i].data(), texts[i].size(), &lengths[i]);
            }
        }
        QByteArray sql = query.sql.toUtf8();
        if (!SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
            fail("the bare query failed");
        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt, &columns);
        char buffer[1024];
        int rows = 0;
        while (SQL_SUCCEEDED(SQLFetch(stmt))) {
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                SQLLEN indicator = 0;
                SQLGetData(stmt, c, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            }
            ++rows;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return rows;
    }

  private:
    BareOdbc::Connection connection_;
};

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    BenchInstallation::useOwnFolders(dir);
    QApplication app(argc, argv);

    BenchInstallation::setUp("issue_list");
    BenchInstallation::fillIssueRows(Rows);
    wireApplication();
    MDIMainForm main;
    main.show();

    const BoundQuery query = BenchInstallation::chooseEveryIssue("issue_list");
    frmIssueList* list = frmIssueList::showList(main.mdiArea());
    if (!list || list->listRowCount() != Rows)
        fail("the list does not hold every row");

    BareQuery bare(ConnectModule::IssueDataSource());
    int bareRows = 0;
    const auto [measured, floor] = BenchInstallation::medianMs(
        Runs,
        [&] {
            list->Form_Activate();
            list->repaint();
        },
        [&] { bareRows = bare.run(query); });
    if (bareRows != Rows || list->listRowCount() != Rows)
        fail("a run did not read every row");
    const double ratio = measured / floor;
    const bool met = measured < GoalMs && ratio <= GoalRatio;
    std::printf(
        "issue list of %d rows: activation %.1f ms, bare query %.1f ms, ratio %.2f "
        "(goal: under %.0f ms and at most %.0f)%s\n",
        Rows, measured, floor, ratio, GoalMs, GoalRatio, met ? "" : "  MISSED");
    return met ? 0 : 1;
}

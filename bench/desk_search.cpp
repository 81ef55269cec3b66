// The desk's person search against the same queries on the bare ODBC C API.
//
// 100,000 persons behind the real data sources (학번 the key, 성명 without an index), the one
// found has 1,000 issue rows, photos off. The floors are the C API running the desk's own
// statements prepared once, with bound buffers and their values made before the timer
// starts, every row fetched. The history load (IssueGrid_Load of the 1,000 rows and its
// repaint) takes at most twice the bare history query; for 성명 = '홍길동54321' and LIKE
// '홍길동54321%' the desk's search (PersonSearch, then Hakj_Search: the query, the record,
// its history and one repaint) takes at most twice the bare query and the bare history
// query together. Medians of 21 alternating runs each, all in the same run.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "BareOdbc.h"
#include "BenchInstallation.h"
#include "desk/DeskGrids.h"
#include "desk/FrmInput.h"
#include "desk/PersonSearch.h"
#include "platform/odbc/DbConnection.h"
#include "shell/AppWiring.h"
#include "shell/MDIMainForm.h"
#include "store/ConnectModule.h"
#include "store/DatabaseCreation.h"
#include "store/ODBCSET.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

namespace {

constexpr int Persons = 100000;
constexpr int HistoryRows = 1000;
constexpr int Runs = 21;
const QString kFound = QStringLiteral("S054321");

[[noreturn]] void fail(const char* what) {
    BenchInstallation::fail("desk_search", what);
}

void fillRows() {
    auto users = DbConnection::open(ConnectModule::UserDataSource());
    {
        DbTransaction work(*users);
        const QString sql = QStringLiteral(
            "INSERT INTO \"USER_TBL\" (\"학번\", \"학과\", \"성명\", \"차수\") VALUES (?, ?, ?, "
            "?)");
        for (int i = 1; i <= Persons; ++i)
            users->execute(
                sql, {QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')),
                      QStringLiteral("학과%1").arg(i % 40), QStringLiteral("홍길동%1").arg(i), 1});
        work.commit();
    }
    auto issues = DbConnection::open(ConnectModule::IssueDataSource());
    DbTransaction work(*issues);
    const QString sql = QStringLiteral(
        "INSERT INTO \"ISSUE_TBL\" (\"학번\", \"성명\", \"차수\", \"발급일자\", \"구분\", "
        "\"수수료\") "
        "VALUES (?, ?, ?, ?, ?, ?)");
    for (int n = 1; n <= HistoryRows; ++n)
        issues->execute(sql, {kFound, QStringLiteral("홍길동54321"), n,
                              QStringLiteral("2024%1").arg(n % 10000, 4, 10, QLatin1Char('0')),
                              QStringLiteral("학생증"), n % 2 ? 0 : 3000});
    work.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    BenchInstallation::useOwnFolders(dir);
    QApplication app(argc, argv);

    BenchInstallation::setUp("desk_search");
    fillRows();
    wireApplication();
    MDIMainForm main;
    main.show();
    main.openMenuWindow(QStringLiteral("mnuInput"));
    FrmInput* desk = main.findChild<FrmInput*>();
    if (!desk)
        fail("the desk did not open");

    BareOdbc::Connection bareUsers(QStringLiteral("DSN=") + ConnectModule::UserDataSource());
    BareOdbc::Connection bareIssues(QStringLiteral("DSN=") + ConnectModule::IssueDataSource());
    bool ok = true;

    desk->searchFor(PersonSearch::byFieldOne(kFound));
    const BoundQuery history = DeskGrids::historyQuery(kFound);
    const std::string historySql = history.sql.toStdString();
    const std::vector<std::vector<BareOdbc::Value>> historyValues{
        BareOdbc::Value::of(history.params)};
    if (bareIssues.read(historySql, historyValues).second != HistoryRows)
        fail("the bare history query does not read the person's rows");
    const auto [fill, historyBare] = BenchInstallation::medianMs(
        Runs,
        [&] {
            desk->IssueGrid_Load();
            QCoreApplication::processEvents();
        },
        [&] { bareIssues.read(historySql, historyValues); });
    if (desk->historyRowCount() != HistoryRows)
        fail("the history grid does not hold the person's rows");
    const double fillRatio = fill / (2 * historyBare);
    std::printf("history: IssueGrid_Load %.2f ms, bare C API %.2f ms, ratio to 2 x bare %.2f%s\n",
                fill, historyBare, fillRatio, fillRatio <= 1 ? "" : "  MISSED");
    ok = ok && fillRatio <= 1;

    for (const QString& value : {QStringLiteral("홍길동54321"), QStringLiteral("홍길동54321%")}) {
        const auto query =
            PersonSearch::byField(QStringLiteral("성명"), value, QStringLiteral("성명"));
        if (!query)
            fail("no query");
        const std::string sql = query->sql.toStdString();
        const std::vector<std::vector<BareOdbc::Value>> values{BareOdbc::Value::of(query->params)};
        const auto [search, bare] = BenchInstallation::medianMs(
            Runs,
            [&] {
                desk->searchFor(query);
                QCoreApplication::processEvents();
            },
            [&] { bareUsers.read(sql, values); });
        if (desk->txtDATA[0]->text() != kFound || desk->historyRowCount() != HistoryRows)
            fail("the search did not show the person");
        const double ratio = search / (2 * (bare + historyBare));
        std::printf(
            "성명 %s: desk %.2f ms, bare %.2f ms, ratio to 2 x (bare + bare history) %.2f%s\n",
            qPrintable(value), search, bare, ratio, ratio <= 1 ? "" : "  MISSED");
        ok = ok && ratio <= 1;
    }
    return ok ? 0 : 1;
}

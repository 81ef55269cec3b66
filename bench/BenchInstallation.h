#pragma once

// What the benchmarks over a whole installation share: one installation in the process's own
// folders, and medians of alternating runs.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"
#include "reports/IssueQueries.h"
#include "store/ConnectModule.h"
#include "store/DatabaseCreation.h"
#include "store/ODBCSET.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"
#include "store/TableSchema.h"

namespace BenchInstallation {

[[noreturn]] inline void fail(const char* bench, const char* what) {
    std::fprintf(stderr, "%s: %s\n", bench, what);
    std::exit(2);
}

// Points the program's folders and odbc.ini into `dir` and runs offscreen unless told
// otherwise; before the application object exists.
inline void useOwnFolders(const QTemporaryDir& dir) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    qputenv("ODBCINI", (dir.path() + QStringLiteral("/odbc.ini")).toUtf8());
}

// The benches' design: key flag Y, ten fields of 20 characters, the first three named as a
// site names them.
inline void useBenchDesign() {
    SharedState& s = shared();
    s.DataKey = QStringLiteral("Y");
    for (int k = 1; k <= 10; ++k) {
        s.DataName[k] = QStringLiteral("DATA%1").arg(k);
        s.DataLen[k] = QStringLiteral("20");
    }
    s.DataName[1] = QStringLiteral("학번");
    s.DataName[2] = QStringLiteral("학과");
    s.DataName[3] = QStringLiteral("성명");
}

// The design 학번, 학과, 성명 and DATA4 ... DATA10 of 20 characters, 학번 the key; both
// databases behind their data sources; photos off.
inline void setUp(const char* bench) {
    SharedState& s = shared();
    s.UnivName = QStringLiteral("벤치대");
    useBenchDesign();
    QDir().mkpath(DatabaseCreation::folder());
    if (DatabaseCreation::DBCreation() || DatabaseCreation::IssueDBCreation())
        fail(bench, "databases not created");
    if (ODBCSET::UserDSN_Set() || ODBCSET::IssueDSN_Set())
        fail(bench, "data sources not registered");
    VirSet settings;
    settings.PicUse = QStringLiteral("N");
    if (!SettingsFiles::writeUnivInfo(UnivInfo{s.UnivName}) ||
        !SettingsFiles::writeVirSet(settings))
        fail(bench, "settings not written");
}

// `rows` issue rows behind the issue data source, ten data fields filled, dates through 2024,
// counts 0 to 9.
inline void fillIssueRows(int rows) {
    auto issues = DbConnection::open(ConnectModule::IssueDataSource());
    DbTransaction work(*issues);
    QStringList names;
    for (int k = 1; k <= 10; ++k)
        names << u'"' + shared().DataName[k] + u'"';
    const QString sql = QStringLiteral(
                            "INSERT INTO \"ISSUE_TBL\" (%1, \"차수\", \"등록일자\", \"발급일자\", "
                            "\"구분\", \"수수료\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?)")
                            .arg(names.join(u", "));
    for (int i = 1; i <= rows; ++i) {
        const QString date = QStringLiteral("2024%1%2")
                                 .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        QVariantList values{QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')),
                            QStringLiteral("학과%1").arg(i % 40),
                            QStringLiteral("홍길동%1").arg(i)};
        for (int k = 4; k <= 10; ++k)
            values << QStringLiteral("값%1-%2").arg(k).arg(i % 1000);
        values << i % 10 << date << date << QStringLiteral("학생증") << (i % 2 ? 0 : 3000);
        issues->execute(sql, values);
    }
    work.commit();
}

// The issue list's date query over every row fillIssueRows made, with the default columns.
inline BoundQuery chooseEveryIssue(const char* bench) {
    const auto query = IssueQueries::byDates(
        {QStringLiteral("전체"), QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"),
         QStringLiteral("0"), QStringLiteral("9")},
        nullptr);
    if (!query)
        fail(bench, "no date query");
    IssueQueries::setIssueQuery(*query);
    shared().ReportColumns = IssueQueries::defaultColumns();
    return *query;
}

// An empty person table of the design in the file `path`, made anew.
inline QString emptyPersonTable(const char* bench, const QString& path) {
    QFile::remove(path);
    const auto schema = TableSchema::fromDesign(TableSchema::Table::User);
    if (!schema)
        fail(bench, "the design makes no table");
    auto connection = DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(path));
    connection->execute(schema->createSql());
    connection->close();
    return path;
}

struct Medians {
    double measured;
    double floor;
};

// The two alternate, the order swapped each round, so that a busy moment of the machine
// weighs on both alike. One unmeasured run each first: caches and first-use costs. `before`
// runs untimed ahead of every run.
inline Medians medianMs(int runs, const std::function<void()>& measured,
                        const std::function<void()>& floor,
                        const std::function<void()>& before = {}) {
    auto run = [&](const std::function<void()>& work) {
        if (before)
            before();
        QElapsedTimer timer;
        timer.start();
        work();
        return timer.nsecsElapsed() / 1e6;
    };
    QList<double> times[2];
    run(measured);
    run(floor);
    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (i + turn) % 2;
            times[which] << run(which == 0 ? measured : floor);
        }
    }
    for (QList<double>& t : times)
        std::sort(t.begin(), t.end());
    return {times[0].at(runs / 2), times[1].at(runs / 2)};
}

}  // namespace BenchInstallation

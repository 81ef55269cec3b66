// Peak memory of the workbook roads over a sheet of 1,000,000 rows of ten short columns.
//
// Every road runs in a process of its own (this program started again with the road's name),
// so that its peak resident size is its own: the parent reads it from wait4().
//   idle           the floor: this program with its libraries loaded, doing nothing
//   bare-write     the floor of writing: libxlsxwriter itself, constant memory, the same cells
//   write          WorkbookWriter writing the rows                      goal: under 200 MB
//   import         PersonImport of the rows into an empty table         goal: under 200 MB
//   import-shared  the same from a workbook whose texts are shared strings: under 200 MB
//   import-quarter the first 250,000 rows: the import's time per row at 1,000,000 rows is at
//                  most 1.5 x that at 250,000 (linear in time)
//   import-bad     a value too long in row 999,999: nothing stored, the cell named
//   keys           the key look-up's reading of column A                goal: under 100 MB
// Inputs are written by their own processes before the measured ones. Exits non-zero on a miss.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchInstallation.h"
#include "desk/KeyListSheet.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"
#include "platform/workbook/WorkbookWriter.h"
#include "reports/PersonImport.h"
#include "store/SharedState.h"
#include "store/TableSchema.h"

namespace {

constexpr int Rows = 1000000;
constexpr int Columns = 10;
constexpr int BadRow = 999999;  // sheet row
constexpr double MB = 1024.0 * 1024.0;

[[noreturn]] void fail(const QString& what) {
    BenchInstallation::fail("workbook_memory", qPrintable(what));
}

// Row `r` (from 0) of the sheet's data: a unique key, then short texts.
QStringList dataRow(int r) {
    QStringList row{QStringLiteral("2024%1").arg(r, 7, 10, QLatin1Char('0')),
                    QStringLiteral("학과%1").arg(r % 40), QStringLiteral("홍길동%1").arg(r % 1000)};
    for (int c = 4; c <= Columns; ++c)
        row << QStringLiteral("v%1-%2").arg(c).arg(r % 97);
    return row;
}

QStringList titles() {
    QStringList names;
    for (int k = 1; k <= Columns; ++k)
        names << shared().DataName[k];
    return names;
}

void writeWorkbook(const QString& path, int rows, int badRow) {
    WorkbookWriter writer(path);
    writer.writeRow(1, 1, titles());
    for (int r = 0; r < rows; ++r) {
        QStringList row = dataRow(r);
        if (r + 2 == badRow)
            row[2] = QString(30, u'가');
        writer.writeRow(r + 2, 1, row);
    }
    AppError error;
    if (!writer.commit(&error))
        fail(error.description);
}

// libxlsxwriter itself; `shared` keeps every cell in memory and writes shared strings.
void bareWrite(const QString& path, int rows, bool shared) {
    lxw_workbook_options options{};
    options.constant_memory = shared ? LXW_FALSE : LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const QStringList names = titles();
    for (int c = 0; c < Columns; ++c)
        worksheet_write_string(sheet, 0, c, names.at(c).toUtf8().constData(), nullptr);
    for (int r = 0; r < rows; ++r) {
        const QStringList row = dataRow(r);
        for (int c = 0; c < Columns; ++c)
            worksheet_write_string(sheet, r + 1, c, row.at(c).toUtf8().constData(), nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        fail(QStringLiteral("libxlsxwriter could not write ") + path);
}

QString freshDatabase(const QString& path) {
    return BenchInstallation::emptyPersonTable("workbook_memory", path);
}

int storedRows(DbConnection& connection) {
    return connection.query(QStringLiteral("SELECT COUNT(*) FROM \"USER_TBL\""))->value(0).toInt();
}

// The import of `workbook` into a fresh table; `expected` rows stored, or none and the
// failure naming `cell`.
void import(const QString& folder, const QString& workbook, int expected, const QString& cell) {
    auto connection = DbConnection::openConnectionString(
        OdbcConfig::sqliteFileConnection(freshDatabase(folder + QStringLiteral("/import.db"))));
    PersonImport::Request request{workbook, 0, QStringLiteral("1"), QStringLiteral("20240305")};
    const PersonImport::Outcome outcome = PersonImport::run(connection.get(), request);
    if (cell.isEmpty()) {
        if (outcome.failure)
            fail(outcome.failure->message);
        if (outcome.handled != expected || storedRows(*connection) != expected)
            fail(QStringLiteral("the import stored %1 rows").arg(storedRows(*connection)));
        return;
    }
    if (!outcome.failure || !outcome.failure->message.contains(cell))
        fail(QStringLiteral("the bad row was not named: ") +
             (outcome.failure ? outcome.failure->message : QStringLiteral("no failure")));
    if (storedRows(*connection) != 0)
        fail(QStringLiteral("a failed import stored rows"));
}

// One road in this process; the parent measures it.
int runRoad(const std::string& road, const QString& folder) {
    BenchInstallation::useBenchDesign();
    const QString inline1M = folder + QStringLiteral("/inline.xlsx");
    const QString quarter = folder + QStringLiteral("/quarter.xlsx");
    const QString shared = folder + QStringLiteral("/shared.xlsx");
    const QString bad = folder + QStringLiteral("/bad.xlsx");
    if (road == "idle")
        return 0;
    if (road == "make-inputs") {
        writeWorkbook(quarter, Rows / 4, 0);
        writeWorkbook(bad, Rows, BadRow);
        bareWrite(shared, Rows, true);
        return 0;
    }
    if (road == "bare-write")
        bareWrite(folder + QStringLiteral("/bare.xlsx"), Rows, false);
    else if (road == "write")
        writeWorkbook(inline1M, Rows, 0);
    else if (road == "import")
        import(folder, inline1M, Rows, {});
    else if (road == "import-shared")
        import(folder, shared, Rows, {});
    else if (road == "import-quarter")
        import(folder, quarter, Rows / 4, {});
    else if (road == "import-bad")
        import(folder, bad, 0, QStringLiteral("C%1").arg(BadRow));
    else if (road == "keys") {
        AppError error;
        const auto keys = KeyListSheet::read(inline1M, &error);
        if (!keys)
            fail(error.description);
        if (keys->size() != Rows || keys->key(Rows - 1) != dataRow(Rows - 1).first())
            fail(QStringLiteral("the look-up read %1 keys").arg(keys->size()));
    } else {
        fail(QStringLiteral("no road ") + QString::fromStdString(road));
    }
    return 0;
}

struct Measure {
    double peakMB;
    double seconds;
};

Measure measure(const char* self, const char* road, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const QByteArray dir = folder.toUtf8();
        execl(self, self, road, dir.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        fail(QStringLiteral("the road %1 failed").arg(QLatin1String(road)));
    return {usage.ru_maxrss / 1024.0, timer.nsecsElapsed() / 1e9};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        QCoreApplication app(argc, argv);
        return runRoad(argv[1], QString::fromLocal8Bit(argv[2]));
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    BenchInstallation::useOwnFolders(dir);
    const QString folder = dir.path();
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        fail(QStringLiteral("cannot find this program"));

    const Measure idle = measure(self, "idle", folder);
    const Measure bare = measure(self, "bare-write", folder);
    const Measure write = measure(self, "write", folder);
    measure(self, "make-inputs", folder);
    const Measure import = measure(self, "import", folder);
    const Measure importShared = measure(self, "import-shared", folder);
    const Measure quarter = measure(self, "import-quarter", folder);
    const Measure importBad = measure(self, "import-bad", folder);
    const Measure keys = measure(self, "keys", folder);

    const double perRow = import.seconds / Rows;
    const double perRowQuarter = quarter.seconds / (Rows / 4);
    const double linear = perRow / perRowQuarter;
    bool met = true;
    auto line = [&](const char* what, const Measure& m, double goalMB) {
        const bool ok = goalMB <= 0 || m.peakMB < goalMB;
        met = met && ok;
        std::printf("%-38s peak %7.1f MB  %7.2f s", what, m.peakMB, m.seconds);
        if (goalMB > 0)
            std::printf("   goal < %.0f MB%s", goalMB, ok ? "" : "  MISSED");
        std::printf("\n");
    };
    std::printf("%d rows x %d columns\n", Rows, Columns);
    line("idle program (floor)", idle, 0);
    line("libxlsxwriter bare, constant memory", bare, 0);
    line("WorkbookWriter", write, 200);
    line("import, inline strings", import, 200);
    line("import, shared strings", importShared, 200);
    line("import of 250,000 rows", quarter, 200);
    line("import, bad row 999,999 (none stored)", importBad, 200);
    line("key look-up, column A", keys, 100);
    const bool linearOk = linear <= 1.5;
    met = met && linearOk;
    std::printf(
        "import time per row: %.2f us at %d rows, %.2f us at %d rows, ratio %.2f "
        "(goal <= 1.50)%s\n",
        perRow * 1e6, Rows, perRowQuarter * 1e6, Rows / 4, linear, linearOk ? "" : "  MISSED");
    std::printf("%s\n", met ? "all goals met" : "a goal was missed");
    return met ? 0 : 1;
}

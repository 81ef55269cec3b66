// The person import and the whole-table person export against their floors, 50,000 persons.
//
// (a)  the floor: the rows inserted through the ODBC C API itself, one statement prepared once
//      (SQLPrepare, then SQLBindParameter and SQLExecute per row), in one transaction;
// (a') the same rows through the access layer's prepared statement: at least 0.8 x (a)'s rate;
// (b)  the import of the same rows from an .xlsx (PersonImport: reading the workbook, checking
//      it, the look-up of each row by DATA 1, the key, and its insert), on an empty table: at
//      least 0.4 x (a)'s rate;
// (e)  the floor of a re-import: each row looked up by its key and updated through the C API,
//      both statements prepared once, in one transaction, over a table that holds every row;
// (f)  the import of the same workbook again over that table (every row found and updated): at
//      least 0.4 x (e)'s rate;
// (c)  libxlsxwriter writing the same 50,000 x 10 cells with their looks, bare;
// (d)  the person export of that table (its query and TableExport::writeSheet): at most 1.5 x
//      (c)'s time.
// Medians of five rounds, the seven taking turns in each, all in the same run; inputs are made
// before any timer starts.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sql.h>
#include <sqlext.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BareOdbc.h"
#include "BenchInstallation.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"
#include "platform/odbc/SqlText.h"
#include "platform/workbook/WorkbookWriter.h"
#include "reports/PersonImport.h"
#include "reports/TableExport.h"
#include "store/SharedState.h"
#include "store/TableSchema.h"

namespace {

constexpr int Persons = 50000;
constexpr int Columns = 10;
constexpr int Runs = 5;

using BareOdbc::check;
using Row = std::array<QString, Columns>;

// Exit status 2 tells a run that could not be measured from one that missed a goal, for which main
// returns 1. std::exit does not unwind the stack, so no destructor of a local object runs on this
// path.
[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "person_import: %s\n", qPrintable(what));
    std::exit(2);
}

std::vector<Row> makeRows() {
    std::vector<Row> rows(Persons);
    for (int i = 0; i < Persons; ++i) {
        Row& row = rows[i];
        // The running number padded to six digits makes this cell different in each row: row 42
        // gets 2024000042. The import looks persons up by it, and its check of the stored count
        // relies on no key coming twice.
        row[0] = QStringLiteral("2024%1").arg(i, 6, 10, QLatin1Char('0'));
        row[1] = QStringLiteral("전자공학과");
        row[2] = QStringLiteral("홍길동%1").arg(i % 1000);
        // These cells repeat every 97 rows and differ between columns: row 100 holds 값4-3 in cell
        // 3, since 100 % 97 is 3.
        for (int c = 3; c < Columns; ++c)
            row[c] = QStringLiteral("값%1-%2").arg(c + 1).arg(i % 97);
    }
    return rows;
}

// Both insert stages run this one statement, so their times differ by the way it is run and not by
// its text. Values must be given in its order: the ten cells, then 차수, then 등록일자.
QString insertSql() {
    QStringList columns;
    for (int k = 1; k <= Columns; ++k)
        columns << quoteIdentifier(shared().DataName[k]);
    return QStringLiteral("INSERT INTO \"USER_TBL\" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(", \"차수\", \"등록일자\") VALUES (") +
           QStringList(Columns + 2, QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
}

// An empty person table in a file of its own.
QString freshDatabase(const QString& folder, const QString& name) {
    return BenchInstallation::emptyPersonTable("person_import",
                                               folder + u'/' + name + QStringLiteral(".db"));
}

// (a): the rows as UTF-8, bound and run one by one on one prepared statement.
double floorInsertMs(const QString& path, const std::vector<std::array<QByteArray, Columns>>& rows,
                     const QByteArray& today) {
    BareOdbc::Connection bare(OdbcConfig::sqliteFileConnection(path));
    SQLHDBC dbc = bare.handle();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    QByteArray sql = insertSql().toUtf8();

    QElapsedTimer timer;
    timer.start();
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                      0);
    check(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), SQL_HANDLE_STMT, stmt,
          "prepare");
    SQLLEN indicators[Columns + 2];
    SQLBIGINT count = 1;
    for (const auto& row : rows) {
        for (int c = 0; c < Columns; ++c) {
            indicators[c] = row[c].size();
            SQLBindParameter(stmt, c + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             std::max<SQLULEN>(1, row[c].size()), 0,
                             const_cast<char*>(row[c].constData()), row[c].size(), &indicators[c]);
        }
        indicators[Columns] = 0;
        SQLBindParameter(stmt, Columns + 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                         &count, 0, &indicators[Columns]);
        indicators[Columns + 1] = today.size();
        SQLBindParameter(stmt, Columns + 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, today.size(),
                         0, const_cast<char*>(today.constData()), today.size(),
                         &indicators[Columns + 1]);
        check(SQLExecute(stmt), SQL_HANDLE_STMT, stmt, "execute");
    }
    check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), SQL_HANDLE_DBC, dbc, "commit");
    const double ms = timer.nsecsElapsed() / 1e6;

    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ms;
}

// The statements the import runs for a row it finds: its key looked up, then every column set
// where the sheet gives a value.
QString lookUpSql() {
    return QStringLiteral(
        "SELECT \"USER_TBL\".\"학번\" FROM \"USER_TBL\" WHERE "
        "\"USER_TBL\".\"학번\" = ?");
}

QString updateSql() {
    QStringList assignments;
    for (int k = 1; k <= Columns; ++k) {
        const QString name = quoteIdentifier(shared().DataName[k]);
        assignments << name + QStringLiteral(" = COALESCE(?, \"USER_TBL\".") + name + u')';
    }
    return QStringLiteral("UPDATE \"USER_TBL\" SET ") + assignments.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE \"USER_TBL\".\"학번\" = ?");
}

// (e): each row's key looked up, its key read back and the row updated, as UTF-8 bound to two
// statements prepared once.
double floorReimportMs(const QString& path,
                       const std::vector<std::array<QByteArray, Columns>>& rows) {
    BareOdbc::Connection bare(OdbcConfig::sqliteFileConnection(path));
    SQLHDBC dbc = bare.handle();
    SQLHSTMT lookUp = SQL_NULL_HSTMT;
    SQLHSTMT update = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &lookUp);
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &update);
    QByteArray lookUpText = lookUpSql().toUtf8();
    QByteArray updateText = updateSql().toUtf8();

    QElapsedTimer timer;
    timer.start();
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                      0);
    check(SQLPrepare(lookUp, reinterpret_cast<SQLCHAR*>(lookUpText.data()), SQL_NTS),
          SQL_HANDLE_STMT, lookUp, "prepare");
    check(SQLPrepare(update, reinterpret_cast<SQLCHAR*>(updateText.data()), SQL_NTS),
          SQL_HANDLE_STMT, update, "prepare");
    SQLLEN keyLength = 0;
    SQLLEN indicators[Columns + 1];
    char found[256];
    SQLLEN foundLength = 0;
    int updated = 0;
    for (const auto& row : rows) {
        keyLength = row[0].size();
        SQLBindParameter(lookUp, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                         std::max<SQLULEN>(1, row[0].size()), 0,
                         const_cast<char*>(row[0].constData()), row[0].size(), &keyLength);
        check(SQLExecute(lookUp), SQL_HANDLE_STMT, lookUp, "look-up");
        const bool hit =
            SQL_SUCCEEDED(SQLFetch(lookUp)) &&
            SQL_SUCCEEDED(SQLGetData(lookUp, 1, SQL_C_CHAR, found, sizeof found, &foundLength));
        SQLCloseCursor(lookUp);
        if (!hit)
            continue;
        for (int c = 0; c < Columns; ++c) {
            indicators[c] = row[c].size();
            SQLBindParameter(update, c + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             std::max<SQLULEN>(1, row[c].size()), 0,
                             const_cast<char*>(row[c].constData()), row[c].size(), &indicators[c]);
        }
        indicators[Columns] = foundLength;
        SQLBindParameter(update, Columns + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                         std::max<SQLLEN>(1, foundLength), 0, found, foundLength,
                         &indicators[Columns]);
        check(SQLExecute(update), SQL_HANDLE_STMT, update, "update");
        ++updated;
    }
    check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), SQL_HANDLE_DBC, dbc, "commit");
    const double ms = timer.nsecsElapsed() / 1e6;
    if (updated != Persons)
        fail(QStringLiteral("the floor updated %1 rows").arg(updated));

    SQLFreeHandle(SQL_HANDLE_STMT, lookUp);
    SQLFreeHandle(SQL_HANDLE_STMT, update);
    return ms;
}

// (a'): the same through the access layer.
double layerInsertMs(const QString& path, const std::vector<Row>& rows, const QString& today) {
    auto connection = DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(path));
    QElapsedTimer timer;
    timer.start();
    // The transaction opens and commits inside the measured time, as in the floor, so the two
    // times cover the same work on the database.
    DbTransaction transaction(*connection);
    const auto insert = connection->prepare(insertSql());
    QVariantList values;
    for (const Row& row : rows) {
        values.clear();
        for (const QString& cell : row)
            values << cell;
        // The last two placeholders get the same issue count 1 and date that the floor binds.
        values << 1 << today;
        insert->execute(values);
    }
    transaction.commit();
    const double ms = timer.nsecsElapsed() / 1e6;
    connection->close();
    return ms;
}

// (b): the import from the workbook, DATA 1 the update key.
double importMs(const QString& path, const QString& workbook, const QString& today) {
    auto connection = DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(path));
    PersonImport::Request request;
    request.path = workbook;
    request.key = 1;
    request.issueCnt = QStringLiteral("1");
    request.today = today;
    QElapsedTimer timer;
    timer.start();
    const PersonImport::Outcome outcome = PersonImport::run(connection.get(), request);
    // The clock is read before the checks below, so the counting query is not charged to the
    // import.
    const double ms = timer.nsecsElapsed() / 1e6;
    if (outcome.failure)
        fail(outcome.failure->message);
    if (outcome.handled != Persons)
        fail(QStringLiteral("the import handled %1 rows").arg(outcome.handled));
    // The handled count alone does not show that each row became a person of its own; rows that
    // fell on one key would show up here as a smaller table.
    const auto stored = connection->query(QStringLiteral("SELECT COUNT(*) FROM \"USER_TBL\""));
    if (stored->value(0).toInt() != Persons)
        fail(QStringLiteral("the import stored %1 rows").arg(stored->value(0).toInt()));
    connection->close();
    return ms;
}

// (c): the cells of the export written with libxlsxwriter itself.
double bareWriteMs(const QString& path, const std::vector<std::array<QByteArray, Columns>>& rows,
                   const std::array<QByteArray, Columns>& titles) {
    QFile::remove(path);
    QElapsedTimer timer;
    timer.start();
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    // Formats belong to the workbook and are freed with it in workbook_close.
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_align(header, LXW_ALIGN_VERTICAL_BOTTOM);
    format_set_border(header, LXW_BORDER_HAIR);
    lxw_format* record = workbook_add_format(workbook);
    format_set_align(record, LXW_ALIGN_CENTER);
    format_set_align(record, LXW_ALIGN_VERTICAL_BOTTOM);
    format_set_font_name(record, "돋움");
    format_set_font_size(record, 10);
    for (int c = 0; c < Columns; ++c)
        worksheet_write_string(sheet, 0, c, titles[c].constData(), header);
    worksheet_set_column(sheet, 0, Columns - 1, 10, nullptr);
    // libxlsxwriter counts rows from 0 and the titles take row 0, so record r goes to row r + 1.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < Columns; ++c)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), c, rows[r][c].constData(),
                                   record);
    }
    // libxlsxwriter puts the file together and writes it while closing, so the close must come
    // before the clock is read.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        fail(QStringLiteral("libxlsxwriter could not write %1").arg(path));
    return timer.nsecsElapsed() / 1e6;
}

// (d): the person export of the table: its query and the sheet.
double exportMs(const QString& database, const QString& path) {
    auto connection =
        DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(database));
    QFile::remove(path);
    QElapsedTimer timer;
    timer.start();
    const auto rows = connection->query(TableExport::querySql(TableExport::Kind::Users));
    if (auto error = TableExport::writeSheet(TableExport::Kind::Users, *rows, path))
        fail(error->description);
    const double ms = timer.nsecsElapsed() / 1e6;
    // Checked once the clock has been read. The database is the one importMs filled in the same
    // run, so it must hold the full number of persons.
    if (rows->rowCount() != Persons)
        fail(QStringLiteral("the export read %1 rows").arg(rows->rowCount()));
    connection->close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    BenchInstallation::useBenchDesign();
    const QString today = QStringLiteral("20240305");
    const std::vector<Row> rows = makeRows();
    std::vector<std::array<QByteArray, Columns>> utf8(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < Columns; ++c)
            utf8[r][c] = rows[r][c].toUtf8();
    }
    std::array<QByteArray, Columns> titles;
    for (int k = 1; k <= Columns; ++k)
        titles[k - 1] = shared().DataName[k].toUtf8();

    // The import's workbook: titles, then one person a row.
    const QString workbook = dir.path() + QStringLiteral("/persons.xlsx");
    {
        WorkbookWriter writer(workbook);
        writer.writeRow(1, 1, QStringList(titles.begin(), titles.end()));
        for (size_t r = 0; r < rows.size(); ++r)
            writer.writeRow(static_cast<int>(r + 2), 1,
                            QStringList(rows[r].begin(), rows[r].end()));
        AppError error;
        if (!writer.commit(&error))
            fail(error.description);
    }

    enum { Floor, Layer, Import, FloorAgain, Reimport, BareWrite, Export, Measures };
    std::vector<double> times[Measures];
    const QString exported = dir.path() + QStringLiteral("/export.xlsx");
    for (int run = 0; run < Runs; ++run) {
        const QString floorDatabase = freshDatabase(dir.path(), "a");
        times[Floor].push_back(floorInsertMs(floorDatabase, utf8, today.toUtf8()));
        times[Layer].push_back(layerInsertMs(freshDatabase(dir.path(), "a2"), rows, today));
        const QString imported = freshDatabase(dir.path(), "b");
        times[Import].push_back(importMs(imported, workbook, today));
        // Both over a table that already holds every row.
        times[FloorAgain].push_back(floorReimportMs(floorDatabase, utf8));
        times[Reimport].push_back(importMs(imported, workbook, today));
        times[BareWrite].push_back(bareWriteMs(dir.path() + "/bare.xlsx", utf8, titles));
        times[Export].push_back(exportMs(imported, exported));
    }
    double median[Measures];
    for (int m = 0; m < Measures; ++m) {
        std::sort(times[m].begin(), times[m].end());
        median[m] = times[m][times[m].size() / 2];
    }

    const double layerRatio = median[Floor] / median[Layer];
    const double importRatio = median[Floor] / median[Import];
    const double reimportRatio = median[FloorAgain] / median[Reimport];
    const double exportRatio = median[Export] / median[BareWrite];
    auto rate = [](double ms) { return Persons / (ms / 1000.0); };
    std::printf("(a)  ODBC C API, prepared once:        %8.1f ms  %9.0f rows/s\n", median[Floor],
                rate(median[Floor]));
    std::printf(
        "(a') access layer, prepared statement: %8.1f ms  %9.0f rows/s  %.2f x (a), goal >= 0.80\n",
        median[Layer], rate(median[Layer]), layerRatio);
    std::printf(
        "(b)  import from .xlsx, key DATA 1:    %8.1f ms  %9.0f rows/s  %.2f x (a), goal >= 0.40\n",
        median[Import], rate(median[Import]), importRatio);
    std::printf("(e)  C API look-up and update:         %8.1f ms  %9.0f rows/s\n",
                median[FloorAgain], rate(median[FloorAgain]));
    std::printf(
        "(f)  re-import over every row:         %8.1f ms  %9.0f rows/s  %.2f x (e), goal >= 0.40\n",
        median[Reimport], rate(median[Reimport]), reimportRatio);
    std::printf("(c)  libxlsxwriter bare:               %8.1f ms\n", median[BareWrite]);
    std::printf(
        "(d)  person export:                    %8.1f ms  %.2f x (c)'s time, goal <= 1.50\n",
        median[Export], exportRatio);
    const bool met =
        layerRatio >= 0.8 && importRatio >= 0.4 && reimportRatio >= 0.4 && exportRatio <= 1.5;
    std::printf("%s\n", met ? "all goals met" : "a goal was missed");
    return met ? 0 : 1;
}

// The access layer on every path the program uses against the ODBC C API it is built on,
// on SQLite through its data source and, where a private server starts, on PostgreSQL.
//
// The floor of each path is the bare C API doing the same work the fastest plain way: the
// statement prepared once, its values and result columns bound to buffers once, every row
// fetched and every cell's bytes counted. All inputs (the rows' values, the keys) are made
// before the timer starts, on both sides. Layer and floor run in turns, their order swapped
// each round, and the medians are compared. Each path must take at most 1.5 times its floor;
// the program prints every ratio and exits non-zero when one is missed. One more line shows,
// ungated, what turning every cell of the LIKE results into text adds: work the C API does
// not do and the desk's search does not need.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BareOdbc.h"
#include "BenchInstallation.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/OdbcConfig.h"
#include "support/PrivatePostgres.h"

namespace {

constexpr int kRows = 10000;
constexpr int kBigCopies = 10;  // the large table holds ten copies of the person rows
constexpr int kLookups = 2000;
constexpr int kLikes = 50;   // prefixes of 100 keys each
constexpr int kScreen = 30;  // rows a list shows at once
constexpr double kGoal = 1.5;

const char* const kColumnList =
    "\"학번\", \"성명\", \"학과\", \"DATA4\", \"DATA5\", \"DATA6\", \"DATA7\", \"DATA8\", "
    "\"DATA9\", \"DATA10\", \"등록일자\", \"발급일자\", \"차수\"";
const std::string kInsert = std::string("INSERT INTO \"사람\" (") + kColumnList +
                            ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const std::string kLookup = "SELECT * FROM \"사람\" WHERE \"학번\" = ?";
const std::string kLike = "SELECT * FROM \"사람\" WHERE \"학번\" LIKE ?";
const std::string kReadBig = "SELECT * FROM \"큰표\"";

QString tableSql(const QString& name, bool server) {
    const QString text = server ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE NOCASE");
    QString sql = QStringLiteral("CREATE TABLE \"") + name + QStringLiteral("\" (\"학번\" ") +
                  text + QStringLiteral(" NOT NULL PRIMARY KEY");
    for (const char* column : {"성명", "학과", "DATA4", "DATA5", "DATA6", "DATA7", "DATA8", "DATA9",
                               "DATA10", "등록일자", "발급일자"})
        sql += QStringLiteral(", \"") + QString::fromUtf8(column) + QStringLiteral("\" ") + text;
    sql += server ? QStringLiteral(", \"차수\" integer)")
                  : QStringLiteral(", \"차수\" INTEGER) STRICT");
    return sql;
}

// Padded to six digits, so row 42 is K000042 and every key of the run is seven bytes long.
QString key(int row) {
    return QStringLiteral("K%1").arg(row, 6, 10, QLatin1Char('0'));
}

// The values of one row: texts first (the last date empty), the count last.
QVariantList rowValues(int row) {
    QVariantList values{key(row), QStringLiteral("홍길동%1").arg(row),
                        QStringLiteral("컴퓨터공학과")};
    for (int c = 4; c <= 10; ++c)
        values << QStringLiteral("값%1-%2").arg(c).arg(row);
    // The second date is a null QString. fillRow() sends it as a text of length 0, and it adds
    // nothing to the byte totals of the look-ups. The count is the row modulo 7, so row 15 gets 1.
    values << QStringLiteral("20240301") << QString() << row % 7;
    return values;
}

int lookedUp(int lookup) {
    return (lookup * 7919) % kRows;
}

QString likePrefix(int n) {
    return QStringLiteral("K00%1%").arg(n * 2, 2, 10, QLatin1Char('0'));  // 100 keys each
}

// Everything both sides need, made before any timer runs.
struct Inputs {
    QList<QVariantList> rows;
    QList<QVariantList> keys;
    QList<QVariantList> likes;
    // The same as the C API binds them.
    std::vector<std::vector<BareOdbc::Value>> rowValues, keyValues, likeValues;

    Inputs() {
        for (int row = 0; row < kRows; ++row)
            rows << ::rowValues(row);
        for (int i = 0; i < kLookups; ++i)
            keys << QVariantList{key(lookedUp(i))};
        for (int i = 0; i < kLikes; ++i)
            likes << QVariantList{likePrefix(i)};
        for (const QVariantList& row : rows)
            rowValues.push_back(BareOdbc::Value::of(row));
        for (const QVariantList& k : keys)
            keyValues.push_back(BareOdbc::Value::of(k));
        for (const QVariantList& prefix : likes)
            likeValues.push_back(BareOdbc::Value::of(prefix));
    }
};

// The inserts on the C API: the statement prepared once, its buffers bound once.
void bareInsert(BareOdbc::Connection& bare, const Inputs& in) {
    using BareOdbc::check;
    const SQLHDBC dbc = bare.handle();
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                      0);
    SQLHSTMT stmt = bare.prepared(kInsert);
    BareOdbc::Parameters parameters(stmt, in.rowValues.front());
    for (const std::vector<BareOdbc::Value>& row : in.rowValues) {
        parameters.set(row);
        check(SQLExecute(stmt), SQL_HANDLE_STMT, stmt, "insert");
        // PostgreSQL's driver plans a statement anew when it is run again unclosed.
        SQLFreeStmt(stmt, SQL_CLOSE);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), SQL_HANDLE_DBC, dbc, "commit");
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// Every cell of every row of a result as the program reads it: as text; the bytes of all.
qint64 readAll(const DbResultSet& rs) {
    qint64 bytes = 0;
    for (int row = 0; row < rs.rowCount(); ++row) {
        for (int c = 0; c < rs.columnCount(); ++c)
            bytes += rs.valueAt(row, c).toString().toUtf8().size();
    }
    return bytes;
}

// The first `rows` rows (all when fewer) as the program's boxes and grids take them, for
// the timed runs: every cell as text.
qint64 textOf(const DbResultSet& rs, int rows = std::numeric_limits<int>::max()) {
    qint64 characters = 0;
    for (int row = 0; row < std::min(rows, rs.rowCount()); ++row) {
        for (int c = 0; c < rs.columnCount(); ++c)
            characters += rs.valueAt(row, c).toString().size();
    }
    return characters;
}

struct Line {
    QString what;
    double layer = 0;
    double floor = 0;
    bool gated = true;  // a path the program takes; the others only show a cost
};

// Medians of `rounds` runs of each side in turns, `before` untimed ahead of each.
Line measure(const QString& what, int rounds, const std::function<void()>& before,
             const std::function<void()>& layer, const std::function<void()>& floor) {
    const auto [measured, floorMs] = BenchInstallation::medianMs(rounds, layer, floor, before);
    return {what, measured, floorMs};
}

[[noreturn]] void mismatch(const char* what, qint64 layer, qint64 floor) {
    std::fprintf(stderr, "%s: the layer read %lld, the C API %lld\n", what,
                 static_cast<long long>(layer), static_cast<long long>(floor));
    std::exit(2);
}

// `connectionString` for the C API, `open` for the layer: the same database.
QList<Line> measureAll(const QString& connectionString,
                       const std::function<std::shared_ptr<DbConnection>()>& open, bool server) {
    const Inputs in;
    auto layer = open();
    BareOdbc::Connection bare(connectionString);
    const QString insertSql = QString::fromStdString(kInsert);
    const QString lookupSql = QString::fromStdString(kLookup);
    const QString likeSql = QString::fromStdString(kLike);
    const QString bigSql = QString::fromStdString(kReadBig);
    auto emptyTable = [&] {
        layer->execute(QStringLiteral("DROP TABLE IF EXISTS \"사람\""));
        layer->execute(tableSql(QStringLiteral("사람"), server));
    };

    QList<Line> lines;
    lines << measure(
        QStringLiteral("inserts, one-shot execute"), 5, emptyTable,
        [&] {
            DbTransaction unit(*layer);
            for (const QVariantList& row : in.rows)
                layer->execute(insertSql, row);
            unit.commit();
        },
        [&] { bareInsert(bare, in); });
    lines << measure(
        QStringLiteral("inserts, prepared"), 5, emptyTable,
        [&] {
            DbTransaction unit(*layer);
            auto insert = layer->prepare(insertSql);
            for (const QVariantList& row : in.rows)
                insert->execute(row);
            unit.commit();
        },
        [&] { bareInsert(bare, in); });

    // The large table: ten copies of the person rows under other keys.
    layer->execute(QStringLiteral("DROP TABLE IF EXISTS \"큰표\""));
    layer->execute(tableSql(QStringLiteral("큰표"), server));
    {
        DbTransaction unit(*layer);
        for (int copy = 0; copy < kBigCopies; ++copy)
            layer->execute(QStringLiteral("INSERT INTO \"큰표\" SELECT ? || \"학번\", \"성명\", "
                                          "\"학과\", \"DATA4\", \"DATA5\", \"DATA6\", \"DATA7\", "
                                          "\"DATA8\", \"DATA9\", \"DATA10\", \"등록일자\", "
                                          "\"발급일자\", \"차수\" FROM \"사람\""),
                           {QString::number(copy)});
        unit.commit();
    }
    if (server)
        layer->execute(QStringLiteral("ANALYZE"));

    // Both sides read the same: checked once, untimed.
    const auto [lookupBytes, lookupRows] = bare.read(kLookup, in.keyValues);
    if (lookupRows != kLookups)
        mismatch("look-ups", lookupRows, kLookups);
    {
        qint64 bytes = 0;
        for (const QVariantList& k : in.keys)
            bytes += readAll(*layer->query(lookupSql, k));
        if (bytes != lookupBytes)
            mismatch("look-ups", bytes, lookupBytes);
    }
    const auto [likeBytes, likeRows] = bare.read(kLike, in.likeValues);
    if (likeRows != kLikes * 100)
        mismatch("LIKE rows", likeRows, kLikes * 100);
    {
        qint64 bytes = 0;
        for (const QVariantList& prefix : in.likes)
            bytes += readAll(*layer->query(likeSql, prefix, ResultAccess::Updatable));
        if (bytes != likeBytes)
            mismatch("LIKE", bytes, likeBytes);
    }

    // A look-up reads the found row whole, as the desk fills its boxes.
    auto lookups = [&](ResultAccess access) {
        qint64 characters = 0;
        for (const QVariantList& k : in.keys)
            characters += textOf(*layer->query(lookupSql, k, access));
        return characters;
    };
    auto bareLookups = [&] { bare.read(kLookup, in.keyValues); };
    lines << measure(
        QStringLiteral("look-ups, one-shot"), 21, {}, [&] { lookups(ResultAccess::ReadOnly); },
        bareLookups);
    lines << measure(
        QStringLiteral("look-ups, one-shot updatable"), 21, {},
        [&] { lookups(ResultAccess::Updatable); }, bareLookups);
    lines << measure(
        QStringLiteral("look-ups, prepared"), 21, {},
        [&] {
            auto find = layer->prepare(lookupSql);
            qint64 characters = 0;
            for (const QVariantList& k : in.keys)
                characters += textOf(*find->query(k));
        },
        bareLookups);
    // The desk's key search: its data control reads updatable results, counts them and,
    // for more than one, offers them in a list.
    lines << measure(
        QStringLiteral("LIKE prefix, 100 rows"), 21, {},
        [&] {
            qint64 characters = 0;
            for (const QVariantList& prefix : in.likes)
                characters +=
                    textOf(*layer->query(likeSql, prefix, ResultAccess::Updatable), kScreen);
        },
        [&] { bare.read(kLike, in.likeValues); });
    // What turning every cell into text costs on top, which the C API does not do.
    Line everyCell = measure(
        QStringLiteral("LIKE, every cell as text"), 21, {},
        [&] {
            qint64 characters = 0;
            for (const QVariantList& prefix : in.likes)
                characters += textOf(*layer->query(likeSql, prefix, ResultAccess::Updatable));
        },
        [&] { bare.read(kLike, in.likeValues); });
    everyCell.gated = false;
    lines << everyCell;
    // A list over a large result: every row fetched, a screenful shown.
    const qint64 bigRows = static_cast<qint64>(kRows) * kBigCopies;
    lines << measure(
        QStringLiteral("read 100,000 rows x 13"), 7, {},
        [&] {
            auto rs = layer->query(bigSql);
            if (rs->rowCount() != bigRows)
                mismatch("large result", rs->rowCount(), bigRows);
            if (textOf(*rs, kScreen) == 0)
                mismatch("large result's screen", 0, 1);
        },
        [&] {
            const auto [bytes, rows] = bare.read(kReadBig, {});
            if (rows != bigRows)
                mismatch("large result", rows, bigRows);
        });
    return lines;
}

bool report(const char* name, const QList<Line>& lines) {
    bool met = true;
    std::printf("%s (medians of alternating rounds; floor: the C API, prepared once)\n", name);
    for (const Line& l : lines) {
        const double ratio = l.layer / l.floor;
        const bool ok = ratio <= kGoal;
        met = met && (ok || !l.gated);
        std::printf("  %-30s layer %9.2f ms  C API %9.2f ms  ratio %.2f  %s\n", qPrintable(l.what),
                    l.layer, l.floor, ratio,
                    !l.gated ? "(shown, not gated)"
                    : ok     ? "ok"
                             : "MISSED");
    }
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    qputenv("ODBCINI", (dir.path() + QStringLiteral("/odbc.ini")).toUtf8());
    QCoreApplication app(argc, argv);
    bool met = true;
    try {
        const QString file = dir.path() + QStringLiteral("/자료/bench.db");
        QDir().mkpath(dir.path() + QStringLiteral("/자료"));
        const QString dsn = QStringLiteral("BENCH_벤치");
        if (const auto error = OdbcConfig::writeUserDataSource(
                dsn, {{QStringLiteral("Driver"), OdbcConfig::sqliteDriver()},
                      {QStringLiteral("Database"), file}})) {
            std::fprintf(stderr, "data source: %s\n", qPrintable(error->description));
            return 2;
        }
        met = report("SQLite", measureAll(
                                   QStringLiteral("DSN=") + dsn,
                                   [&] { return DbConnection::open(dsn); }, false)) &&
              met;

        PrivatePostgres& server = PrivatePostgres::instance();
        const QString login = QStringLiteral("bench");
        const QString password = QStringLiteral("bench-pw");
        if (server.start() && server.createDatabase(QStringLiteral("bench"), login, password)) {
            // The tables go into the login's own schema, which it may create in.
            const QString connection =
                server.connectionString(QStringLiteral("bench"), login, password);
            met =
                report("PostgreSQL",
                       measureAll(
                           connection,
                           [&] { return DbConnection::openConnectionString(connection); }, true)) &&
                met;
        } else {
            std::printf("PostgreSQL: not measured (%s)\n", qPrintable(server.error()));
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.error().description));
        return 2;
    }
    std::printf("%s\n", met ? "every path within 1.5 times its floor"
                            : "a path missed its goal of 1.5 times its floor");
    return met ? 0 : 1;
}

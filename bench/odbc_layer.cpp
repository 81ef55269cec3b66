// The access layer against the ODBC C API it is built on, on the embedded SQLite driver and,
// where a private server starts, on PostgreSQL: 10,000 person rows inserted in one
// transaction and 2,000 key look-ups reading the whole row.
//   (a) the layer's prepared statement against the C API with one statement prepared once;
//   (b) the layer's one-shot execute/query against the C API doing the same one-shot work
//       bare (SQLExecDirect, fetch, free).
// Each ratio must be at most 1.6; the program exits non-zero when one is not.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/OdbcConfig.h"
#include "support/PrivatePostgres.h"

namespace {

constexpr int kRows = 10000;
constexpr int kLookups = 2000;
// Best of several runs: the short look-up loops take more, as a busy moment weighs more there.
constexpr int kInsertRuns = 3;
constexpr int kLookupRuns = 9;
constexpr double kGoal = 1.6;
constexpr int kTextColumns = 12;  // ten data fields and the two dates
constexpr int kColumns = kTextColumns + 1;

// The order of the columns is shared with rowValues(), which supplies the values, and with
// bindRow(), which numbers the parameters: twelve texts, then the count as the thirteenth. A
// change here needs the same change there.
const char* const kInsert =
    "INSERT INTO \"사람\" (\"학번\", \"성명\", \"학과\", \"DATA4\", \"DATA5\", \"DATA6\", "
    "\"DATA7\", \"DATA8\", \"DATA9\", \"DATA10\", \"등록일자\", \"발급일자\", \"차수\") "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kLookup = "SELECT * FROM \"사람\" WHERE \"학번\" = ?";

// Text compares without regard to case on both databases, through citext on PostgreSQL and NOCASE
// on SQLite, so the key look-ups do similar work. STRICT makes SQLite enforce the declared column
// types, as PostgreSQL does anyway.
QString tableSql(bool server) {
    const QString text = server ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE NOCASE");
    QString sql = QStringLiteral("CREATE TABLE \"사람\" (\"학번\" ") + text +
                  QStringLiteral(" NOT NULL PRIMARY KEY");
    for (const char* name : {"성명", "학과", "DATA4", "DATA5", "DATA6", "DATA7", "DATA8", "DATA9",
                             "DATA10", "등록일자", "발급일자"})
        sql += QStringLiteral(", \"") + QString::fromUtf8(name) + QStringLiteral("\" ") + text;
    sql += server ? QStringLiteral(", \"차수\" integer)")
                  : QStringLiteral(", \"차수\" INTEGER) STRICT");
    return sql;
}

// Padded to six digits, so row 42 is K000042 and every key of the run is seven bytes long.
QString key(int row) {
    return QStringLiteral("K%1").arg(row, 6, 10, QLatin1Char('0'));
}

// The values of one row: texts first, the count last, as kInsert lists them.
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

// Prints the first diagnostic record of the handle and ends with 2, which keeps a failed run apart
// from a missed goal (1). The state takes five characters and a terminator; zeroed buffers print
// as empty texts if there is no record.
[[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    std::fprintf(stderr, "%s failed: %s %s\n", what, state, message);
    std::exit(2);
}

// The handle must be the one the call worked on, because ODBC keeps diagnostics per handle.
// SQL_NO_DATA passes too, as it reports an absence and not an error.
void check(SQLRETURN r, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO && r != SQL_NO_DATA)
        fail(type, handle, what);
}

// The C API side: one connection of its own, buffers bound once where the work allows.
class Bare {
  public:
    // The ODBC version has to be set on the environment before a connection handle is allocated
    // from it. SQL_DRIVER_NOPROMPT makes an incomplete connection string fail instead of opening a
    // dialog.
    explicit Bare(const QString& connectionString) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        QByteArray text = connectionString.toUtf8();
        check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc_, "connect");
    }
    // Children go before parents: the connection is closed, then freed, then its environment.
    // Statements are freed by the methods that allocate them.
    ~Bare() {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }

    // With autocommit off, the next statement opens a transaction that lasts until commit();
    // without this each of the 10,000 inserts would be committed by itself.
    void begin() {
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    void commit() {
        check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), SQL_HANDLE_DBC, dbc_, "commit");
        // Back to autocommit, so that later look-ups on this connection do not leave a transaction
        // open.
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }

    void insertPrepared() {
        SQLHSTMT stmt = statement();
        check(SQLPrepare(stmt, sqlText(kInsert), SQL_NTS), SQL_HANDLE_STMT, stmt, "prepare");
        // Binding hands over addresses, and the driver reads the values only at SQLExecute. One
        // binding before the loop is therefore enough; fillRow() just overwrites the buffers.
        bindRow(stmt);
        for (int row = 0; row < kRows; ++row) {
            fillRow(row);
            check(SQLExecute(stmt), SQL_HANDLE_STMT, stmt, "insert");
            // PostgreSQL's driver plans a statement anew when it is run again unclosed.
            SQLFreeStmt(stmt, SQL_CLOSE);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    // Repeats allocation, binding and parsing for each row, which is the work the layer's one-shot
    // execute is compared with. Bindings belong to the statement handle, so they have to be made
    // anew each time.
    void insertOneShot() {
        for (int row = 0; row < kRows; ++row) {
            SQLHSTMT stmt = statement();
            fillRow(row);
            bindRow(stmt);
            check(SQLExecDirect(stmt, sqlText(kInsert), SQL_NTS), SQL_HANDLE_STMT, stmt, "insert");
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        }
    }
    // Returns the bytes read by all look-ups, which measure() uses to verify that both sides read
    // the same data.
    qint64 lookupPrepared() {
        SQLHSTMT stmt = statement();
        check(SQLPrepare(stmt, sqlText(kLookup), SQL_NTS), SQL_HANDLE_STMT, stmt, "prepare");
        bindKey(stmt);
        qint64 bytes = 0;
        for (int i = 0; i < kLookups; ++i) {
            setKey(i);
            check(SQLExecute(stmt), SQL_HANDLE_STMT, stmt, "look-up");
            bytes += readRow(stmt);
            // An open cursor would make the next SQLExecute fail. SQL_CLOSE ends the cursor but
            // keeps the prepared statement and the key's binding.
            SQLFreeStmt(stmt, SQL_CLOSE);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return bytes;
    }
    qint64 lookupOneShot() {
        qint64 bytes = 0;
        for (int i = 0; i < kLookups; ++i) {
            SQLHSTMT stmt = statement();
            setKey(i);
            bindKey(stmt);
            check(SQLExecDirect(stmt, sqlText(kLookup), SQL_NTS), SQL_HANDLE_STMT, stmt, "look-up");
            bytes += readRow(stmt);
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        }
        return bytes;
    }

  private:
    // The C API takes non-const text even where it only reads it, so the cast does not lead to a
    // write into the literal.
    static SQLCHAR* sqlText(const char* sql) {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql));
    }
    SQLHSTMT statement() {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        // Errors are looked up on the connection, as there is no valid statement handle when the
        // allocation fails.
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), SQL_HANDLE_DBC, dbc_, "statement");
        return stmt;
    }
    // Copies the texts without a terminator; the length beside each buffer tells the driver where
    // it ends. Every text must fit into 64 bytes: the longest now is 컴퓨터공학과 with 18 bytes in
    // UTF-8.
    void fillRow(int row) {
        const QVariantList values = rowValues(row);
        for (int c = 0; c < kTextColumns; ++c) {
            const QByteArray bytes = values.at(c).toString().toUtf8();
            std::memcpy(texts_[c].data(), bytes.constData(), bytes.size());
            lengths_[c] = bytes.size();
        }
        count_ = values.at(kTextColumns).toLongLong();
    }
    // ODBC numbers parameters from 1, so buffer c belongs to parameter c + 1. The count is a
    // fixed-size number and needs no length pointer.
    void bindRow(SQLHSTMT stmt) {
        for (int c = 0; c < kTextColumns; ++c)
            check(SQLBindParameter(stmt, c + 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 64, 0,
                                   texts_[c].data(), 64, &lengths_[c]),
                  SQL_HANDLE_STMT, stmt, "bind");
        check(SQLBindParameter(stmt, kColumns, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                               &count_, 0, nullptr),
              SQL_HANDLE_STMT, stmt, "bind");
    }
    // Spreads the look-ups over the table: 1 gives row 7919, 2 gives 15838 % 10000 = 5838. Since
    // 7919 and 10000 share no factor, the 2,000 look-ups hit 2,000 different rows. keyOf in
    // measure() must use the same formula, or the byte totals would differ.
    void setKey(int lookup) {
        const QByteArray bytes = key((lookup * 7919) % kRows).toUtf8();
        std::memcpy(keyText_, bytes.constData(), bytes.size());
        keyLength_ = bytes.size();
    }
    void bindKey(SQLHSTMT stmt) {
        check(SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 64, 0, keyText_,
                               64, &keyLength_),
              SQL_HANDLE_STMT, stmt, "bind");
    }
    // Reads each column as text, the count included, in ascending order, which many drivers
    // require of SQLGetData.
    qint64 readRow(SQLHSTMT stmt) {
        qint64 bytes = 0;
        check(SQLFetch(stmt), SQL_HANDLE_STMT, stmt, "fetch");
        for (int c = 1; c <= kColumns; ++c) {
            char buffer[256];
            SQLLEN indicator = 0;
            check(SQLGetData(stmt, c, SQL_C_CHAR, buffer, sizeof buffer, &indicator),
                  SQL_HANDLE_STMT, stmt, "read");
            // The indicator is the length in bytes, or negative for NULL, which counts as nothing.
            bytes += indicator > 0 ? indicator : 0;
        }
        return bytes;
    }

    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    // Members, because bound statements hold their addresses: they must stay in place from binding
    // until the last execution.
    std::array<std::array<char, 64>, kTextColumns> texts_{};
    std::array<SQLLEN, kTextColumns> lengths_{};
    SQLBIGINT count_ = 0;
    char keyText_[64] = {};
    SQLLEN keyLength_ = 0;
};

// The layer's counterpart of Bare::readRow(). Columns count from 0 here, and converting to UTF-8
// gives sizes that can be compared with the C API's lengths.
qint64 readRow(const DbResultSet& rs) {
    qint64 bytes = 0;
    for (int c = 0; c < rs.columnCount(); ++c)
        bytes += rs.value(c).toString().toUtf8().size();
    return bytes;
}

// The best of `runs` of the C API's work and of the layer's, in milliseconds, taken in turns
// so that a busy moment of the machine falls on both alike; `prepare` runs untimed before
// each.
struct Pair {
    double floor = std::numeric_limits<double>::max();
    double layer = std::numeric_limits<double>::max();
};
Pair best(int runs, const std::function<void()>& prepare, const std::function<void()>& floorWork,
          const std::function<void()>& layerWork) {
    Pair pair;
    auto time = [&](const std::function<void()>& work, double& fastest) {
        // An empty function means there is nothing to prepare, as for the look-ups. Otherwise it
        // runs before each single measurement, so every insert run finds its own empty table.
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    };
    for (int run = 0; run < runs; ++run) {
        // The order changes with every run, so neither side always profits from caches the other
        // has just filled.
        if (run % 2 == 0) {
            time(floorWork, pair.floor);
            time(layerWork, pair.layer);
        } else {
            time(layerWork, pair.layer);
            time(floorWork, pair.floor);
        }
    }
    return pair;
}

struct Figures {
    Pair insertPrepared, insertOneShot, lookupPrepared, lookupOneShot;
};

// The two sides use separate connections to the same database. Inserts must be measured first,
// since the rows left by the last insert run are the ones the look-ups read.
Figures measure(const QString& connectionString, bool server) {
    auto layer = DbConnection::openConnectionString(connectionString);
    Bare bare(connectionString);
    const QString sql = QString::fromUtf8(kInsert);
    const QString lookup = QString::fromUtf8(kLookup);
    // Creating the table anew is necessary because each run inserts the same keys, which the
    // primary key would reject the second time.
    auto emptyTable = [&] {
        layer->execute(QStringLiteral("DROP TABLE IF EXISTS \"사람\""));
        layer->execute(tableSql(server));
    };
    Figures f;
    f.insertPrepared = best(
        kInsertRuns, emptyTable,
        [&] {
            // Opening the transaction and committing it are timed on both sides, and so is
            // building each row's values.
            bare.begin();
            bare.insertPrepared();
            bare.commit();
        },
        [&] {
            DbTransaction unit(*layer);
            auto insert = layer->prepare(sql);
            for (int row = 0; row < kRows; ++row)
                insert->execute(rowValues(row));
            unit.commit();
        });
    f.insertOneShot = best(
        kInsertRuns, emptyTable,
        [&] {
            bare.begin();
            bare.insertOneShot();
            bare.commit();
        },
        [&] {
            DbTransaction unit(*layer);
            for (int row = 0; row < kRows; ++row)
                layer->execute(sql, rowValues(row));
            unit.commit();
        });
    // Gives PostgreSQL's planner statistics on the freshly filled table before look-ups are timed.
    if (server)
        layer->execute(QStringLiteral("ANALYZE \"사람\""));

    // An untimed pass that sets the byte total and warms the caches. Every timed look-up run must
    // reach the same total, so neither side can appear fast by reading less.
    const qint64 expected = bare.lookupPrepared();
    auto same = [&](qint64 bytes) {
        if (bytes != expected) {
            std::fprintf(stderr, "look-ups read %lld bytes, the C API %lld\n",
                         static_cast<long long>(bytes), static_cast<long long>(expected));
            std::exit(2);
        }
    };
    auto keyOf = [](int lookup) { return key((lookup * 7919) % kRows); };
    f.lookupPrepared = best(
        kLookupRuns, {}, [&] { same(bare.lookupPrepared()); },
        [&] {
            // Preparing lies inside the timed work, as it does in Bare::lookupPrepared().
            auto find = layer->prepare(lookup);
            qint64 bytes = 0;
            for (int i = 0; i < kLookups; ++i)
                bytes += readRow(*find->query({keyOf(i)}));
            same(bytes);
        });
    f.lookupOneShot = best(
        kLookupRuns, {}, [&] { same(bare.lookupOneShot()); },
        [&] {
            qint64 bytes = 0;
            for (int i = 0; i < kLookups; ++i)
                bytes += readRow(*layer->query(lookup, {keyOf(i)}));
            same(bytes);
        });
    return f;
}

bool report(const char* name, const Figures& f) {
    struct Line {
        const char* what;
        double layer, floor;
    };
    const Line lines[] = {
        {"(a) inserts, prepared", f.insertPrepared.layer, f.insertPrepared.floor},
        {"(a) look-ups, prepared", f.lookupPrepared.layer, f.lookupPrepared.floor},
        {"(b) inserts, one-shot", f.insertOneShot.layer, f.insertOneShot.floor},
        {"(b) look-ups, one-shot", f.lookupOneShot.layer, f.lookupOneShot.floor},
    };
    bool met = true;
    std::printf("%s: %d inserts in one transaction (best of %d), %d key look-ups (best of %d)\n",
                name, kRows, kInsertRuns, kLookups, kLookupRuns);
    for (const Line& l : lines) {
        // A ratio of exactly kGoal still passes: 16 ms against 10 ms is met, 17 ms is not.
        const double ratio = l.layer / l.floor;
        const bool ok = ratio <= kGoal;
        met = met && ok;
        std::printf("  %-24s layer %8.1f ms  C API %8.1f ms  ratio %.2f  %s\n", l.what, l.layer,
                    l.floor, ratio, ok ? "ok" : "MISSED");
    }
    // For information only: it shows what preparing once would save, and does not enter the
    // result.
    std::printf("  one-shot against (a)'s floor: inserts %.2f, look-ups %.2f\n",
                f.insertOneShot.layer / f.insertPrepared.floor,
                f.lookupOneShot.layer / f.lookupPrepared.floor);
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool met = true;
    try {
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/bench.db");
        // The measurement stands to the left of &&, so it runs and prints even when an earlier one
        // has missed its goal.
        met = report("SQLite", measure(OdbcConfig::sqliteFileConnection(file), false)) && met;

        PrivatePostgres& server = PrivatePostgres::instance();
        const QString login = QStringLiteral("bench");
        const QString password = QStringLiteral("bench-pw");
        // The database is created only once the server has started. If either step fails, the
        // reason is printed and the exit code rests on SQLite alone.
        if (server.start() && server.createDatabase(QStringLiteral("bench"), login, password)) {
            // The table goes into the login's own schema, which it may create in.
            met = report("PostgreSQL",
                         measure(server.connectionString(QStringLiteral("bench"), login, password),
                                 true)) &&
                  met;
        } else {
            std::printf("PostgreSQL: not measured (%s)\n", qPrintable(server.error()));
        }
    } catch (const DbError& e) {
        // A database error from the access layer ends with 2, the same code that fail() uses for
        // the C API side.
        std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.error().description));
        return 2;
    }
    std::printf("%s\n", met ? "all ratios within 1.6" : "a ratio missed its goal of 1.6");
    return met ? 0 : 1;
}

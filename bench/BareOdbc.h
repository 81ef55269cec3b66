/*
 * Runs SQL statements directly on ODBC handles and counts what comes back. A caller converts its
 * inputs to Value lists first, opens a Connection, and calls read, which prepares one statement,
 * binds parameters and columns once, then executes and fetches for each run. Parameters owns the
 * memory the driver reads at every execute, so new values are copied in place and nothing is bound
 * again. An ODBC error goes through check to fail, which ends the process, so callers get no error
 * result to test.
 */
#pragma once

// The floors of the benchmarks over the database: the ODBC C API doing the work the fastest
// plain way, with every input turned into bytes before a timer starts.

#include <QString>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace BareOdbc {

// Wide enough for every cell and value the benchmarks use.
constexpr SQLLEN kCell = 256;
constexpr int kMaxColumns = 32;

// Reads only the first diagnostic record of the handle. The zeroed buffers make state and message
// print as empty text when the handle has no record. Exits with status 2 without unwinding, so
// destructors of local objects do not run.
[[noreturn]] inline void fail(SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    std::fprintf(stderr, "%s failed: %s %s\n", what, state, message);
    std::exit(2);
}

// SQL_NO_DATA passes because ODBC 3 also returns it from an execute that changed no rows; it is an
// outcome, not an error.
inline void check(SQLRETURN r, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO && r != SQL_NO_DATA)
        fail(type, handle, what);
}

// One parameter value as the C API binds it.
struct Value {
    bool null = false;
    bool integer = false;
    std::string text;
    SQLBIGINT number = 0;

    // Null is tested first, so a null of integer type carries no number. Only Int and LongLong
    // travel as 64-bit integers; other types become UTF-8 text, so "학생증" is 9 bytes, not 3.
    static Value of(const QVariant& v) {
        Value value;
        if (v.isNull()) {
            value.null = true;
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            value.integer = true;
            value.number = v.toLongLong();
        } else {
            value.text = v.toString().toStdString();
        }
        return value;
    }
    static std::vector<Value> of(const QVariantList& list) {
        std::vector<Value> values;
        for (const QVariant& v : list)
            values.push_back(of(v));
        return values;
    }
};

// Buffers bound once to a prepared statement's parameters; set() copies each run's values.
class Parameters {
  public:
    // The driver keeps the addresses given here and reads them at each SQLExecute. The vectors
    // therefore get their final size before binding, must not be resized later, and have to
    // outlive the last execute. The shape fixes for each position whether it is bound as integer
    // or text.
    Parameters(SQLHSTMT stmt, const std::vector<Value>& shape) {
        buffers_.resize(shape.size());
        lengths_.resize(shape.size());
        numbers_.resize(shape.size());
        for (size_t i = 0; i < shape.size(); ++i) {
            // ODBC numbers parameters from 1, the vectors from 0.
            const auto n = static_cast<SQLUSMALLINT>(i + 1);
            const SQLRETURN r =
                shape[i].integer
                    ? SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                       &numbers_[i], 0, &lengths_[i])
                    : SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, kCell, 0,
                                       buffers_[i].data(), kCell, &lengths_[i]);
            check(r, SQL_HANDLE_STMT, stmt, "bind");
        }
    }
    void set(const std::vector<Value>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            if (v.null) {
                // The indicator alone marks NULL; the old buffer content stays and is ignored. An
                // empty text gets length 0 instead and remains distinct from NULL.
                lengths_[i] = SQL_NULL_DATA;
            } else if (v.integer) {
                numbers_[i] = v.number;
                // A fixed-size type needs no length, but a NULL left by the previous run must be
                // overwritten.
                lengths_[i] = 0;
            } else {
                std::memcpy(buffers_[i].data(), v.text.data(), v.text.size());
                // The length is in bytes and no terminator is copied: "S054321" gives 7, and
                // leftovers of a longer earlier value are not sent.
                lengths_[i] = static_cast<SQLLEN>(v.text.size());
            }
        }
    }

  private:
    std::vector<std::array<char, kCell>> buffers_;
    std::vector<SQLLEN> lengths_;
    std::vector<SQLBIGINT> numbers_;
};

// A connection of its own.
class Connection {
  public:
    explicit Connection(const QString& connectionString) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        // The version has to be set before a connection handle can be allocated from the
        // environment.
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        QByteArray text = connectionString.toUtf8();
        check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc_, "connect");
    }
    // Order matters: a connection handle must be disconnected before it is freed, and the
    // environment goes last.
    ~Connection() {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    // A copy would share the handles and free them a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    SQLHDBC handle() const { return dbc_; }

    // The caller owns the returned statement and frees it, as read does at its end.
    SQLHSTMT prepared(const std::string& sql) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), SQL_HANDLE_DBC, dbc_, "statement");
        check(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
              SQL_HANDLE_STMT, stmt, "prepare");
        return stmt;
    }

    // Prepares `sql` once and runs it with each of `runs` (all of the same kinds), fetching
    // every row into bound buffers; the bytes of all cells and the number of rows.
    std::pair<qint64, qint64> read(const std::string& sql,
                                   const std::vector<std::vector<Value>>& runs) {
        SQLHSTMT stmt = prepared(sql);
        Parameters parameters(stmt, runs.empty() ? std::vector<Value>{} : runs.front());
        SQLSMALLINT columns = 0;
        check(SQLNumResultCols(stmt, &columns), SQL_HANDLE_STMT, stmt, "columns");
        // Cells and lengths are fixed arrays, so this must precede the binding: 32 columns pass,
        // 33 end the process.
        if (columns > kMaxColumns)
            fail(SQL_HANDLE_STMT, stmt, "too many columns");
        std::array<std::array<char, kCell>, kMaxColumns> cells;
        std::array<SQLLEN, kMaxColumns> lengths{};
        // Every column is fetched as text, so a number counts by the characters of its written
        // form: 3000 adds 4 bytes.
        for (SQLSMALLINT c = 0; c < columns; ++c)
            check(SQLBindCol(stmt, c + 1, SQL_C_CHAR, cells[c].data(), kCell, &lengths[c]),
                  SQL_HANDLE_STMT, stmt, "bind");
        qint64 bytes = 0;
        qint64 rows = 0;
        // With no runs the statement still executes once, without parameters.
        const size_t count = std::max<size_t>(1, runs.size());
        for (size_t i = 0; i < count; ++i) {
            if (!runs.empty())
                parameters.set(runs[i]);
            check(SQLExecute(stmt), SQL_HANDLE_STMT, stmt, "query");
            SQLRETURN r;
            while ((r = SQLFetch(stmt)) != SQL_NO_DATA) {
                check(r, SQL_HANDLE_STMT, stmt, "fetch");
                ++rows;
                // A NULL cell reports a negative length and adds nothing: cells "ab", NULL and ""
                // add 2 bytes.
                for (SQLSMALLINT c = 0; c < columns; ++c)
                    bytes += lengths[c] > 0 ? lengths[c] : 0;
            }
            // Closes the cursor so the statement can execute again, while the prepared statement
            // and both sets of bindings stay in force.
            SQLFreeStmt(stmt, SQL_CLOSE);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return {bytes, rows};
    }

  private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

}  // namespace BareOdbc

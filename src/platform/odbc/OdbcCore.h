#pragma once

// The thin layer over the ODBC C API (narrow, UTF-8 entry points) that DbConnection and
// DbResultSet build on. Nothing outside platform/odbc includes this header.

#include <sql.h>
#include <sqlext.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "platform/odbc/DbError.h"

class ResultRows;

namespace odbc {

inline bool succeeded(SQLRETURN r) {
    return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO;
}

// The process's ODBC environment; every connection holds it, so it lives as long as they do.
class Environment {
  public:
    static std::shared_ptr<Environment> instance();
    ~Environment();
    SQLHENV handle() const { return env_; }

  private:
    SQLHENV env_ = SQL_NULL_HENV;
};

// The error that the diagnostic records of a handle describe: 3022 for a duplicate key, else
// 40002, with every record's state and message. The `hidden` texts (credentials) never show
// in it. `states` receives each record's SQLSTATE.
AppError diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QStringList& hidden = {},
                     QStringList* states = nullptr);
// The same as a DbError that carries the states.
DbError failure(SQLSMALLINT handleType, SQLHANDLE handle, const QStringList& hidden = {});

enum class ValueKind { Text, Integer, Real, Binary };

// The value a cell's bytes (as the driver gives them in text, or raw for binary) stand for:
// a number where the column holds numbers and the text reads as one, else the text.
QVariant valueOf(const char* data, qsizetype size, ValueKind kind);

// Whether the driver reads a bound column again with SQLGetData, in any order: then a result
// is fetched into bound buffers and only a cell too long for its buffer is read apart.
bool readsBoundColumns(SQLHDBC dbc);

struct ColumnInfo {
    QString name;      // the label the result shows
    QString baseName;  // the table's column behind it; empty for an expression
    QString table;     // empty for an expression
    QString schema;    // the table's schema, where the database has schemas
    ValueKind kind = ValueKind::Text;
};

// One statement handle: run once or prepare and run many times, bind, describe, fetch.
class Statement {
  public:
    explicit Statement(SQLHDBC dbc);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs `sql` once with `params` bound in order to its "?" markers. One call to the
    // driver: a server driver would make a prepared statement a plan of its own on the
    // server, and dropping it a second round trip.
    void runDirect(const QString& sql, const QVariantList& params);
    // Prepares `sql` for runPrepared(), which may then be called any number of times.
    void prepare(const QString& sql);
    void runPrepared(const QVariantList& params);
    // The primary key columns of `table` in `schema` (empty: the database has no schemas),
    // in key order.
    QStringList primaryKey(const QString& schema, const QString& table);
    qint64 rowsAffected();
    // The result's columns; with `sources` also the table and column behind each, which
    // only a result that is to be changed needs (a server driver may ask its catalog).
    QList<ColumnInfo> columns(bool sources);
    bool fetch();
    // Column `column` (0-based) of the fetched row; null for SQL NULL.
    QVariant value(int column, ValueKind kind);
    // Fetches every row of the result into `rows`, a column of `kinds` each, through bound
    // buffers where `boundColumns` says the driver allows it.
    void readInto(ResultRows& rows, const QList<ValueKind>& kinds, bool boundColumns);
    // Closes the result, so that the statement holds no lock until it runs again.
    void finish();

    // Frees the handle before its connection goes; every later use fails with 3420.
    void release();

  private:
    [[noreturn]] void fail();
    void requireHandle() const;
    void reset();
    void bind(const QVariantList& params);
    QString attribute(int column, SQLUSMALLINT field);
    // The whole cell into `data`; false for SQL NULL.
    bool cellBytes(int column, ValueKind kind, QByteArray& data);

    struct Param {
        QByteArray bytes;
        SQLBIGINT integer = 0;
        double real = 0;
        SQLLEN indicator = 0;
    };
    SQLRETURN bindBytes(SQLUSMALLINT number, Param& p, const QByteArray& bytes, SQLSMALLINT cType,
                        SQLSMALLINT sqlType);

    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    std::vector<Param> params_;
};

}  // namespace odbc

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
// in it.
AppError diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QStringList& hidden = {});

enum class ValueKind { Text, Integer, Real, Binary };

struct ColumnInfo {
    QString name;      // the label the result shows
    QString baseName;  // the table's column behind it; empty for an expression
    QString table;     // empty for an expression
    ValueKind kind = ValueKind::Text;
};

// One statement handle: prepare, bind, run, describe, fetch.
class Statement {
  public:
    explicit Statement(SQLHDBC dbc);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepares `sql` and runs it with `params` bound in order to its "?" markers.
    void run(const QString& sql, const QVariantList& params);
    // The primary key columns of `table`, in key order.
    QStringList primaryKey(const QString& table);
    qint64 rowsAffected();
    QList<ColumnInfo> columns();
    bool fetch();
    // Column `column` (0-based) of the fetched row; null for SQL NULL.
    QVariant value(int column, ValueKind kind);

  private:
    [[noreturn]] void fail();
    QString attribute(int column, SQLUSMALLINT field);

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

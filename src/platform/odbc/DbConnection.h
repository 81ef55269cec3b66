#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "platform/odbc/DbError.h"
#include "platform/odbc/DbResultSet.h"

namespace odbc {
class Environment;
}

// How a result set may be used: read only, or with add, edit, store and delete of rows,
// which go through the primary key of the one table it reads.
enum class ResultAccess { ReadOnly, Updatable };

// An open connection to a database through the ODBC driver manager. Every operation throws
// DbError on failure; SQL values are always bound parameters ("?" markers), names are quoted
// with quoteIdentifier().
class DbConnection : public std::enable_shared_from_this<DbConnection> {
  public:
    // Opens the data source `dataSource` without prompting; the user name and password are
    // passed only when they are not empty, so that the data source's own ones apply otherwise.
    static std::shared_ptr<DbConnection> open(const QString& dataSource, const QString& user = {},
                                              const QString& password = {});
    // Opens a connection from a full connection string (database creation).
    static std::shared_ptr<DbConnection> openConnectionString(const QString& connectionString);

    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    bool isOpen() const { return dbc_ != nullptr; }
    // Rolls back an open transaction and disconnects; result sets keep the rows they read.
    void close();
    QString dataSource() const { return dataSource_; }
    // The database product behind the connection as its driver names it ("SQLite",
    // "PostgreSQL"); empty when the driver does not say.
    QString dbmsName() const;

    // Runs a statement; returns the number of rows it changed (0 for other statements).
    qint64 execute(const QString& sql, const QVariantList& params = {});
    // Runs a query and reads its rows. The statement is finished when this returns, so the
    // query holds no lock on the database afterwards.
    std::unique_ptr<DbResultSet> query(const QString& sql, const QVariantList& params = {},
                                       ResultAccess access = ResultAccess::ReadOnly);

    // One unit of work: nothing is stored until commit(); rollback() leaves no trace.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

  private:
    DbConnection() = default;
    void requireOpen() const;
    void endTransaction(bool commit);

    std::shared_ptr<odbc::Environment> env_;
    void* dbc_ = nullptr;
    QString dataSource_;
    bool inTransaction_ = false;
};

// Rolls back on destruction unless commit() was called, so an error that leaves a unit of
// work half done never stores the half.
class DbTransaction {
  public:
    explicit DbTransaction(DbConnection& connection);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    void commit();

  private:
    DbConnection& connection_;
    bool done_ = false;
};

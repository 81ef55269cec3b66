#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <chrono>
#include <memory>

#include "platform/odbc/DbError.h"
#include "platform/odbc/DbResultSet.h"

namespace odbc {
class Environment;
class Statement;
}  // namespace odbc

class DbStatement;
class SchemaWatch;
class StatementCache;
struct ResultShape;

// How a result set may be used: read only, or with add, edit, store and delete of rows,
// which go through the primary key of the one table it reads.
enum class ResultAccess { ReadOnly, Updatable };

// An open connection to a database through the ODBC driver manager. Every operation throws
// DbError on failure; SQL values are always bound parameters ("?" markers), names are quoted
// with quoteIdentifier().
//
// A failure of the link (the server went away, restarted or stopped answering) drops the
// connection; the next operation opens it again, so every holder of it goes on working once
// the server is back. A unit of work that the loss cut short is not resumed: it fails until
// it is ended.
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

    // Open, or dropped by a lost link and opened again at the next operation.
    bool isOpen() const { return dbc_ != nullptr || lost_; }
    // Rolls back an open transaction and disconnects; result sets keep the rows they read.
    void close();
    QString dataSource() const { return dataSource_; }
    // The database product behind the connection as its driver names it ("SQLite",
    // "PostgreSQL"); empty when the driver does not say.
    QString dbmsName() const;

    // Runs a statement once; returns the number of rows it changed (0 for other statements).
    qint64 execute(const QString& sql, const QVariantList& params = {});
    // Runs a query once and reads its rows. The statement is finished when this returns, so
    // the query holds no lock on the database afterwards.
    std::unique_ptr<DbResultSet> query(const QString& sql, const QVariantList& params = {},
                                       ResultAccess access = ResultAccess::ReadOnly);
    // A statement to run many times with other values (loops over rows).
    std::unique_ptr<DbStatement> prepare(const QString& sql);

    // One unit of work: nothing is stored until commit(); rollback() leaves no trace.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // How long a server may take to log in, and to answer a statement before the link is
    // cut; 15 s unless changed. The server ends a statement itself 2 s before that.
    static void setServerTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds serverTimeout();

  private:
    friend class DbStatement;
    DbConnection();
    // Takes over the connected handle `dbc`.
    void begin(void* dbc);
    void requireOpen() const;
    // Opens the link again after a loss; DbError when the server cannot be reached.
    void ensureOpen();
    // After a loss a server that cannot be reached is told as the lost link.
    void connectHandle(bool afterLoss = false);
    void drop();
    // Runs `work` with the link watched; a failure of the link drops the connection and is
    // told in plain words.
    template <class Work>
    decltype(auto) guarded(Work&& work);
    void endTransaction(bool commit);
    ResultShape describe(odbc::Statement& statement, ResultAccess access);
    // The shape kept in `shapes` for `access`, learned by the first query that needs it.
    const ResultShape& shapeOf(odbc::Statement& statement,
                               std::unique_ptr<ResultShape> (&shapes)[2], ResultAccess access);
    std::unique_ptr<DbResultSet> readRows(odbc::Statement& statement, const ResultShape& shape);
    std::unique_ptr<DbResultSet> queryOnce(const QString& sql, const QVariantList& params,
                                           ResultAccess access);
    std::unique_ptr<DbResultSet> queryKept(const QString& sql, const QVariantList& params,
                                           ResultAccess access);

    std::shared_ptr<odbc::Environment> env_;
    void* dbc_ = nullptr;
    // Statements prepared on this connection: freed before it disconnects.
    QList<odbc::Statement*> prepared_;
    // One-shot statements kept prepared by their text.
    std::unique_ptr<StatementCache> statements_;
    // Whether the driver lets rows be fetched into bound buffers.
    bool boundColumns_ = false;
    // On an SQLite file: when another connection changed its tables, the kept reads go.
    std::unique_ptr<SchemaWatch> schemaWatch_;
    QString dataSource_;
    QString dbms_;
    bool inTransaction_ = false;
    // What opens the link again: a data source with its login, or a connection string.
    QString user_;
    QString password_;
    QString connectionString_;
    bool lost_ = false;
    // The stream socket the driver opened for a server connection; -1 when unknown.
    int socket_ = -1;
};

// A statement prepared once on a connection and run many times with other values: the
// database parses and plans it once. Throws DbError as the connection does; 3420 once the
// connection is closed.
class DbStatement {
  public:
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    // Runs it with `params` bound in order to its "?" markers; the number of rows changed.
    qint64 execute(const QVariantList& params = {});
    // Runs it as a query and reads its rows, as DbConnection::query does.
    std::unique_ptr<DbResultSet> query(const QVariantList& params = {},
                                       ResultAccess access = ResultAccess::ReadOnly);

  private:
    friend class DbConnection;
    DbStatement(std::shared_ptr<DbConnection> connection, const QString& sql);
    void run(const QVariantList& params);

    std::shared_ptr<DbConnection> connection_;
    std::unique_ptr<odbc::Statement> statement_;
    // The result's columns and keys, learned by the first query of each access.
    std::unique_ptr<ResultShape> shapes_[2];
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

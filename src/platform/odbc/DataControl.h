#pragma once

#include <QString>

#include <memory>

#include "platform/odbc/BoundQuery.h"
#include "platform/odbc/DbConnection.h"

// A window's data control: a data source with its user name and password, a query and the
// rows it last gave. refresh() connects when needed and runs the query. The connection is
// kept while the data source, user name and password stay as they are. A connection that
// cannot be made is error 40059.
class DataControl {
  public:
    explicit DataControl(ResultAccess access = ResultAccess::Updatable) : access_(access) {}

    void setUser(const QString& user);
    void setPassword(const QString& password);
    void setDataSource(const QString& dataSource);
    QString dataSource() const { return dataSource_; }

    void setQuery(const BoundQuery& query) { query_ = query; }
    const BoundQuery& query() const { return query_; }

    // Runs the query; its rows become the control's result, positioned on the first row.
    // Throws DbError; on failure the control keeps the result it had.
    void refresh();
    // Runs `query` on the control's connection and hands back its rows, leaving the control's
    // own query and result as they are.
    std::shared_ptr<DbResultSet> run(const BoundQuery& query);
    // Makes rows that run() gave the control's result, with the query that gave them.
    void adopt(const BoundQuery& query, std::shared_ptr<DbResultSet> rows);
    // The current result; null before the first refresh and after a failed one.
    std::shared_ptr<DbResultSet> resultSet() const { return rows_; }
    void closeResult();

    // The open connection, made first when needed (DbError 40059 when it cannot be).
    DbConnection& connection();
    bool isConnected() const { return connection_ && connection_->isOpen(); }

  private:
    void dropConnection();

    ResultAccess access_;
    QString user_;
    QString password_;
    QString dataSource_;
    BoundQuery query_;
    std::shared_ptr<DbConnection> connection_;
    std::shared_ptr<DbResultSet> rows_;
};

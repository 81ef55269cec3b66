/*
 * Keeps one connection, opened on demand, and the rows of the last query. A changed login or data
 * source drops the connection, and connection() opens the next one. refresh() runs the query
 * before adopt() closes the old rows, so a failure leaves them in place.
 */
#include "platform/odbc/DataControl.h"

void DataControl::setUser(const QString& user) {
    if (user != user_)
        dropConnection();
    user_ = user;
}

void DataControl::setPassword(const QString& password) {
    if (password != password_)
        dropConnection();
    password_ = password;
}

void DataControl::setDataSource(const QString& dataSource) {
    if (dataSource != dataSource_)
        dropConnection();
    dataSource_ = dataSource;
}

void DataControl::dropConnection() {
    connection_.reset();
}

DbConnection& DataControl::connection() {
    // A lost link still counts as connected here, since DbConnection opens it again by itself.
    if (!isConnected()) {
        connection_.reset();
        try {
            connection_ = DbConnection::open(dataSource_, user_, password_);
        } catch (const DbError& e) {
            throw DbError(AppError{AppError::ConnectFailed, e.error().description}, e.states());
        }
    }
    return *connection_;
}

std::shared_ptr<DbResultSet> DataControl::run(const BoundQuery& query) {
    return std::shared_ptr<DbResultSet>(connection().query(query.sql, query.params, access_));
}

void DataControl::refresh() {
    adopt(query_, run(query_));
}

void DataControl::adopt(const BoundQuery& query, std::shared_ptr<DbResultSet> rows) {
    // Adopting the current rows again must not close them.
    if (rows_ && rows_ != rows)
        rows_->close();
    query_ = query;
    rows_ = std::move(rows);
}

void DataControl::closeResult() {
    if (rows_)
        rows_->close();
    rows_.reset();
}

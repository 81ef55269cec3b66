#include "platform/odbc/DbConnection.h"

#include "platform/odbc/OdbcCore.h"

using odbc::succeeded;

static SQLHDBC handleOf(void* dbc) {
    return static_cast<SQLHDBC>(dbc);
}

static SQLHDBC allocateConnection(const std::shared_ptr<odbc::Environment>& env) {
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env->handle(), &dbc)))
        throw DbError(odbc::diagnostics(SQL_HANDLE_ENV, env->handle()));
    return dbc;
}

static void failConnect(SQLHDBC dbc, const QStringList& hidden) {
    const AppError error = odbc::diagnostics(SQL_HANDLE_DBC, dbc, hidden);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    // Not a duplicate key, whatever the text says: a connection is either made or not.
    throw DbError(AppError::QueryRejected, error.description);
}

std::shared_ptr<DbConnection> DbConnection::open(const QString& dataSource, const QString& user,
                                                 const QString& password) {
    QByteArray name = dataSource.toUtf8();
    // The driver manager refuses longer names with a message that does not say why.
    if (name.size() > SQL_MAX_DSN_LENGTH)
        throw DbError(AppError::QueryRejected,
                      QStringLiteral("IM010: Data source name too long (more than %1 bytes): %2")
                          .arg(SQL_MAX_DSN_LENGTH)
                          .arg(dataSource));

    std::shared_ptr<DbConnection> connection(new DbConnection);
    connection->env_ = odbc::Environment::instance();
    SQLHDBC dbc = allocateConnection(connection->env_);
    QByteArray uid = user.toUtf8();
    QByteArray pwd = password.toUtf8();
    const SQLRETURN r = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(name.data()),
                                   static_cast<SQLSMALLINT>(name.size()),
                                   uid.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(uid.data()),
                                   static_cast<SQLSMALLINT>(uid.size()),
                                   pwd.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(pwd.data()),
                                   static_cast<SQLSMALLINT>(pwd.size()));
    pwd.fill('\0');
    if (!succeeded(r))
        failConnect(dbc, {user, password});  // the user name may be the password too
    connection->dbc_ = dbc;
    connection->dataSource_ = dataSource;
    return connection;
}

std::shared_ptr<DbConnection> DbConnection::openConnectionString(const QString& connectionString) {
    std::shared_ptr<DbConnection> connection(new DbConnection);
    connection->env_ = odbc::Environment::instance();
    SQLHDBC dbc = allocateConnection(connection->env_);
    QByteArray text = connectionString.toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN r = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                         static_cast<SQLSMALLINT>(text.size()), out, sizeof out,
                                         &outLength, SQL_DRIVER_NOPROMPT);
    if (!succeeded(r))
        failConnect(dbc, {});
    connection->dbc_ = dbc;
    return connection;
}

DbConnection::~DbConnection() {
    close();
}

void DbConnection::close() {
    if (!dbc_)
        return;
    if (inTransaction_) {
        SQLEndTran(SQL_HANDLE_DBC, handleOf(dbc_), SQL_ROLLBACK);
        inTransaction_ = false;
    }
    SQLDisconnect(handleOf(dbc_));
    SQLFreeHandle(SQL_HANDLE_DBC, handleOf(dbc_));
    dbc_ = nullptr;
}

QString DbConnection::dbmsName() const {
    requireOpen();
    char name[256] = {};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLGetInfo(handleOf(dbc_), SQL_DBMS_NAME, name, sizeof name, &length)))
        return {};
    return QString::fromUtf8(name);
}

void DbConnection::requireOpen() const {
    if (!dbc_)
        throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
}

qint64 DbConnection::execute(const QString& sql, const QVariantList& params) {
    requireOpen();
    odbc::Statement statement(handleOf(dbc_));
    statement.run(sql, params);
    return std::max<qint64>(0, statement.rowsAffected());
}

std::unique_ptr<DbResultSet> DbConnection::query(const QString& sql, const QVariantList& params,
                                                 ResultAccess access) {
    requireOpen();
    odbc::Statement statement(handleOf(dbc_));
    statement.run(sql, params);
    const QList<odbc::ColumnInfo> columns = statement.columns();

    std::unique_ptr<DbResultSet> set(new DbResultSet);
    set->connection_ = shared_from_this();
    for (const odbc::ColumnInfo& c : columns)
        set->columns_.append({c.name, c.baseName});
    while (statement.fetch()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row << statement.value(c, columns.at(c).kind);
        set->rows_ << row;
    }

    if (access == ResultAccess::ReadOnly) {
        set->readOnlyReason_ = QStringLiteral("The result set was opened read-only");
        return set;
    }
    // Changes go to the one table the query reads, found by the primary key.
    QString table;
    for (const odbc::ColumnInfo& c : columns) {
        if (c.table.isEmpty())
            continue;
        if (!table.isEmpty() && table.compare(c.table, Qt::CaseInsensitive) != 0) {
            set->readOnlyReason_ = QStringLiteral("The query reads more than one table");
            return set;
        }
        table = c.table;
    }
    if (table.isEmpty()) {
        set->readOnlyReason_ = QStringLiteral("The query reads no table");
        return set;
    }
    const QStringList keys = statement.primaryKey(table);
    if (keys.isEmpty()) {
        set->readOnlyReason_ = QStringLiteral("The table %1 has no primary key").arg(table);
        return set;
    }
    for (const QString& key : keys) {
        int found = -1;
        for (int c = 0; c < set->columns_.size() && found < 0; ++c) {
            if (set->columns_.at(c).baseName.compare(key, Qt::CaseInsensitive) == 0)
                found = c;
        }
        if (found < 0) {
            set->readOnlyReason_ =
                QStringLiteral("The key column %1 is not part of the result").arg(key);
            return set;
        }
        set->keyPositions_ << found;
    }
    set->table_ = table;
    set->updatable_ = true;
    set->readOnlyReason_.clear();
    return set;
}

void DbConnection::beginTransaction() {
    requireOpen();
    if (inTransaction_)
        throw DbError(AppError::QueryRejected, QStringLiteral("A transaction is already open"));
    const SQLRETURN r = SQLSetConnectAttr(handleOf(dbc_), SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    if (!succeeded(r))
        throw DbError(odbc::diagnostics(SQL_HANDLE_DBC, handleOf(dbc_)));
    inTransaction_ = true;
}

void DbConnection::endTransaction(bool commit) {
    requireOpen();
    if (!inTransaction_)
        throw DbError(AppError::QueryRejected, QStringLiteral("No transaction is open"));
    const SQLRETURN r =
        SQLEndTran(SQL_HANDLE_DBC, handleOf(dbc_), commit ? SQL_COMMIT : SQL_ROLLBACK);
    AppError error;
    const bool failed = !succeeded(r);
    if (failed) {
        error = odbc::diagnostics(SQL_HANDLE_DBC, handleOf(dbc_));
        if (commit)
            SQLEndTran(SQL_HANDLE_DBC, handleOf(dbc_), SQL_ROLLBACK);
    }
    inTransaction_ = false;
    SQLSetConnectAttr(handleOf(dbc_), SQL_ATTR_AUTOCOMMIT,
                      reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (failed)
        throw DbError(error);
}

void DbConnection::commit() {
    endTransaction(true);
}

void DbConnection::rollback() {
    endTransaction(false);
}

DbTransaction::DbTransaction(DbConnection& connection) : connection_(connection) {
    connection_.beginTransaction();
}

DbTransaction::~DbTransaction() {
    if (done_ || !connection_.isOpen() || !connection_.inTransaction())
        return;
    try {
        connection_.rollback();
    } catch (const DbError&) {
        // A failed rollback leaves nothing stored either: the transaction ends with the
        // connection.
    }
}

void DbTransaction::commit() {
    done_ = true;
    connection_.commit();
}

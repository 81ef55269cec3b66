/*
 * Runs SQL over one ODBC connection that opens itself again after its link is lost. Statements
 * pass through guarded(), which reopens the link when needed, watches the work for a stall and
 * rewords link failures. One-shot statements either use a cache of prepared ones or run directly
 * after emptying it, while a DbStatement owns its handle and lists it in prepared_ so that it is
 * released before the disconnect. A null dbc_ with lost_ set still counts as open; if
 * inTransaction_ is set too, new work is refused until the transaction is ended.
 */
#include "platform/odbc/DbConnection.h"

#include <QSet>

#include <optional>

#include "platform/odbc/ConnectionFault.h"
#include "platform/odbc/OdbcCore.h"
#include "platform/odbc/ResultRows.h"
#include "platform/odbc/ResultShape.h"
#include "platform/odbc/SchemaWatch.h"
#include "platform/odbc/SqlText.h"
#include "platform/odbc/StallWatch.h"
#include "platform/odbc/StatementCache.h"

using odbc::succeeded;

static SQLHDBC handleOf(void* dbc) {
    return static_cast<SQLHDBC>(dbc);
}

static SQLHDBC allocateConnection(const std::shared_ptr<odbc::Environment>& env) {
    SQLHDBC dbc = SQL_NULL_HDBC;
    // A failed allocation leaves no connection handle to ask, so the diagnostics come from the
    // environment.
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env->handle(), &dbc)))
        throw DbError(odbc::diagnostics(SQL_HANDLE_ENV, env->handle()));
    return dbc;
}

// Does not return: it frees `dbc` and throws. The diagnostics are read first because they go with
// the handle.
static void failConnect(SQLHDBC dbc, const QStringList& hidden, const QString& dataSource,
                        ConnectionFault unreachable) {
    QStringList states;
    const AppError error = odbc::diagnostics(SQL_HANDLE_DBC, dbc, hidden, &states);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    // Not a duplicate key, whatever the text says: a connection is either made or not.
    const DbError refused(AppError{AppError::QueryRejected, error.description}, states);
    const ConnectionFault fault = ConnectionFaults::ofLogin(refused);
    throw ConnectionFaults::plain(
        refused, fault == ConnectionFault::Unreachable ? unreachable : fault, dataSource);
}

static std::chrono::milliseconds& timeoutSetting() {
    static std::chrono::milliseconds timeout{15000};
    return timeout;
}

// One value serves all connections. Logins and stall watches started later use it, but the query
// timeout of a link that is already open stays as it was set at connect.
void DbConnection::setServerTimeout(std::chrono::milliseconds timeout) {
    timeoutSetting() = timeout;
}

std::chrono::milliseconds DbConnection::serverTimeout() {
    return timeoutSetting();
}

std::shared_ptr<DbConnection> DbConnection::open(const QString& dataSource, const QString& user,
                                                 const QString& password) {
    // The driver manager refuses longer names with a message that does not say why.
    if (dataSource.toUtf8().size() > SQL_MAX_DSN_LENGTH)
        throw DbError(AppError::QueryRejected,
                      QStringLiteral("IM010: Data source name too long (more than %1 bytes): %2")
                          .arg(SQL_MAX_DSN_LENGTH)
                          .arg(dataSource));

    // The private constructor rules out make_shared. If connectHandle() throws, the half-built
    // object is destroyed and close() finds no handle to free.
    std::shared_ptr<DbConnection> connection(new DbConnection);
    connection->env_ = odbc::Environment::instance();
    connection->dataSource_ = dataSource;
    connection->user_ = user;
    // The login is kept because ensureOpen() needs it to connect again after a loss.
    connection->password_ = password;
    connection->connectHandle();
    return connection;
}

std::shared_ptr<DbConnection> DbConnection::openConnectionString(const QString& connectionString) {
    std::shared_ptr<DbConnection> connection(new DbConnection);
    connection->env_ = odbc::Environment::instance();
    connection->connectionString_ = connectionString;
    connection->connectHandle();
    return connection;
}

void DbConnection::connectHandle(bool afterLoss) {
    SQLHDBC dbc = allocateConnection(env_);
    // Rounded up to whole seconds: 15000 ms gives 15 and 1500 ms gives 2. The floor of 1 matters
    // because a login timeout of 0 means to wait without limit in ODBC. The query timeout below is
    // 2 less, so 15 gives 13, and again at least 1.
    const qint64 seconds = std::max<qint64>(1, (serverTimeout().count() + 999) / 1000);
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
    // Taken before the driver connects, so that the difference afterwards shows the socket it
    // opened.
    const QSet<int> socketsBefore = StallWatch::streamSockets();
    SQLRETURN r;
    if (connectionString_.isEmpty()) {
        QByteArray name = dataSource_.toUtf8();
        QByteArray uid = user_.toUtf8();
        QByteArray pwd = password_.toUtf8();
        r = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(name.data()),
                       static_cast<SQLSMALLINT>(name.size()),
                       uid.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(uid.data()),
                       static_cast<SQLSMALLINT>(uid.size()),
                       pwd.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(pwd.data()),
                       static_cast<SQLSMALLINT>(pwd.size()));
        // Only this local copy is wiped, and only once the driver has read it; password_ stays for
        // a reconnect.
        pwd.fill('\0');
    } else {
        QByteArray text = connectionString_.toUtf8();
        SQLCHAR out[1024];
        SQLSMALLINT outLength = 0;
        r = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                             static_cast<SQLSMALLINT>(text.size()), out, sizeof out, &outLength,
                             SQL_DRIVER_NOPROMPT);
        text.fill('\0');
    }
    // The user name may be the password too. After a loss a server that cannot be reached is
    // told as the lost connection, which it is to the operator.
    if (!succeeded(r))
        failConnect(dbc, {user_, password_}, dataSource_,
                    afterLoss ? ConnectionFault::Lost : ConnectionFault::Unreachable);
    // From here on the object owns the handle, and drop() or close() frees it.
    begin(dbc);
    char name[256] = {};
    SQLSMALLINT length = 0;
    dbms_ = succeeded(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length))
                ? QString::fromUtf8(name)
                : QString();
    // A database file has no server to wait for: its lock wait stays its data source's
    // Timeout alone.
    if (dbms_.contains(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return;
    // The server ends a slow statement itself, before the link is cut, so that the connection
    // stays.
    SQLSetConnectAttr(
        dbc, SQL_ATTR_QUERY_TIMEOUT,
        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max<qint64>(1, seconds - 2))), 0);
    // The socket is taken only when exactly one is new. With none or several, for instance when
    // another thread connected meanwhile, socket_ keeps its -1 rather than pointing at a foreign
    // link.
    const QSet<int> added = StallWatch::streamSockets() - socketsBefore;
    if (added.size() == 1)
        socket_ = *added.begin();
}

// Gives up a dead link but keeps the object usable. Unlike close() it sends no rollback, leaves
// inTransaction_ as it is and sets lost_, which lets ensureOpen() connect again.
void DbConnection::drop() {
    statements_->clear();
    schemaWatch_.reset();
    // The handles belong to DbStatement objects that may live on, so they are released here and
    // not deleted. This has to come before the connection handle is freed.
    for (odbc::Statement* statement : prepared_)
        statement->release();
    prepared_.clear();
    socket_ = -1;
    if (dbc_) {
        SQLDisconnect(handleOf(dbc_));
        SQLFreeHandle(SQL_HANDLE_DBC, handleOf(dbc_));
    }
    dbc_ = nullptr;
    // An open unit of work stays open, and lost, until its owner ends it.
    lost_ = true;
}

// No driver call stands behind this error, so its SQLSTATE is supplied here, both in the text and
// in the list of states.
static DbError lostLink(const QString& dataSource) {
    return ConnectionFaults::plain(
        DbError(AppError{AppError::QueryRejected,
                         QStringLiteral("08003: The connection was lost during the transaction")},
                {QStringLiteral("08003")}),
        ConnectionFault::Lost, dataSource);
}

void DbConnection::ensureOpen() {
    // An idle link has nothing to read unless the server ended it: the command goes to a new
    // link instead of failing on the dead one.
    if (dbc_ && StallWatch::closedWhileIdle(socket_))
        drop();
    if (dbc_)
        return;
    // Without a handle, only a lost connection passes; one ended by close() is refused and never
    // opened again.
    requireOpen();
    // On a new link the rest of the transaction would run without its first part, so nothing runs
    // until the owner commits or rolls back.
    if (inTransaction_)
        throw lostLink(dataSource_);
    // If this throws, lost_ stays set and the next operation tries again.
    connectHandle(true);
    lost_ = false;
}

// Wraps whatever talks to the server and passes on the result of `work`. Only a DbError is
// examined; an ordinary statement error goes through unchanged.
template <class Work>
decltype(auto) DbConnection::guarded(Work&& work) {
    ensureOpen();
    StallWatch watch(socket_, serverTimeout());
    try {
        return work();
    } catch (const DbError& e) {
        // Asked before the error is classified: when the watch cut the link, the driver's error is
        // only a consequence, and the fault is told as a timeout whatever its SQLSTATE.
        const bool cut = watch.end();
        if (!cut && !ConnectionFaults::isConnectionFault(e))
            throw;
        // A link or login fault that does not end the connection is reworded but keeps the handle
        // and the prepared statements.
        if (cut || ConnectionFaults::dropsConnection(e))
            drop();
        throw ConnectionFaults::plain(
            e, cut ? ConnectionFault::TimedOut : ConnectionFaults::ofStatement(e), dataSource_);
    }
}

DbConnection::DbConnection() : statements_(std::make_unique<StatementCache>()) {}

// Runs for the first link and for each reopened one, so what was learned about the driver and the
// schema always belongs to the current handle.
void DbConnection::begin(void* dbc) {
    dbc_ = dbc;
    boundColumns_ = odbc::readsBoundColumns(handleOf(dbc));
    schemaWatch_ = SchemaWatch::of(handleOf(dbc));
}

DbConnection::~DbConnection() {
    close();
}

void DbConnection::close() {
    // Cleared first, so that isOpen() turns false even when the link was already dropped. Calling
    // close() again does no harm.
    lost_ = false;
    if (!dbc_) {
        // With the link gone there is nothing to roll back; only the flag is left to clear.
        inTransaction_ = false;
        return;
    }
    statements_->clear();
    schemaWatch_.reset();
    for (odbc::Statement* statement : prepared_)
        statement->release();
    prepared_.clear();
    // ODBC refuses to disconnect while a transaction is open, so the rollback has to come first.
    if (inTransaction_) {
        SQLEndTran(SQL_HANDLE_DBC, handleOf(dbc_), SQL_ROLLBACK);
        inTransaction_ = false;
    }
    SQLDisconnect(handleOf(dbc_));
    SQLFreeHandle(SQL_HANDLE_DBC, handleOf(dbc_));
    dbc_ = nullptr;
    socket_ = -1;
}

QString DbConnection::dbmsName() const {
    // A lost connection passes too and gives the name learned at the last connect.
    requireOpen();
    return dbms_;
}

void DbConnection::requireOpen() const {
    if (!isOpen())
        throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
}

namespace {

// Runs `work` on the kept statement for `sql`, closing its result after; a statement that
// failed is not kept, so the next run prepares it afresh.
template <typename Work>
auto withKept(StatementCache& statements, SQLHDBC dbc, const QString& sql, Work work) {
    StatementCache::Entry& entry = statements.acquire(dbc, sql);
    try {
        // The work must have read all it needs when it returns, because finish() then closes the
        // statement's result.
        auto result = work(entry);
        entry.statement->finish();
        return result;
    } catch (...) {
        statements.forget(sql);
        throw;
    }
}

}  // namespace

qint64 DbConnection::execute(const QString& sql, const QVariantList& params) {
    return guarded([&] {
        if (!StatementCache::keeps(sql)) {
            // It may change the tables the kept statements read.
            statements_->clear();
            odbc::Statement statement(handleOf(dbc_));
            statement.runDirect(sql, params);
            // A driver reports -1 when it does not know the row count; callers get 0 instead.
            return std::max<qint64>(0, statement.rowsAffected());
        }
        return withKept(*statements_, handleOf(dbc_), sql, [&](StatementCache::Entry& e) {
            e.statement->runPrepared(params);
            return std::max<qint64>(0, e.statement->rowsAffected());
        });
    });
}

std::unique_ptr<DbResultSet> DbConnection::query(const QString& sql, const QVariantList& params,
                                                 ResultAccess access) {
    // The rows are read inside the guard too, so a link lost during the fetch is handled like one
    // lost during execution.
    return guarded([&] {
        if (!StatementCache::keeps(sql)) {
            statements_->clear();
            return queryOnce(sql, params, access);
        }
        return queryKept(sql, params, access);
    });
}

std::unique_ptr<DbResultSet> DbConnection::queryOnce(const QString& sql, const QVariantList& params,
                                                     ResultAccess access) {
    // The statement ends with this function, which is possible because readRows() has fetched all
    // rows by then.
    odbc::Statement statement(handleOf(dbc_));
    statement.runDirect(sql, params);
    return readRows(statement, describe(statement, access));
}

std::unique_ptr<DbResultSet> DbConnection::queryKept(const QString& sql, const QVariantList& params,
                                                     ResultAccess access) {
    if (schemaWatch_ && schemaWatch_->changed()) {
        // The first statement after another connection changed the tables may still see
        // them as they were: it runs once, and the next one is prepared from the new ones.
        statements_->clear();
        return queryOnce(sql, params, access);
    }
    // True only while a reused statement is being run, the one case in which its plan can be out
    // of date. A freshly prepared statement that fails, or a failure while reading the rows,
    // leaves it false and the error goes to the caller.
    bool ranBefore = false;
    try {
        return withKept(*statements_, handleOf(dbc_), sql, [&](StatementCache::Entry& e) {
            ranBefore = e.reused;
            e.statement->runPrepared(params);
            ranBefore = false;  // it ran: a later failure is the result's own
            return readRows(*e.statement, shapeOf(*e.statement, e.shapes, access));
        });
    } catch (const DbError& e) {
        // A server refuses a kept plan whose tables another connection changed; a read
        // prepared afresh runs as a one-shot statement would have. A lost link is no such
        // refusal: it goes to the caller, which drops the connection.
        if (!ranBefore || !StatementCache::reads(sql) || ConnectionFaults::isConnectionFault(e))
            throw;
    }
    // withKept() has already forgotten the failed statement, so this prepares a new one. A second
    // failure is not retried. Only reads get here, since repeating a change could apply it twice.
    return withKept(*statements_, handleOf(dbc_), sql, [&](StatementCache::Entry& e) {
        e.statement->runPrepared(params);
        return readRows(*e.statement, shapeOf(*e.statement, e.shapes, access));
    });
}

std::unique_ptr<DbStatement> DbConnection::prepare(const QString& sql) {
    // The statement holds a shared pointer to this connection, which therefore outlives it.
    return guarded(
        [&] { return std::unique_ptr<DbStatement>(new DbStatement(shared_from_this(), sql)); });
}

// Finds the columns and decides whether rows can be changed. Each refusal sets readOnlyReason and
// returns with the shape not updatable, so such a query still gives its rows.
ResultShape DbConnection::describe(odbc::Statement& statement, ResultAccess access) {
    ResultShape shape;
    shape.columns = statement.columns(access == ResultAccess::Updatable);
    if (access == ResultAccess::ReadOnly) {
        shape.readOnlyReason = QStringLiteral("The result set was opened read-only");
        return shape;
    }
    // Changes go to the one table the query reads, found by the primary key.
    QString table;
    QString schema;
    for (const odbc::ColumnInfo& c : shape.columns) {
        // A computed column such as count(*) names no table and has no say in which one is read.
        if (c.table.isEmpty())
            continue;
        if (!table.isEmpty() && (table.compare(c.table, Qt::CaseInsensitive) != 0 ||
                                 schema.compare(c.schema, Qt::CaseInsensitive) != 0)) {
            shape.readOnlyReason = QStringLiteral("The query reads more than one table");
            return shape;
        }
        table = c.table;
        schema = c.schema;
    }
    if (table.isEmpty()) {
        shape.readOnlyReason = QStringLiteral("The query reads no table");
        return shape;
    }
    // On a handle of its own: the catalog call would replace a prepared statement.
    const QStringList keys = odbc::Statement(handleOf(dbc_)).primaryKey(schema, table);
    if (keys.isEmpty()) {
        shape.readOnlyReason = QStringLiteral("The table %1 has no primary key").arg(table);
        return shape;
    }
    // Each key column is looked up by its base name, so an alias does not hide it: for the key id,
    // "select name, id as nr" gives position 1.
    for (const QString& key : keys) {
        int found = -1;
        for (int c = 0; c < shape.columns.size() && found < 0; ++c) {
            if (shape.columns.at(c).baseName.compare(key, Qt::CaseInsensitive) == 0)
                found = c;
        }
        if (found < 0) {
            shape.readOnlyReason =
                QStringLiteral("The key column %1 is not part of the result").arg(key);
            // Part of a key could match several rows. With the key (a, b) and only a in the
            // result, the position found for a is discarded.
            shape.keyPositions.clear();
            return shape;
        }
        shape.keyPositions << found;
    }
    shape.tableSql = schema.isEmpty() ? quoteIdentifier(table)
                                      : quoteIdentifier(schema) + u'.' + quoteIdentifier(table);
    shape.updatable = true;
    return shape;
}

const ResultShape& DbConnection::shapeOf(odbc::Statement& statement,
                                         std::unique_ptr<ResultShape> (&shapes)[2],
                                         ResultAccess access) {
    // Slot 0 holds the read-only shape and slot 1 the updatable one. They are kept apart because a
    // read-only shape is made without looking up the primary key.
    std::unique_ptr<ResultShape>& shape = shapes[access == ResultAccess::Updatable ? 1 : 0];
    if (!shape)
        shape = std::make_unique<ResultShape>(describe(statement, access));
    return *shape;
}

std::unique_ptr<DbResultSet> DbConnection::readRows(odbc::Statement& statement,
                                                    const ResultShape& shape) {
    std::unique_ptr<DbResultSet> set(new DbResultSet);
    // The result set shares ownership of the connection, which stays alive as long as the rows do.
    set->connection_ = shared_from_this();
    for (const odbc::ColumnInfo& c : shape.columns)
        set->columns_.append({c.name, c.baseName});
    QList<odbc::ValueKind> kinds;
    kinds.reserve(shape.columns.size());
    for (const odbc::ColumnInfo& c : shape.columns)
        kinds << c.kind;
    set->rows_ = ResultRows(kinds);
    statement.readInto(set->rows_, kinds, boundColumns_);
    // Copied, so that the result set does not depend on a shape whose cached statement may be
    // dropped.
    set->updatable_ = shape.updatable;
    set->tableSql_ = shape.tableSql;
    set->keyPositions_ = shape.keyPositions;
    set->readOnlyReason_ = shape.readOnlyReason;
    return set;
}

DbStatement::DbStatement(std::shared_ptr<DbConnection> connection, const QString& sql)
    : connection_(std::move(connection)),
      statement_(std::make_unique<odbc::Statement>(handleOf(connection_->dbc_))) {
    statement_->prepare(sql);
    // Listed only once prepared: if prepare() throws, the destructor does not run and would not
    // take the pointer out again.
    connection_->prepared_ << statement_.get();
}

DbStatement::~DbStatement() {
    // Must happen before statement_ is destroyed, or the connection would later release a dangling
    // pointer. After a drop() or close() the list is empty and nothing is removed.
    connection_->prepared_.removeOne(statement_.get());
}

void DbStatement::run(const QVariantList& params) {
    connection_->guarded([&] { statement_->runPrepared(params); });
}

qint64 DbStatement::execute(const QVariantList& params) {
    run(params);
    return std::max<qint64>(0, statement_->rowsAffected());
}

std::unique_ptr<DbResultSet> DbStatement::query(const QVariantList& params, ResultAccess access) {
    run(params);
    // Fetching gets a guard of its own, with a new stall watch apart from the one that covered the
    // run.
    return connection_->guarded([&] {
        return connection_->readRows(*statement_,
                                     connection_->shapeOf(*statement_, shapes_, access));
    });
}

void DbConnection::beginTransaction() {
    // A transaction cut short by a loss is reported here as a lost link, before the check for one
    // already open.
    ensureOpen();
    if (inTransaction_)
        throw DbError(AppError::QueryRejected, QStringLiteral("A transaction is already open"));
    // ODBC has no call to begin a transaction: with autocommit off, the next statement starts it.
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
    // The server ended the unit of work with the link: nothing of it is stored.
    if (!dbc_) {
        inTransaction_ = false;
        // A rollback has what it wanted and returns quietly, but a commit must fail, or the caller
        // would take the work as stored.
        if (commit)
            throw lostLink(dataSource_);
        return;
    }
    guarded([&] {
        const SQLRETURN r =
            SQLEndTran(SQL_HANDLE_DBC, handleOf(dbc_), commit ? SQL_COMMIT : SQL_ROLLBACK);
        std::optional<DbError> error;
        if (!succeeded(r)) {
            // Read before the rollback, because the next call on the handle replaces its
            // diagnostics.
            error = odbc::failure(SQL_HANDLE_DBC, handleOf(dbc_));
            // Turning autocommit on commits whatever is still open, so the work of a failed commit
            // is rolled back before that.
            if (commit)
                SQLEndTran(SQL_HANDLE_DBC, handleOf(dbc_), SQL_ROLLBACK);
        }
        // Cleared before the error is thrown, so that a new transaction can begin after a failed
        // commit.
        inTransaction_ = false;
        SQLSetConnectAttr(handleOf(dbc_), SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        if (error)
            throw *error;
    });
}

void DbConnection::commit() {
    endTransaction(true);
}

void DbConnection::rollback() {
    endTransaction(false);
}

DbTransaction::DbTransaction(DbConnection& connection) : connection_(connection) {
    // If this throws, the object was never built and its destructor does not run.
    connection_.beginTransaction();
}

DbTransaction::~DbTransaction() {
    if (done_ || !connection_.isOpen() || !connection_.inTransaction())
        return;
    // A destructor must not let an exception out, least of all while another error is unwinding
    // the stack.
    try {
        connection_.rollback();
    } catch (const DbError&) {
        // A failed rollback leaves nothing stored either: the transaction ends with the
        // connection.
    }
}

void DbTransaction::commit() {
    // Set before the call, so that the destructor stays out even when it throws; endTransaction()
    // itself rolls back a commit the driver refuses.
    done_ = true;
    connection_.commit();
}

/*
 * Wraps the ODBC C interface: a shared environment, statements that own their handle, and driver
 * diagnostics turned into DbError. A statement is run directly or prepared and run, then read by
 * fetch() and value(), or whole by readInto(). Cells arrive as text or raw bytes and valueOf()
 * converts them by ValueKind. Parameter buffers belong to the statement, since the driver reads
 * them when it executes. Callers count columns from 0, while ODBC counts from 1.
 */
#include "platform/odbc/OdbcCore.h"

#include <QStringList>

#include "platform/odbc/ResultRows.h"

#include <malloc.h>
#include <mutex>

namespace odbc {

// Large results are read whole (by the driver, then here) and freed when the next one comes.
// After such a block is freed glibc raises its threshold for mapping blocks of their own, so
// the next result of that size would be carved from the heap beside the freed pieces and each
// large read would grow the process; glibc's initial threshold, kept fixed, hands every large
// block back when it is freed.
static void returnLargeBlocksWhenFreed() {
    static std::once_flag once;
    // Setting the threshold by mallopt also turns off glibc's own adjusting of it. Once per
    // process is enough, although environments may come and go.
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 128 * 1024); });
}

// Hands out one environment for as long as somebody holds it. The weak pointer does not keep it
// alive: when the last holder lets go it is freed, and the next call makes a new one. The mutex
// keeps two threads from each creating one.
std::shared_ptr<Environment> Environment::instance() {
    static std::mutex mutex;
    static std::weak_ptr<Environment> current;
    std::lock_guard lock(mutex);
    if (auto env = current.lock())
        return env;
    returnLargeBlocksWhenFreed();
    auto env = std::shared_ptr<Environment>(new Environment);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env->env_)))
        throw DbError(AppError::QueryRejected,
                      QStringLiteral("Cannot start the ODBC driver manager"));
    // ODBC requires the version to be set before a connection handle is allocated from the
    // environment. The number itself travels in the pointer argument.
    const SQLRETURN r = SQLSetEnvAttr(env->env_, SQL_ATTR_ODBC_VERSION,
                                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(r))
        throw DbError(diagnostics(SQL_HANDLE_ENV, env->env_));
    // Published after setup has succeeded, so a half-made environment is not handed to a later
    // caller.
    current = env;
    return env;
}

Environment::~Environment() {
    if (env_ != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

// A 23000 saying "Duplicate entry" counts, as does HY000 with "UNIQUE constraint failed: t.id"; a
// 23503 for a missing reference does not.
static bool isDuplicateKey(const QString& state, const QString& message) {
    // 23505 is a unique violation; a driver that reports only the class (23000) says what
    // kind in its text. Other states of class 23 (a check, a null, a reference) are not
    // duplicates. SQLite reports every constraint as a general error and tells them apart
    // only in its text.
    if (state == QLatin1String("23505"))
        return true;
    if (state == QLatin1String("23000"))
        return message.contains(QLatin1String("duplicate"), Qt::CaseInsensitive) ||
               message.contains(QLatin1String("unique"), Qt::CaseInsensitive);
    return message.contains(QLatin1String("UNIQUE constraint failed"));
}

// Collects the handle's diagnostic records into one description such as "23505: text 01000: text".
// A single duplicate-key record makes the whole error a DuplicateKey, wherever it stands in the
// list. Call it before any other ODBC function on the same handle, as that discards the records.
AppError diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QStringList& hidden,
                     QStringList* states) {
    QStringList parts;
    bool duplicate = false;
    // Records are numbered from 1; the first number without a record ends the loop.
    for (SQLSMALLINT i = 1;; ++i) {
        // Five characters of SQLSTATE and the terminating zero.
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN r =
            SQLGetDiagRec(handleType, handle, i, state, &native, message, sizeof message, &length);
        if (!succeeded(r))
            break;
        const QString st = QString::fromUtf8(reinterpret_cast<const char*>(state));
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(message));
        duplicate = duplicate || isDuplicateKey(st, text);
        if (states)
            *states << st;
        parts << st + QStringLiteral(": ") + text;
    }
    QString description =
        parts.isEmpty() ? QStringLiteral("Unknown database error") : parts.join(u' ');
    // Masks the joined text, so the records' states are covered as well as their messages. Empty
    // entries must be skipped: replacing an empty text would insert the mask between all the
    // characters.
    for (const QString& secret : hidden) {
        if (!secret.isEmpty())
            description.replace(secret, QStringLiteral("****"));
    }
    return {duplicate ? AppError::DuplicateKey : AppError::QueryRejected, description};
}

// Like diagnostics(), but keeps the separate SQLSTATEs in the exception, so that a caller can test
// them without parsing the text.
DbError failure(SQLSMALLINT handleType, SQLHANDLE handle, const QStringList& hidden) {
    QStringList states;
    AppError error = diagnostics(handleType, handle, hidden, &states);
    return DbError(std::move(error), std::move(states));
}

// With no statement handle to ask, the reason is read from the connection.
Statement::Statement(SQLHDBC dbc) {
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_))) {
        stmt_ = SQL_NULL_HSTMT;
        throw failure(SQL_HANDLE_DBC, dbc);
    }
}

Statement::~Statement() {
    release();
}

// Clearing the handle makes a second call, or the destructor after it, do nothing, and makes
// requireHandle() throw on later use.
void Statement::release() {
    if (stmt_ != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    stmt_ = SQL_NULL_HSTMT;
}

void Statement::requireHandle() const {
    if (stmt_ == SQL_NULL_HSTMT)
        throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
}

// Does not return, so code after a call to it can rely on the ODBC call having succeeded.
void Statement::fail() {
    throw failure(SQL_HANDLE_STMT, stmt_);
}

// Copies the value into p, because the driver keeps the pointers to its data and its indicator
// until execution. An empty value is declared with size 1, while the indicator of 0 carries its
// true length.
SQLRETURN Statement::bindBytes(SQLUSMALLINT number, Param& p, const QByteArray& bytes,
                               SQLSMALLINT cType, SQLSMALLINT sqlType) {
    p.bytes = bytes;
    p.indicator = p.bytes.size();
    return SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, cType, sqlType,
                            std::max<SQLULEN>(1, p.bytes.size()), 0, p.bytes.data(), p.bytes.size(),
                            &p.indicator);
}

// Closes an open cursor, without which the statement could not run again. It keeps the prepared
// SQL and the bound parameters, and does no harm when no cursor is open.
void Statement::reset() {
    requireHandle();
    SQLFreeStmt(stmt_, SQL_CLOSE);
}

void Statement::bind(const QVariantList& params) {
    // A statement run again with fewer values must not keep the old ones bound.
    if (params.size() != static_cast<qsizetype>(params_.size()))
        SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
    // The buffers must stay where they are until the statement has run.
    params_.assign(params.size(), Param{});
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        Param& p = params_[i];
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN r;
        // A null carries no type of its own, so it is bound as a text parameter with the null
        // indicator and no buffer.
        if (!v.isValid() || v.isNull()) {
            p.indicator = SQL_NULL_DATA;
            r = SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                                 nullptr, 0, &p.indicator);
        } else {
            switch (v.metaType().id()) {
                case QMetaType::Bool:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                    p.integer = v.toLongLong();
                    r = SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT,
                                         0, 0, &p.integer, 0, &p.indicator);
                    break;
                case QMetaType::Float:
                case QMetaType::Double:
                    p.real = v.toDouble();
                    r = SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE,
                                         15, 0, &p.real, 0, &p.indicator);
                    break;
                case QMetaType::QByteArray:
                    r = bindBytes(number, p, v.toByteArray(), SQL_C_BINARY, SQL_VARBINARY);
                    break;
                // Other types, dates among them, go as the UTF-8 text that QVariant makes of them,
                // and the database converts it.
                default:
                    r = bindBytes(number, p, v.toString().toUtf8(), SQL_C_CHAR, SQL_VARCHAR);
                    break;
            }
        }
        if (!succeeded(r))
            fail();
    }
}

// ODBC 3 answers SQL_NO_DATA when an UPDATE or DELETE matched no row. That is a valid outcome, not
// an error.
static bool ranOrNoRows(SQLRETURN r) {
    return r == SQL_NO_DATA || succeeded(r);
}

// The order matters: the old cursor is closed before parameters are bound, and they are bound
// before the SQL runs.
void Statement::runDirect(const QString& sql, const QVariantList& params) {
    reset();
    bind(params);
    QByteArray text = sql.toUtf8();
    if (!ranOrNoRows(SQLExecDirect(stmt_, reinterpret_cast<SQLCHAR*>(text.data()),
                                   static_cast<SQLINTEGER>(text.size()))))
        fail();
}

void Statement::prepare(const QString& sql) {
    reset();
    QByteArray text = sql.toUtf8();
    if (!succeeded(SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(text.data()),
                              static_cast<SQLINTEGER>(text.size()))))
        fail();
}

// Needs an earlier prepare() and can be repeated with new values, as reset() leaves the prepared
// SQL in place.
void Statement::runPrepared(const QVariantList& params) {
    reset();
    bind(params);
    if (!ranOrNoRows(SQLExecute(stmt_)))
        fail();
}

// Returns the key's column names in key order, or an empty list when the driver reports no key.
// Uses this statement's own cursor, so any result still open on it is lost.
QStringList Statement::primaryKey(const QString& schema, const QString& table) {
    reset();
    QByteArray schemaName = schema.toUtf8();
    QByteArray name = table.toUtf8();
    // Without the schema a server driver looks only in the login's current schema, which
    // need not be the one that holds the table.
    if (!succeeded(SQLPrimaryKeys(
            stmt_, nullptr, 0,
            schemaName.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(schemaName.data()),
            static_cast<SQLSMALLINT>(schemaName.size()), reinterpret_cast<SQLCHAR*>(name.data()),
            static_cast<SQLSMALLINT>(name.size()))))
        fail();
    QList<std::pair<int, QString>> keys;
    while (fetch()) {
        // Result columns: 4 COLUMN_NAME, 5 KEY_SEQ.
        const QString column = value(3, ValueKind::Text).toString();
        const int sequence = value(4, ValueKind::Integer).toInt();
        keys.append({sequence, column});
    }
    // Pairs compare by sequence first, so (2, b) and (1, a) give a, b whatever order the driver
    // used.
    std::sort(keys.begin(), keys.end());
    QStringList names;
    for (const auto& key : keys)
        names << key.second;
    return names;
}

// Passes on the driver's count as it is; ODBC uses -1 for a count that is not known.
qint64 Statement::rowsAffected() {
    SQLLEN count = 0;
    if (!succeeded(SQLRowCount(stmt_, &count)))
        fail();
    return count;
}

// A failure gives the empty text instead of throwing, as drivers differ in the fields they
// support. columns() takes it as "not known" and tries the next source.
QString Statement::attribute(int column, SQLUSMALLINT field) {
    char buffer[1024] = {};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLColAttribute(stmt_, static_cast<SQLUSMALLINT>(column + 1), field, buffer,
                                   sizeof buffer, &length, nullptr)))
        return {};
    return QString::fromUtf8(buffer);
}

// Types not listed, such as dates and times, are read as text. Exact decimals become Real and so
// are rounded to a double.
static ValueKind kindOf(SQLSMALLINT sqlType) {
    switch (sqlType) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            return ValueKind::Integer;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            return ValueKind::Real;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return ValueKind::Binary;
        default:
            return ValueKind::Text;
    }
}

// Describes the result's columns. With sources set it also asks where each one comes from, at the
// cost of further driver calls per column.
QList<ColumnInfo> Statement::columns(bool sources) {
    requireHandle();
    SQLSMALLINT count = 0;
    if (!succeeded(SQLNumResultCols(stmt_, &count)))
        fail();
    QList<ColumnInfo> list;
    for (int c = 0; c < count; ++c) {
        SQLCHAR name[1024] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!succeeded(SQLDescribeCol(stmt_, static_cast<SQLUSMALLINT>(c + 1), name, sizeof name,
                                      &nameLength, &type, &size, &digits, &nullable)))
            fail();
        ColumnInfo info;
        info.name = QString::fromUtf8(reinterpret_cast<const char*>(name));
        info.kind = kindOf(type);
        if (!sources) {
            list << info;
            continue;
        }
        // Prefers the base table and falls back to the name the driver gives for the table. When
        // neither is known, as for an expression, table, baseName and schema all stay empty.
        info.table = attribute(c, SQL_DESC_BASE_TABLE_NAME);
        if (info.table.isEmpty())
            info.table = attribute(c, SQL_DESC_TABLE_NAME);
        if (!info.table.isEmpty())
            info.baseName = attribute(c, SQL_DESC_BASE_COLUMN_NAME);
        // The result's own column name stands in when the table is known but the driver does not
        // name the base column.
        if (info.baseName.isEmpty() && !info.table.isEmpty())
            info.baseName = info.name;
        if (!info.table.isEmpty())
            info.schema = attribute(c, SQL_DESC_SCHEMA_NAME);
        list << info;
    }
    return list;
}

bool Statement::fetch() {
    requireHandle();
    const SQLRETURN r = SQLFetch(stmt_);
    if (r == SQL_NO_DATA)
        return false;
    if (!succeeded(r))
        fail();
    return true;
}

// Numbers are fetched as text too; valueOf() parses them.
static SQLSMALLINT cTypeOf(ValueKind kind) {
    return kind == ValueKind::Binary ? SQL_C_BINARY : SQL_C_CHAR;
}

// The bytes of a cell's buffer that hold data: a text's terminating zero takes one.
static qsizetype roomIn(qsizetype buffer, ValueKind kind) {
    return buffer - (kind == ValueKind::Binary ? 0 : 1);
}

// Reads a cell of any length piece by piece and returns false for SQL NULL; an empty cell returns
// true with no data. Each call reports the bytes still left: a text of 5000 bytes first gives 4095
// with indicator 5000, then the last 905.
bool Statement::cellBytes(int column, ValueKind kind, QByteArray& data) {
    data.clear();
    char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(stmt_, static_cast<SQLUSMALLINT>(column + 1), cTypeOf(kind),
                                       buffer, sizeof buffer, &indicator);
        if (r == SQL_NO_DATA)
            break;
        if (!succeeded(r))
            fail();
        if (indicator == SQL_NULL_DATA)
            return false;
        const qsizetype room = roomIn(sizeof buffer, kind);
        // SQL_NO_TOTAL means that more follows but its length is unknown, so the full piece is
        // taken and the loop goes on.
        const bool truncated = indicator == SQL_NO_TOTAL || indicator > room;
        data.append(buffer, truncated ? room : static_cast<qsizetype>(indicator));
        if (!truncated)
            break;
    }
    return true;
}

// SQL NULL becomes an invalid QVariant, which keeps it apart from an empty cell.
QVariant Statement::value(int column, ValueKind kind) {
    QByteArray data;
    if (!cellBytes(column, kind, data))
        return {};
    return valueOf(data.constData(), data.size(), kind);
}

// Unlike reset(), accepts a released statement, so it can be called during cleanup.
void Statement::finish() {
    if (stmt_ != SQL_NULL_HSTMT)
        SQLFreeStmt(stmt_, SQL_CLOSE);
}

namespace {

// Lets go of the bound buffers whichever way reading ends: they live only as long as it.
struct BoundBuffers {
    SQLHSTMT stmt;
    ~BoundBuffers() { SQLFreeStmt(stmt, SQL_UNBIND); }
};

// Most cells fit; a longer one is read apart.
constexpr SQLLEN kCellBuffer = 512;

}  // namespace

// Appends all remaining rows of the open result, with one entry in kinds per column. Pass
// boundColumns as true only if readsBoundColumns() said so, because long cells are then read by
// SQLGetData on bound columns and out of order.
void Statement::readInto(ResultRows& rows, const QList<ValueKind>& kinds, bool boundColumns) {
    requireHandle();
    const int count = static_cast<int>(kinds.size());
    QByteArray whole;
    if (!boundColumns) {
        // Cells are read strictly from left to right, which drivers without the SQLGetData
        // extensions require.
        while (fetch()) {
            ResultRows::Builder row(count);
            for (int c = 0; c < count; ++c) {
                if (cellBytes(c, kinds.at(c), whole))
                    row.add(whole.constData(), whole.size());
                else
                    row.addNull();
            }
            rows.append(row.take());
        }
        return;
    }
    // One block holds a row, with column c starting at c * 512. Every fetch overwrites it, so the
    // cells are copied out before the next.
    std::vector<char> buffer(static_cast<size_t>(count) * kCellBuffer);
    std::vector<SQLLEN> indicators(count);
    // Declared after both vectors so that it is destroyed before them: the driver lets go of the
    // memory before it is freed, also when fetch() throws.
    BoundBuffers bound{stmt_};
    for (int c = 0; c < count; ++c) {
        if (!succeeded(SQLBindCol(stmt_, static_cast<SQLUSMALLINT>(c + 1), cTypeOf(kinds.at(c)),
                                  buffer.data() + c * kCellBuffer, kCellBuffer, &indicators[c])))
            fail();
    }
    while (fetch()) {
        // Tells the builder how much data to expect. Null and unknown lengths are negative and
        // count as 0: 12, -1 and 700 give 712.
        qsizetype bytes = 0;
        for (const SQLLEN length : indicators)
            bytes += std::max<SQLLEN>(0, length);
        ResultRows::Builder row(count, bytes);
        for (int c = 0; c < count; ++c) {
            // Of 512 bytes a text can use 511, so a text of 512 is read again in full by
            // cellBytes(), while 512 binary bytes fit.
            const SQLLEN length = indicators[c];
            if (length == SQL_NULL_DATA) {
                row.addNull();
            } else if (length == SQL_NO_TOTAL || length > roomIn(kCellBuffer, kinds.at(c))) {
                if (cellBytes(c, kinds.at(c), whole))
                    row.add(whole.constData(), whole.size());
                else
                    row.addNull();
            } else {
                row.add(buffer.data() + c * kCellBuffer, length);
            }
        }
        rows.append(row.take());
    }
}

// Converts by the column's declared kind but does not insist on it: "12" in an Integer column
// becomes a number, while "abc" there fails to parse and comes back as text. This suits SQLite,
// where a column may hold values of another type.
QVariant valueOf(const char* data, qsizetype size, ValueKind kind) {
    // An empty cell is the null text (or null bytes), as it always read.
    if (size == 0)
        data = nullptr;
    const QByteArrayView bytes(data, size);
    switch (kind) {
        case ValueKind::Binary:
            return data ? QByteArray(data, size) : QByteArray();
        case ValueKind::Integer: {
            bool ok = false;
            const qlonglong n = bytes.toLongLong(&ok);
            if (ok)
                return n;
            break;
        }
        case ValueKind::Real: {
            bool ok = false;
            const double d = bytes.toDouble(&ok);
            if (ok)
                return d;
            break;
        }
        case ValueKind::Text:
            break;
    }
    return QString::fromUtf8(bytes);
}

// Tells whether readInto() may bind columns. A driver that cannot answer counts as unable, which
// leads to the slower but more widely supported cell-by-cell way.
bool readsBoundColumns(SQLHDBC dbc) {
    SQLUINTEGER extensions = 0;
    if (!succeeded(
            SQLGetInfo(dbc, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr)))
        return false;
    // Both abilities are needed: SQLGetData on a column that is bound, and on one that lies before
    // the last bound column.
    const SQLUINTEGER needed = SQL_GD_BOUND | SQL_GD_ANY_COLUMN;
    return (extensions & needed) == needed;
}

}  // namespace odbc

#include "platform/odbc/OdbcCore.h"

#include <QStringList>

#include <mutex>

namespace odbc {

std::shared_ptr<Environment> Environment::instance() {
    static std::mutex mutex;
    static std::weak_ptr<Environment> current;
    std::lock_guard lock(mutex);
    if (auto env = current.lock())
        return env;
    auto env = std::shared_ptr<Environment>(new Environment);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env->env_)))
        throw DbError(AppError::QueryRejected,
                      QStringLiteral("Cannot start the ODBC driver manager"));
    const SQLRETURN r = SQLSetEnvAttr(env->env_, SQL_ATTR_ODBC_VERSION,
                                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(r))
        throw DbError(diagnostics(SQL_HANDLE_ENV, env->env_));
    current = env;
    return env;
}

Environment::~Environment() {
    if (env_ != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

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

AppError diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QStringList& hidden,
                     QStringList* states) {
    QStringList parts;
    bool duplicate = false;
    for (SQLSMALLINT i = 1;; ++i) {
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
    for (const QString& secret : hidden) {
        if (!secret.isEmpty())
            description.replace(secret, QStringLiteral("****"));
    }
    return {duplicate ? AppError::DuplicateKey : AppError::QueryRejected, description};
}

DbError failure(SQLSMALLINT handleType, SQLHANDLE handle, const QStringList& hidden) {
    QStringList states;
    AppError error = diagnostics(handleType, handle, hidden, &states);
    return DbError(std::move(error), std::move(states));
}

Statement::Statement(SQLHDBC dbc) {
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_))) {
        stmt_ = SQL_NULL_HSTMT;
        throw failure(SQL_HANDLE_DBC, dbc);
    }
}

Statement::~Statement() {
    release();
}

void Statement::release() {
    if (stmt_ != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    stmt_ = SQL_NULL_HSTMT;
}

void Statement::requireHandle() const {
    if (stmt_ == SQL_NULL_HSTMT)
        throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
}

void Statement::fail() {
    throw failure(SQL_HANDLE_STMT, stmt_);
}

SQLRETURN Statement::bindBytes(SQLUSMALLINT number, Param& p, const QByteArray& bytes,
                               SQLSMALLINT cType, SQLSMALLINT sqlType) {
    p.bytes = bytes;
    p.indicator = p.bytes.size();
    return SQLBindParameter(stmt_, number, SQL_PARAM_INPUT, cType, sqlType,
                            std::max<SQLULEN>(1, p.bytes.size()), 0, p.bytes.data(), p.bytes.size(),
                            &p.indicator);
}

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
                default:
                    r = bindBytes(number, p, v.toString().toUtf8(), SQL_C_CHAR, SQL_VARCHAR);
                    break;
            }
        }
        if (!succeeded(r))
            fail();
    }
}

static bool ranOrNoRows(SQLRETURN r) {
    return r == SQL_NO_DATA || succeeded(r);
}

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

void Statement::runPrepared(const QVariantList& params) {
    reset();
    bind(params);
    if (!ranOrNoRows(SQLExecute(stmt_)))
        fail();
}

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
    std::sort(keys.begin(), keys.end());
    QStringList names;
    for (const auto& key : keys)
        names << key.second;
    return names;
}

qint64 Statement::rowsAffected() {
    SQLLEN count = 0;
    if (!succeeded(SQLRowCount(stmt_, &count)))
        fail();
    return count;
}

QString Statement::attribute(int column, SQLUSMALLINT field) {
    char buffer[1024] = {};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLColAttribute(stmt_, static_cast<SQLUSMALLINT>(column + 1), field, buffer,
                                   sizeof buffer, &length, nullptr)))
        return {};
    return QString::fromUtf8(buffer);
}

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
        info.table = attribute(c, SQL_DESC_BASE_TABLE_NAME);
        if (info.table.isEmpty())
            info.table = attribute(c, SQL_DESC_TABLE_NAME);
        if (!info.table.isEmpty())
            info.baseName = attribute(c, SQL_DESC_BASE_COLUMN_NAME);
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

QVariant Statement::value(int column, ValueKind kind) {
    const SQLSMALLINT cType = kind == ValueKind::Binary ? SQL_C_BINARY : SQL_C_CHAR;
    const qsizetype terminator = cType == SQL_C_CHAR ? 1 : 0;
    char buffer[4096];
    QByteArray data;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(stmt_, static_cast<SQLUSMALLINT>(column + 1), cType, buffer,
                                       sizeof buffer, &indicator);
        if (r == SQL_NO_DATA)
            break;
        if (!succeeded(r))
            fail();
        if (indicator == SQL_NULL_DATA)
            return {};
        const qsizetype room = static_cast<qsizetype>(sizeof buffer) - terminator;
        const bool truncated = indicator == SQL_NO_TOTAL || indicator > room;
        data.append(buffer, truncated ? room : static_cast<qsizetype>(indicator));
        if (!truncated)
            break;
    }

    switch (kind) {
        case ValueKind::Binary:
            return data;
        case ValueKind::Integer: {
            bool ok = false;
            const qlonglong n = data.toLongLong(&ok);
            if (ok)
                return n;
            break;
        }
        case ValueKind::Real: {
            bool ok = false;
            const double d = data.toDouble(&ok);
            if (ok)
                return d;
            break;
        }
        case ValueKind::Text:
            break;
    }
    return QString::fromUtf8(data);
}

}  // namespace odbc

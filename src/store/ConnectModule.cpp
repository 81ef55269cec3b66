#include "store/ConnectModule.h"

#include "platform/Codepage.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/SqlText.h"
#include "store/ODBCSET.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

// unixODBC takes data-source names of at most 32 bytes; a longer organisation name is cut at
// a character boundary so that its data sources can still be registered and opened.
QString dataSourceName(const QString& prefix) {
    // With the 5 bytes of "USER_" and 3 bytes per Hangul syllable in UTF-8, nine syllables fit (5
    // + 27 = 32); behind "ISSUE_" only eight do, as the ninth would make 33.
    constexpr int MaxBytes = 32;
    QString name = prefix;
    for (qsizetype i = 0; i < shared().UnivName.size();) {
        // A surrogate pair is one character in two units and is added or left out whole.
        const qsizetype len =
            (shared().UnivName.at(i).isHighSurrogate() && i + 1 < shared().UnivName.size()) ? 2 : 1;
        const QString next = shared().UnivName.mid(i, len);
        if ((name + next).toUtf8().size() > MaxBytes)
            break;
        name += next;
        i += len;
    }
    return name;
}

}  // namespace

QString ConnectModule::UserDataSource() {
    return dataSourceName(QStringLiteral("USER_"));
}

QString ConnectModule::IssueDataSource() {
    return dataSourceName(QStringLiteral("ISSUE_"));
}

std::shared_ptr<DbConnection> ConnectModule::openDataSource(const QString& dataSource) {
    return DbConnection::open(dataSource, trimBlanks(shared().DBUserID),
                              trimBlanks(shared().DBPassword));
}

QStringList ConnectOutcome::messages() const {
    auto text = [](const QString& heading, const AppError& error) {
        return heading + QString::number(error.number) + QStringLiteral("  ") + error.description;
    };
    QStringList texts;
    for (const AppError& error : registrationErrors)
        texts << text(QStringLiteral("ODBC 등록오류 : "), error);
    if (connectionError)
        texts << text(QStringLiteral("DB접속오류 : "), *connectionError);
    return texts;
}

// A connection counts only once it reaches its table: a file that is no database, or a data
// source that leads to another database, opens without a complaint and fails at the first
// query.
static void requireTable(DbConnection& connection, const QString& table) {
    try {
        // The condition is never true, so no row comes back, yet the database must still find the
        // table.
        connection.query(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table) +
                         QStringLiteral(" WHERE 1 = 0"));
    } catch (const DbError& e) {
        throw DbError(e.number(), connection.dataSource() + QStringLiteral(": ") + table +
                                      QStringLiteral(" cannot be read: ") + e.error().description);
    }
}

static std::optional<AppError> connect(const QString& dataSource, const QString& table,
                                       std::shared_ptr<DbConnection>& target) {
    try {
        auto connection = ConnectModule::openDataSource(dataSource);
        requireTable(*connection, table);
        target = std::move(connection);
        return std::nullopt;
    } catch (const DbError& e) {
        return e.error();
    }
}

ConnectOutcome ConnectModule::DBConnect() {
    SharedState& s = shared();
    ConnectOutcome outcome;
    auto registered = [&outcome](const std::optional<AppError>& error) {
        if (error)
            outcome.registrationErrors << *error;
    };
    if (s.OdbcRegister)
        registered(ODBCSET::UserDSN_Set());
    outcome.connectionError = connect(UserDataSource(), TableNames::UserTable, s.UserConn);
    if (outcome.connectionError)
        return outcome;
    if (s.OdbcRegister)
        registered(ODBCSET::IssueDSN_Set());
    outcome.connectionError = connect(IssueDataSource(), TableNames::IssueTable, s.IssueConn);
    return outcome;
}

// A closed connection stays in the shared state, so testing the pointer alone does not suffice and
// isOpen() is asked too.
DbConnection& ConnectModule::userConn() {
    const std::shared_ptr<DbConnection>& connection = shared().UserConn;
    if (!connection || !connection->isOpen())
        throw DbError(AppError::ObjectInvalid,
                      QStringLiteral("The connection to the person database is not open"));
    return *connection;
}

void ConnectModule::closeConnections() {
    SharedState& s = shared();
    for (const auto& connection : {s.UserConn, s.IssueConn}) {
        if (connection)
            connection->close();
    }
}

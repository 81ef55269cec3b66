/*
 * Opens a new connection on the issue data source, takes the database's name from its driver and
 * runs the statement that makes that session read-only before the caller gets the connection. A
 * database for which there is no such statement is refused with a DbError.
 */
#include "reports/ReportConnection.h"

#include "platform/odbc/DbConnection.h"
#include "store/ConnectModule.h"

std::optional<QString> ReportConnection::readOnlyStatement(const QString& dbms) {
    // The driver's read-only connection setting is not enough: the SQLite driver ignores it.
    if (dbms.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return QStringLiteral("PRAGMA query_only = 1");
    if (dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    // Kept apart from the known databases, because open() turns nullopt into a refusal instead of
    // handing out a connection that can write.
    return std::nullopt;
}

std::shared_ptr<DbConnection> ReportConnection::open() {
    auto connection = ConnectModule::openDataSource(ConnectModule::IssueDataSource());
    const QString dbms = connection->dbmsName();
    const auto statement = readOnlyStatement(dbms);
    if (!statement)
        throw DbError(AppError::QueryRejected,
                      QStringLiteral("The issue reports run only on a read-only connection, "
                                     "which this program cannot make on the database \"") +
                          dbms + QStringLiteral("\" of ") + connection->dataSource());
    connection->execute(*statement);
    return connection;
}

#include "reports/ReportConnection.h"

#include "platform/odbc/DbConnection.h"
#include "store/ConnectModule.h"

std::shared_ptr<DbConnection> ReportConnection::open() {
    auto connection = ConnectModule::openDataSource(ConnectModule::IssueDataSource());
    const QString dbms = connection->dbmsName();
    // The driver's read-only connection setting is not enough: the SQLite driver ignores it.
    if (dbms.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
        connection->execute(QStringLiteral("PRAGMA query_only = 1"));
    else if (dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        connection->execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    else
        throw DbError(AppError::QueryRejected,
                      QStringLiteral("The issue reports run only on a read-only connection, "
                                     "which this program cannot make on the database \"") +
                          dbms + QStringLiteral("\" of ") + connection->dataSource());
    return connection;
}

#include "store/ODBCSET.h"

#include "platform/odbc/OdbcConfig.h"
#include "store/ConnectModule.h"
#include "store/DatabaseCreation.h"

std::optional<AppError> ODBCSET::UserDSN_Set() {
    return write(TableSchema::Table::User);
}

std::optional<AppError> ODBCSET::IssueDSN_Set() {
    return write(TableSchema::Table::Issue);
}

std::optional<AppError> ODBCSET::write(TableSchema::Table table) {
    const QString name = table == TableSchema::Table::User ? ConnectModule::UserDataSource()
                                                           : ConnectModule::IssueDataSource();
    // A data source that the site pointed at a database server is the site's: writing the
    // local file into it would move the desk off the server without a word.
    const std::optional<QString> driver = OdbcConfig::dataSourceDriver(name);
    if (driver && !driver->isEmpty() && !OdbcConfig::isSqliteDriver(*driver))
        return std::nullopt;
    // NoCreat: a missing file is an error; without it the driver makes an empty database
    // and the connection seems to succeed.
    return OdbcConfig::writeUserDataSource(
        name, {{QStringLiteral("Driver"), OdbcConfig::sqliteDriver()},
               {QStringLiteral("Database"), DatabaseCreation::filePath(table)},
               {QStringLiteral("NoCreat"), QStringLiteral("1")},
               {QStringLiteral("Timeout"), QString::number(LockTimeoutMs)}});
}

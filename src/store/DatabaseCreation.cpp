#include "store/DatabaseCreation.h"

#include <QFile>
#include <QTemporaryFile>

#include "platform/Paths.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"

QString DatabaseCreation::folder() {
    return Paths::inProgramFolder(QStringLiteral("UnivDB"));
}

QString DatabaseCreation::fileName(TableSchema::Table table) {
    return table == TableSchema::Table::User ? QStringLiteral("USER.mdb")
                                             : QStringLiteral("ISSUE.mdb");
}

QString DatabaseCreation::filePath(TableSchema::Table table) {
    return Paths::lookUp(folder(), fileName(table));
}

bool DatabaseCreation::exists(TableSchema::Table table) {
    return !Paths::findInFolder(folder(), fileName(table)).isEmpty();
}

std::optional<AppError> DatabaseCreation::DBCreation() {
    return create(TableSchema::Table::User);
}

std::optional<AppError> DatabaseCreation::IssueDBCreation() {
    return create(TableSchema::Table::Issue);
}

std::optional<AppError> DatabaseCreation::create(TableSchema::Table table) {
    if (exists(table))
        return std::nullopt;
    AppError error;
    const auto schema = TableSchema::fromDesign(table, &error);
    if (!schema)
        return error;

    const QString target = folder() + u'/' + fileName(table);
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return AppError::fileAccess(target, file.errorString());
    file.close();
    try {
        auto connection =
            DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(file.fileName()));
        connection->execute(schema->createSql());
        connection->close();
    } catch (const DbError& e) {
        QFile::remove(file.fileName() + QStringLiteral("-journal"));
        return e.error();
    }
    if (!file.rename(target))
        return AppError::fileAccess(target, file.errorString());
    file.setAutoRemove(false);
    Paths::makeOwnerOnly(target);
    return std::nullopt;
}

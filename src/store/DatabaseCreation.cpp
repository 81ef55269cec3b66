/*
 * Makes, replaces and deletes the two SQLite database files in the UnivDB folder. Creation takes
 * the table schema from the data design, runs its SQL in a temporary file and then renames that
 * file into place, so a half-made database never stands under the real name. BuiltDatabase carries
 * the temporary file from build() to replace() and deletes it if the rename is not reached or
 * fails. Functions that return an optional AppError report success with nothing.
 */
#include "store/DatabaseCreation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QTemporaryFile>

#include "platform/Paths.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"

BuiltDatabase::BuiltDatabase(TableSchema::Table table, std::unique_ptr<QTemporaryFile> file)
    : table_(table), file_(std::move(file)) {}
// Defaulted here because the header only forward-declares QTemporaryFile, and unique_ptr needs the
// full type to delete it.
BuiltDatabase::~BuiltDatabase() = default;
BuiltDatabase::BuiltDatabase(BuiltDatabase&&) noexcept = default;
BuiltDatabase& BuiltDatabase::operator=(BuiltDatabase&&) noexcept = default;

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
    auto built = build(table, *schema, &error);
    if (!built)
        return error;
    return replace(*built);
}

std::optional<BuiltDatabase> DatabaseCreation::build(TableSchema::Table table,
                                                     const TableSchema& schema, AppError* error) {
    const QString target = folder() + u'/' + fileName(table);
    // The temporary file lies in the target's own folder, so the later rename stays within one
    // file system.
    auto file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX"));
    if (!file->open()) {
        if (error)
            *error = AppError::fileAccess(target, file->errorString());
        return std::nullopt;
    }
    // Closing keeps the file on disk under its name; SQLite then opens it by path and takes the
    // empty file as an empty database.
    file->close();
    try {
        auto connection =
            DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(file->fileName()));
        connection->execute(schema.createSql());
        connection->close();
    } catch (const DbError& e) {
        // The temporary file object deletes only its own file, so a journal left by a failed
        // statement has to go separately.
        QFile::remove(file->fileName() + QStringLiteral("-journal"));
        if (error)
            *error = e.error();
        return std::nullopt;
    }
    return BuiltDatabase(table, std::move(file));
}

static const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

static std::optional<AppError> removeCompanions(const QString& database) {
    for (const char* suffix : kCompanions) {
        const QString companion = database + QLatin1String(suffix);
        if (QFile::exists(companion) && !QFile::remove(companion))
            return AppError::fileAccess(companion, QStringLiteral("it cannot be removed"));
    }
    return std::nullopt;
}

std::optional<AppError> DatabaseCreation::replace(BuiltDatabase& built) {
    // Looked up in any letter case, so an existing user.mdb is itself replaced and no second file
    // appears beside it.
    const QString target = filePath(built.table());
    if (auto error = removeCompanions(target))
        return error;
    // Not QFile::rename, which refuses to replace a file.
    if (std::rename(QFile::encodeName(built.file().fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return AppError::fileAccess(target, QString::fromLocal8Bit(strerror(errno)));
    // Done only after the rename, so that a failed replacement still deletes the temporary file
    // when the object is dropped.
    built.file().setAutoRemove(false);
    Paths::makeOwnerOnly(target);
    return std::nullopt;
}

std::optional<AppError> DatabaseCreation::remove(TableSchema::Table table) {
    // Each pass removes one spelling: with USER.mdb and user.mdb both there, the loop runs twice.
    // A failed removal returns, so the loop cannot repeat on the same file.
    while (exists(table)) {
        const QString path = Paths::findPath(folder(), fileName(table));
        if (auto error = removeCompanions(path))
            return error;
        if (!QFile::remove(path))
            return AppError::fileAccess(path, QStringLiteral("it cannot be removed"));
    }
    return std::nullopt;
}

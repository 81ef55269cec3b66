#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "platform/AppError.h"
#include "store/TableSchema.h"

class QTemporaryFile;

// A database file built under a temporary name beside its place; removed when dropped unless
// it was put in place.
class BuiltDatabase {
  public:
    BuiltDatabase(TableSchema::Table table, std::unique_ptr<QTemporaryFile> file);
    ~BuiltDatabase();
    BuiltDatabase(BuiltDatabase&&) noexcept;
    BuiltDatabase& operator=(BuiltDatabase&&) noexcept;

    TableSchema::Table table() const { return table_; }
    QTemporaryFile& file() const { return *file_; }

  private:
    TableSchema::Table table_;
    std::unique_ptr<QTemporaryFile> file_;
};

// The person database UnivDB/USER.mdb and the issue database UnivDB/ISSUE.mdb: SQLite files
// with the one table each that the data design makes.
class DatabaseCreation {
  public:
    static QString folder();
    static QString fileName(TableSchema::Table table);
    // The database file: the entry the folder holds under that name in any letter case, else
    // the name as it is written.
    static QString filePath(TableSchema::Table table);
    // Whether the folder holds the file under that name in any letter case.
    static bool exists(TableSchema::Table table);

    // Each creates its file when it is not there; an existing file is never opened or
    // changed. The file appears only complete: it is built under a temporary name and
    // renamed, and a failed creation leaves nothing behind, so that the next start tries
    // again.
    static std::optional<AppError> DBCreation();
    static std::optional<AppError> IssueDBCreation();
    static std::optional<AppError> create(TableSchema::Table table);

    // The empty database of `schema`, built beside the file it is to replace.
    static std::optional<BuiltDatabase> build(TableSchema::Table table, const TableSchema& schema,
                                              AppError* error);
    // Puts a built database in place of its file, which may exist: the old file's -journal,
    // -wal and -shm go first, since a stale journal would be played into the new file. No
    // connection may have the old file open.
    static std::optional<AppError> replace(BuiltDatabase& built);
    // Removes the database file (each letter-case variant) with its journals, and makes sure
    // it is gone.
    static std::optional<AppError> remove(TableSchema::Table table);
};

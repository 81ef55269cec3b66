#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "store/TableSchema.h"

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
};

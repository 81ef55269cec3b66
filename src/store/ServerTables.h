#pragma once

#include <QString>

#include <optional>

#include "store/TableSchema.h"

// The two tables in PostgreSQL's dialect, for a site that points the data sources at a
// database server: the same columns, lengths and keys as the local files, with citext for
// the text columns so that keys, searches and look-ups ignore letter case there too. The
// program never creates them on a server; the site runs script().
class ServerTables {
  public:
    static QString createSql(const TableSchema& schema);
    // The extension the tables need and both tables, for psql.
    static QString script(const TableSchema& user, const TableSchema& issue);
    // script() for the data design stored in the program folder, the one the program makes
    // its own tables from; nothing, with `error`, when none is stored or it gives no tables.
    static std::optional<QString> storedDesignScript(AppError* error);
};

#pragma once

#include "platform/odbc/DbConnection.h"

// Whether a connection reaches a PostgreSQL server, whose SQL differs from SQLite's where
// keys and locks are concerned.
inline bool isPostgreSql(const DbConnection& connection) {
    return connection.dbmsName().startsWith(u"PostgreSQL", Qt::CaseInsensitive);
}

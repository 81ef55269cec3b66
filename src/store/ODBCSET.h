#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "store/TableSchema.h"

// Registers the two data sources as user data sources of unixODBC: "USER_" or "ISSUE_" and the
// organisation name, on the SQLite driver, for the database file of UnivDB. A data source of
// that name on another driver (a database server) is left as it is.
class ODBCSET {
  public:
    // How long a statement waits for a lock that the other connection holds before it fails;
    // the driver's own default (100 s) would freeze the window.
    static constexpr int LockTimeoutMs = 2000;

    static std::optional<AppError> UserDSN_Set();
    static std::optional<AppError> IssueDSN_Set();
    static std::optional<AppError> write(TableSchema::Table table);
};

#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "platform/AppError.h"

// The user's data sources in unixODBC's odbc.ini (the file $ODBCINI names when set).
class OdbcConfig {
  public:
    using Entries = QList<std::pair<QString, QString>>;

    // The registered name of the SQLite 3 driver.
    static QString sqliteDriver();
    // A connection string that opens (and creates) the SQLite file at `path` through the
    // driver, whatever characters the path holds.
    static QString sqliteFileConnection(const QString& path);

    // The Driver key of the data source `name` (user or system), the empty text when it has
    // none; nullopt when there is no such data source.
    static std::optional<QString> dataSourceDriver(const QString& name);
    // A key of the data source `name` (user or system); the empty text when it has none.
    static QString dataSourceKey(const QString& name, const QString& key);
    // The database file of the data source `name` when it is one on the SQLite 3 driver;
    // nothing for any other data source.
    static std::optional<QString> sqliteFile(const QString& name);
    // Whether `driver`, a data source's Driver key, names the SQLite 3 driver: its entry or
    // its library.
    static bool isSqliteDriver(const QString& driver);

    // Writes the given keys of the user data source `name`, creating it when missing; other
    // keys of the data source stay as they are. The file is kept owner-only. A name the
    // driver manager cannot hold (a control character among them) is refused before anything
    // is written. The error holds the installer's code and message.
    static std::optional<AppError> writeUserDataSource(const QString& name, const Entries& entries);
};

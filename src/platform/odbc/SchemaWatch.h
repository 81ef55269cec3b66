#pragma once

#include <sql.h>

#include <QtGlobal>

#include <memory>

// Tells a connection to an SQLite file when another connection may have changed the file's
// tables. The SQLite driver fixes a prepared statement's columns when it prepares it, so a
// statement kept across such a change would go on naming the old columns.
class SchemaWatch {
  public:
    // The watch for the connection `dbc`; none when it is no connection to an SQLite file.
    static std::unique_ptr<SchemaWatch> of(SQLHDBC dbc);
    ~SchemaWatch();
    SchemaWatch(const SchemaWatch&) = delete;
    SchemaWatch& operator=(const SchemaWatch&) = delete;

    // Whether the tables changed since the last call (or since the watch began). Cheap
    // while nothing was stored: the file's change counter is read first, and only when it
    // moved is the database asked for its schema version.
    bool changed();

  private:
    SchemaWatch(SQLHDBC dbc, int file, bool everyTime);
    qint64 schemaVersion();

    SQLHDBC dbc_;
    int file_;        // -1: no counter to read
    bool everyTime_;  // the counter does not move on every commit (write-ahead log)
    quint32 counter_ = 0;
    qint64 version_ = -1;
};

#pragma once

#include <QVariant>

#include "desk/DeskRecordWriter.h"

class DbConnection;

// The insertion of a new person row with the read-back of the key the database gave it, as
// one transaction on one connection: a failure stores nothing, so a second try cannot leave
// a copy behind. The key is read the way the connected database gives it: PostgreSQL answers
// the INSERT itself (RETURNING), SQLite tells the connection's last row id.
class NewPersonRow {
  public:
    // Inserts `row` into USER_TBL; the new Auto_ID when `counterKey`, else a null value.
    // Throws DbError.
    static QVariant insert(DbConnection& connection, const PendingRow& row, bool counterKey);
};

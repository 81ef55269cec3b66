#pragma once

#include <QString>

#include <memory>
#include <optional>

class DbConnection;

// The connection on which the issue reports run their queries: a connection of its own on
// IssueDataSource for each run, which the database itself keeps from changing anything. The
// parsed condition is the first wall against an operator's condition; this is the second.
class ReportConnection {
  public:
    // Throws DbError; also when the database is none that can be made read-only here.
    static std::shared_ptr<DbConnection> open();
    // The statement that makes a session of the database `dbms` (as its driver names it)
    // read-only; nullopt for a database this program does not know.
    static std::optional<QString> readOnlyStatement(const QString& dbms);
};

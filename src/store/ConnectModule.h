#pragma once

#include <QString>

#include <memory>

class DbConnection;

// The two shared connections UserConn and IssueConn, and the data sources they open.
class ConnectModule {
  public:
    // "USER_" and "ISSUE_" followed by the organisation name as it stands.
    static QString UserDataSource();
    static QString IssueDataSource();

    // A connection of its own on a data source, with the shared user name and password
    // trimmed: what a data control opens. Throws DbError.
    static std::shared_ptr<DbConnection> openDataSource(const QString& dataSource);

    // Rewrites each data source (when OdbcRegister is set) right before opening its
    // connection, and puts the new connections in place of the shared ones. A failed write is
    // reported and the connection is still tried. A connection counts as open only once it
    // reads its table (USER_TBL, ISSUE_TBL). A failed connection shows "DB접속오류 : " with the
    // number and a description naming the data source, and ends the program; false then.
    static bool DBConnect();
    // The shared UserConn; DbError 3420 when it is not open.
    static DbConnection& userConn();

    // Closes UserConn, then IssueConn, so that their database files may be copied or
    // replaced; the closed connections stay in place until DBConnect.
    static void closeConnections();
};

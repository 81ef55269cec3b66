#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/AppError.h"

class DbConnection;

// What connecting the shared connections met: the data-source writes that failed (the
// connection was still tried) and the connection that failed, in the order they happened.
struct ConnectOutcome {
    QList<AppError> registrationErrors;
    std::optional<AppError> connectionError;

    bool connected() const { return !connectionError; }
    // The texts the operator is shown, in order: "ODBC 등록오류 : " for each failed write,
    // "DB접속오류 : " for the failed connection, each with the number and the description.
    QStringList messages() const;
};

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
    // told and the connection is still tried. A connection counts as open only once it reads
    // its table (USER_TBL, ISSUE_TBL); a failed one stops with a description naming the data
    // source. Shows nothing: the caller shows the outcome's messages and ends the program
    // when the connection failed.
    static ConnectOutcome DBConnect();
    // The shared UserConn; DbError 3420 when it is not open.
    static DbConnection& userConn();

    // Closes UserConn, then IssueConn, so that their database files may be copied or
    // replaced; the closed connections stay in place until DBConnect.
    static void closeConnections();
};

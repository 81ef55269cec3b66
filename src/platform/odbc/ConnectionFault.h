#pragma once

#include <QString>

#include "platform/odbc/DbError.h"

// What a database failure says about the link to the server. Drivers report a broken link
// by SQLSTATE class 08 and a server that shuts down by 57P01 to 57P03; psqlODBC reports every
// login it could not make as 08001 and tells why only in its text.
enum class ConnectionFault { None, Lost, Unreachable, TimedOut, NoRight };

namespace ConnectionFaults {

// The fault behind a statement that failed on an open connection.
ConnectionFault ofStatement(const DbError& error);
// The fault behind a connection that could not be opened.
ConnectionFault ofLogin(const DbError& error);
// Whether the connection is gone after `error`, so that the next command must open it again.
bool dropsConnection(const DbError& error);
// Whether `error` is about the link or the login rather than the statement: such a failure is
// told as what it is, never as "nothing found".
bool isConnectionFault(const DbError& error);

// The error an operator reads: the number kept, what happened in plain words naming the data
// source, and the driver's own text below for whoever looks after the server.
DbError plain(const DbError& error, ConnectionFault fault, const QString& dataSource);

}  // namespace ConnectionFaults

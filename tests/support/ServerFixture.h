#pragma once

#include <QString>

#include <optional>

// The test program's private PostgreSQL server (PrivatePostgres) with the databases, logins
// and data sources the tests use. The server starts at the first call and stops when the
// test program ends, so one program starts it once.
namespace ServerFixture {

// The login the data sources connect as, and its password; it has a schema of its own.
QString login();
QString password();

// Why the server cannot be used here (PostgreSQL or its driver missing, a failed start);
// nullopt when it runs. A test that needs it skips with this reason.
std::optional<QString> unavailable();

// A database of its own for `database`, with the login (made once per program).
bool makeDatabase(const QString& database);
// The two tables of the shared data design, made in the public schema by the site's
// superuser as the README says, for the login to use.
bool makeDesignTables(const QString& database);
// Runs `sql` as the superuser; the rows as psql prints them ("|" between fields).
std::optional<QString> psql(const QString& database, const QString& sql);
// The last failure of the calls above.
QString error();

// Writes libpq's password file with the login's password into `folder` and points PGPASSFILE
// at it, so that data sources carry no password; false when it cannot be written.
bool usePasswordFile(const QString& folder);

// Registers the user data source `name` in the test's odbc.ini for the server's `database`;
// with `withLogin` it names the login too (Username), as a site's data source may.
void registerDataSource(const QString& name, const QString& database, bool withLogin = false);

// A site on the server: the database `database` with the design's tables, the issue data
// source and, with `personsToo`, the person data source on it, both naming the login (else
// the person data source on the SQLite file); the names are the shared state's organisation
// name's. False with error() when a step fails.
bool makeSite(const QString& database, bool personsToo);

}  // namespace ServerFixture

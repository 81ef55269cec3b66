#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DbConnection;

// Real SQLite files behind real data sources in the test's own odbc.ini (see TestEnv).
// The driver manager keeps its own copy of data source look-ups for 20 seconds, which nothing
// outside it can clear: a test that needs a data source to be missing uses a name that no
// earlier test of the same program registered.
namespace OdbcFixture {

// The number of the DbError that `operation` throws; 0 when it succeeds.
int errorOf(const std::function<void()>& operation);

// Creates the SQLite file `path` (parent folders too) and runs `statements` on it.
void makeSqliteFile(const QString& path, const QStringList& statements = {});
// Registers `path` as the user data source `name`, as the program does.
void registerDataSource(const QString& name, const QString& path);
// The keys of one section of the ini file `iniPath`, read as plain text (not through the
// driver manager); an empty map when the section is missing.
QMap<QString, QString> iniSection(const QString& iniPath, const QString& section);
QStringList iniSections(const QString& iniPath);

}  // namespace OdbcFixture

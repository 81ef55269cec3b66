/*
 * Builds database sites for tests on the process's one private server. unavailable() starts that
 * server and has to come before the rest; makeSite() then creates the database, its tables and
 * grants, and last the data sources that point at it. The same fixed login and password serve
 * every step.
 */
#include "support/ServerFixture.h"

#include <QFile>

#include <QtTest>

#include "platform/odbc/OdbcConfig.h"
#include "platform/odbc/SqlText.h"
#include "store/ConnectModule.h"
#include "store/ODBCSET.h"
#include "store/ServerTables.h"
#include "support/PrivatePostgres.h"

namespace ServerFixture {

QString login() {
    return u"카드관리"_qs;
}

// The blank, the semicolon and the Korean letters make callers quote and encode the password
// properly.
QString password() {
    return u"비밀 pw;1"_qs;
}

// Empty means the server runs; a text is the reason it does not.
std::optional<QString> unavailable() {
    PrivatePostgres& server = PrivatePostgres::instance();
    if (server.start())
        return std::nullopt;
    return server.error();
}

bool makeDatabase(const QString& database) {
    return PrivatePostgres::instance().createDatabase(database, login(), password());
}

bool makeDesignTables(const QString& database) {
    AppError error;
    const auto user = TableSchema::fromDesign(TableSchema::Table::User, &error);
    const auto issue = TableSchema::fromDesign(TableSchema::Table::Issue, &error);
    if (!user || !issue)
        return false;
    const QString role = quoteIdentifier(login());
    // The grants come last because ON ALL TABLES covers only tables that already exist. Success is
    // psql's having run, so an empty output still counts as true.
    return bool(psql(database, ServerTables::createSql(*user) + ServerTables::createSql(*issue) +
                                   QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL "
                                                  "TABLES IN SCHEMA public TO ") +
                                   role +
                                   QStringLiteral("; GRANT USAGE ON ALL SEQUENCES IN SCHEMA "
                                                  "public TO ") +
                                   role));
}

std::optional<QString> psql(const QString& database, const QString& sql) {
    return PrivatePostgres::instance().psql(database, sql);
}

QString error() {
    return PrivatePostgres::instance().error();
}

bool usePasswordFile(const QString& folder) {
    const QString path = folder + QStringLiteral("/pgpass");
    QFile pass(path);
    // The wildcards match any host, port and database. A colon or backslash in the login or
    // password would need escaping here.
    const QByteArray line = ("*:*:*:" + login() + ":" + password() + "\n").toUtf8();
    if (!pass.open(QIODevice::WriteOnly) || pass.write(line) != line.size())
        return false;
    pass.close();
    // libpq ignores a password file that group or others can access.
    if (!pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    qputenv("PGPASSFILE", QFile::encodeName(path));
    return true;
}

void registerDataSource(const QString& name, const QString& database, bool withLogin) {
    auto entries = PrivatePostgres::instance().dataSourceEntries(database);
    if (withLogin)
        entries.append({QStringLiteral("Username"), login()});
    const auto error = OdbcConfig::writeUserDataSource(name, entries);
    // On failure this macro returns from this function only, so the caller goes on.
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));
}

bool makeSite(const QString& database, bool personsToo) {
    if (!makeDatabase(database) || !makeDesignTables(database))
        return false;
    registerDataSource(ConnectModule::IssueDataSource(), database, true);
    // Both data sources name the same database.
    if (personsToo)
        registerDataSource(ConnectModule::UserDataSource(), database, true);
    else if (ODBCSET::UserDSN_Set())
        return false;
    return true;
}

}  // namespace ServerFixture

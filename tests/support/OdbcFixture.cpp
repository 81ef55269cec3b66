/*
 * Makes SQLite files through the program's own connection class, registers them as user data
 * sources and reads ini files back by hand. One small parser keeps the sections in file order and
 * serves both iniSection() and iniSections(), so a check sees what stands in the file and not what
 * the driver manager remembers.
 */
#include "support/OdbcFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"

namespace OdbcFixture {

int errorOf(const std::function<void()>& operation) {
    // Only a DbError becomes a number; an exception of another type goes on to the caller.
    try {
        operation();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

void makeSqliteFile(const QString& path, const QStringList& statements) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto connection = DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(path));
    for (const QString& sql : statements)
        connection->execute(sql);
    connection->close();
}

void registerDataSource(const QString& name, const QString& path) {
    const auto error = OdbcConfig::writeUserDataSource(
        name, {{"Driver", OdbcConfig::sqliteDriver()}, {"Database", path}, {"NoCreat", "1"}});
    // On an error QVERIFY2 records the failure and returns from this helper, not from the test
    // function that called it.
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));
}

static QList<std::pair<QString, QMap<QString, QString>>> readIni(const QString& iniPath) {
    QList<std::pair<QString, QMap<QString, QString>>> sections;
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.append({line.mid(1, line.size() - 2), {}});
        } else if (!sections.isEmpty() && line.contains(u'=')) {
            // The first equals sign splits the line, so "Database=/a=b" gives the key "Database"
            // and the value "/a=b".
            const qsizetype at = line.indexOf(u'=');
            sections.last().second.insert(line.left(at).trimmed(), line.mid(at + 1).trimmed());
        }
    }
    return sections;
}

QMap<QString, QString> iniSection(const QString& iniPath, const QString& section) {
    for (const auto& s : readIni(iniPath)) {
        // If a name occurs twice in the file, the first section is the one returned.
        if (s.first == section)
            return s.second;
    }
    return {};
}

QStringList iniSections(const QString& iniPath) {
    QStringList names;
    for (const auto& s : readIni(iniPath))
        names << s.first;
    return names;
}

}  // namespace OdbcFixture

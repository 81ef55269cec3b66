/*
 * Sets up an installation from a stored data design and lets tests look straight into its
 * databases. The constructor writes the design file; start() then clears the shared state, loads
 * the design back from that file, creates both databases and connects. The reading and inserting
 * helpers work on the SQLite files themselves through short connections of their own, apart from
 * the one the program uses.
 */
#include "support/InstalledWorld.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include "platform/Paths.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/OdbcConfig.h"
#include "platform/odbc/SqlText.h"
#include "reports/ConnectSteps.h"
#include "store/DatabaseCreation.h"
#include "store/SharedState.h"

using Table = TableSchema::Table;

// These arrays count from 0, while the shared state counts its fields from 1: 학번 is entry 0 here.
// The lengths are 10, except 20 for 학과 and 5 for 성명.
DataSet InstalledWorld::design(const QString& keyFlag) {
    DataSet d;
    d.KeyFlag = keyFlag;
    for (int k = 1; k <= 10; ++k) {
        d.DataName[k - 1] = QStringLiteral("DATA%1").arg(k);
        d.DataLen[k - 1] = QStringLiteral("10");
    }
    d.DataName[0] = QStringLiteral("학번");
    d.DataName[1] = QStringLiteral("학과");
    d.DataLen[1] = QStringLiteral("20");
    d.DataName[2] = QStringLiteral("성명");
    d.DataLen[2] = QStringLiteral("5");
    return d;
}

// A failed write only warns, and start() then works with whatever design file it finds.
InstalledWorld::InstalledWorld(const DataSet& stored) {
    AppError error;
    if (!DataSetFile::write(stored, &error))
        qWarning("DATASET.vrl: %s", qPrintable(error.description));
    start();
}

// The reset comes first so that the design in use can only be the one loaded from the file, not
// one left by an earlier test.
bool InstalledWorld::start() {
    resetSharedState();
    SharedState& s = shared();
    s.UnivName = QStringLiteral("한국대");
    s.OdbcRegister = true;
    // QVERIFY returns without a value, which a function returning bool does not allow, hence the
    // lambda. A failure is recorded for the test, but only the lambda is left and the next step
    // still runs.
    [&] { QVERIFY(!DataSetLoader::DATASET_Get()); }();
    [&] { QVERIFY(Paths::ensureFolder(DatabaseCreation::folder())); }();
    // The user database comes first; an error there leaves the issue database uncreated and
    // nothing connected.
    for (const auto& create : {DatabaseCreation::DBCreation, DatabaseCreation::IssueDBCreation}) {
        if (auto error = create()) {
            qWarning("creation: %d %s", error->number, qPrintable(error->description));
            return false;
        }
    }
    return ConnectSteps::DBConnect();
}

QString InstalledWorld::databaseFile(Table table) const {
    return DatabaseCreation::folder() + u'/' + DatabaseCreation::fileName(table);
}

static QString tableName(Table table) {
    return table == Table::User ? QStringLiteral("USER_TBL") : QStringLiteral("ISSUE_TBL");
}

// Goes by the file path and not by a registered data source, so the helpers work even when no data
// source is set up.
static std::shared_ptr<DbConnection> openFile(const QString& path) {
    return DbConnection::openConnectionString(OdbcConfig::sqliteFileConnection(path));
}

// Needs at least one column name. A database that does not exist gives no rows; the check comes
// before opening because SQLite may create a missing file when it is opened.
QList<QStringList> InstalledWorld::rows(Table table, const QStringList& columns) const {
    QList<QStringList> result;
    if (!QFileInfo::exists(databaseFile(table)))
        return result;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteIdentifier(c);
    auto connection = openFile(databaseFile(table));
    // Without an ORDER BY the order of rows is not defined; rowid makes it repeatable for
    // comparisons.
    const auto set =
        connection->query(QStringLiteral("SELECT ") + quoted.join(u',') + QStringLiteral(" FROM ") +
                          tableName(table) + QStringLiteral(" ORDER BY rowid"));
    for (int r = 0; r < set->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = set->valueAt(r, c);
            // The word tells a null from an empty text. A stored text "NULL" would look the same.
            row << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        result << row;
    }
    connection->close();
    return result;
}

QStringList InstalledWorld::columns(Table table) const {
    QStringList names;
    if (!QFileInfo::exists(databaseFile(table)))
        return names;
    auto connection = openFile(databaseFile(table));
    // The condition is never true, so the result has no rows but still carries the column names in
    // table order.
    const auto set = connection->query(QStringLiteral("SELECT * FROM ") + tableName(table) +
                                       QStringLiteral(" WHERE 1 = 0"));
    for (int c = 0; c < set->columnCount(); ++c)
        names << set->columnName(c);
    connection->close();
    return names;
}

// Values are bound, not written into the statement, so quotes in them need no care. Two columns
// give "?,?", and `values` must match them in number and order.
void InstalledWorld::insert(Table table, const QStringList& columns,
                            const QVariantList& values) const {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteIdentifier(c);
    auto connection = openFile(databaseFile(table));
    connection->execute(QStringLiteral("INSERT INTO ") + tableName(table) + QStringLiteral(" (") +
                            quoted.join(u',') + QStringLiteral(") VALUES (") +
                            QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')',
                        values);
    connection->close();
}

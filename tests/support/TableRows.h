#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class DbConnection;

// The rows a query gives, each row's columns by name, in the query's order.
QList<QVariantMap> storedRows(DbConnection& connection, const QString& sql);

// A table as the tests read it back, in `orderBy` order (the order the rows were made, by
// default). `table` is written into the statement as it stands.
QList<QVariantMap> tableRows(DbConnection& connection, const QString& table,
                             const QString& orderBy = QStringLiteral("rowid"));

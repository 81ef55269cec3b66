#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class DbConnection;

// The rows a query gives, each row's columns by name, in the query's order.
QList<QVariantMap> storedRows(DbConnection& connection, const QString& sql);

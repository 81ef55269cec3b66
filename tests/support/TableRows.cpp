/*
 * Copies a whole result set into memory as name-to-value maps; the table form only builds a SELECT
 * for it.
 */
#include "support/TableRows.h"

#include "platform/odbc/DbConnection.h"

QList<QVariantMap> storedRows(DbConnection& connection, const QString& sql) {
    QList<QVariantMap> all;
    const auto set = connection.query(sql);
    for (; !set->isEnd(); set->next()) {
        QVariantMap row;
        // insert replaces, so of columns sharing a name the last one stays.
        for (int c = 0; c < set->columnCount(); ++c)
            row.insert(set->columnName(c), set->value(c));
        all << row;
    }
    return all;
}

QList<QVariantMap> tableRows(DbConnection& connection, const QString& table,
                             const QString& orderBy) {
    // `orderBy` also goes in verbatim, so "a, b DESC" works.
    return storedRows(connection,
                      QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderBy));
}

#include "desk/NewPersonRow.h"

#include <QStringList>

#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbmsKind.h"
#include "platform/odbc/SqlText.h"
#include "store/TableNames.h"

QVariant NewPersonRow::insert(DbConnection& connection, const PendingRow& row, bool counterKey) {
    QStringList names;
    QVariantList values;
    for (const ColumnWrite& write : row) {
        names << quoteIdentifier(write.column);
        values << write.value;
    }
    const QString table = quoteIdentifier(TableNames::UserTable);
    QString sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")),
                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    DbTransaction unit(connection);
    QVariant key;
    if (!counterKey) {
        connection.execute(sql, values);
    } else if (isPostgreSql(connection)) {
        sql += QStringLiteral(" RETURNING %1").arg(quoteIdentifier(TableNames::AutoId));
        key = connection.query(sql, values)->value(0);
    } else {
        connection.execute(sql, values);
        key = connection.query(QStringLiteral("SELECT last_insert_rowid()"))->value(0);
    }
    unit.commit();
    return key;
}

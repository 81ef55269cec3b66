#pragma once

#include <QList>
#include <QString>

#include "platform/odbc/OdbcCore.h"

// What a query's result looks like and whether its rows can be changed.
struct ResultShape {
    QList<odbc::ColumnInfo> columns;
    bool updatable = false;
    QString tableSql;  // the table to change, quoted (with its schema where it has one)
    QList<int> keyPositions;
    QString readOnlyReason;
};

#pragma once

#include <QString>

// Column and table names go into SQL only through this: always quoted, embedded quotes
// doubled, so a name from the data design can never change what a statement does.
inline QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

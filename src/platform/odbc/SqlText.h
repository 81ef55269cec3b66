#pragma once

#include <QString>

// Column and table names go into SQL only through this: always quoted, embedded quotes
// doubled, so a name from the data design can never change what a statement does.
inline QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A column name qualified by its table. SQLite takes a bare quoted name that names no column
// for a text literal ("x" = ? then compares the text x, silently); a qualified one is an error.
inline QString quoteColumn(const QString& table, const QString& column) {
    return quoteIdentifier(table) + u'.' + quoteIdentifier(column);
}

// A LIKE test of `quotedColumn` against a bound pattern, with its escape character said
// outright: SQLite has none unless told, PostgreSQL assumes "\".
inline QString likeCondition(const QString& quotedColumn) {
    return quotedColumn + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

// `text` as a part of a LIKE pattern that matches only itself.
inline QString escapeLike(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            escaped += u'\\';
        escaped += ch;
    }
    return escaped;
}

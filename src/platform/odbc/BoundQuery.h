#pragma once

#include <QString>
#include <QVariant>

// A statement with its values: every value an operator typed or a row held travels in
// `params`, bound to the "?" markers of `sql`, never as text inside it.
struct BoundQuery {
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.isEmpty(); }
    friend bool operator==(const BoundQuery&, const BoundQuery&) = default;
};

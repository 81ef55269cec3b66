#include "desk/PersonSearch.h"

#include <QStringList>

#include "platform/Codepage.h"
#include "platform/odbc/SqlText.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

const QString kSelect =
    QStringLiteral("SELECT * FROM %1 WHERE ").arg(quoteIdentifier(TableNames::UserTable));

QString column(const QString& name) {
    return quoteColumn(TableNames::UserTable, name);
}

bool isDataName(const QString& name) {
    for (int k = 1; k <= 10; ++k) {
        if (trimBlanks(shared().DataName[k]) == name)
            return true;
    }
    return false;
}

BoundQuery equalTo(const QString& name, const QVariant& value) {
    return {kSelect + column(name) + QStringLiteral(" = ?"), {value}};
}

}  // namespace

// "50%" is a pattern, "5%0" is not.
bool PersonSearch::isPattern(const QString& value) {
    return value.startsWith(u'%') || value.endsWith(u'%');
}

QString PersonSearch::likePattern(const QString& value) {
    // Every "%" stays a wildcard; the text between them matches only itself.
    QStringList parts = value.split(u'%');
    for (QString& part : parts)
        part = escapeLike(part);
    return parts.join(u'%');
}

std::optional<BoundQuery> PersonSearch::byField(const QString& field, const QString& value,
                                                const QString& orderBy) {
    // An empty order is allowed and means no ORDER BY; an empty field is checked like any other
    // name.
    if (!isDataName(field) || (!orderBy.isEmpty() && !isDataName(orderBy)))
        return std::nullopt;
    const QString wanted = trimBlanks(value);
    BoundQuery query;
    if (isPattern(wanted))
        query = {kSelect + likeCondition(column(field)), {likePattern(wanted)}};
    else
        query = equalTo(field, wanted);
    if (!orderBy.isEmpty())
        query.sql += QStringLiteral(" ORDER BY ") + column(orderBy);
    return query;
}

std::optional<BoundQuery> PersonSearch::byFieldEqual(const QString& field, const QVariant& value) {
    if (!isDataName(field))
        return std::nullopt;
    return equalTo(field, value);
}

BoundQuery PersonSearch::byFieldOne(const QString& value) {
    return equalTo(trimBlanks(shared().DataName[1]), value);
}

QString PersonSearch::keyColumn() {
    return shared().DataKey == QLatin1String("N") ? TableNames::AutoId
                                                  : trimBlanks(shared().DataName[1]);
}

BoundQuery PersonSearch::byKey(const QVariant& key) {
    return equalTo(keyColumn(), key);
}

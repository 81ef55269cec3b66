/*
 * Composes SQL condition text one piece at a time and turns the finished text into a query on the
 * user table. The functions keep no state: the caller passes the text so far and stores what comes
 * back. Only the value list query reads shared state, the ten configured data names.
 */
#include "desk/ConditionText.h"

#include "platform/Codepage.h"
#include "platform/odbc/SqlText.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

QString ConditionText::all() {
    return QStringLiteral("전체");
}

QString ConditionText::withField(const QString& condition, const QString& field) {
    const QString name = trimBlanks(field);
    if (name == all())
        return all();
    if (name.isEmpty())
        return condition;
    // The leading blank this puts into an empty condition is trimmed off again in pickQuery.
    return condition + u' ' + name;
}

bool ConditionText::namesField(const QString& field) {
    const QString name = trimBlanks(field);
    return !name.isEmpty() && name != all();
}

QString ConditionText::withValue(const QString& condition, const QString& value) {
    QString quoted = trimBlanks(value);
    quoted.replace(u'\'', QStringLiteral("''"));
    return condition + QStringLiteral(" '") + quoted + QStringLiteral("' ");
}

QString ConditionText::withOperator(const QString& condition, Operator op) {
    switch (op) {
        case Operator::And:
            return condition + QStringLiteral(" And ");
        case Operator::Or:
            return condition + QStringLiteral(" OR ");
        case Operator::Greater:
            return condition + QStringLiteral(" >");
        case Operator::Equal:
            // No blank goes before the sign, so Greater and then Equal give " >=", and Less and
            // then Equal give " <=".
            return condition + u'=';
        case Operator::Less:
            return condition + QStringLiteral(" <");
    }
    return condition;
}

std::optional<QString> ConditionText::pickQuery(const QString& condition) {
    if (condition.isEmpty())
        return std::nullopt;
    const QString trimmed = trimBlanks(condition);
    if (trimmed == all())
        return QStringLiteral("Select * from ") + TableNames::UserTable + u' ';
    return QStringLiteral("Select * from ") + TableNames::UserTable + QStringLiteral(" where ") +
           trimmed;
}

std::optional<BoundQuery> ConditionText::valueListQuery(const QString& field) {
    const QString name = trimBlanks(field);
    // A column name cannot be a bound parameter, so only text equal to a configured name reaches
    // the statement. The empty test keeps an unused slot from matching an empty field.
    for (int k = 1; k <= 10; ++k) {
        if (!name.isEmpty() && trimBlanks(shared().DataName[k]) == name)
            return BoundQuery{QStringLiteral("SELECT DISTINCT ") +
                                  quoteColumn(TableNames::UserTable, name) +
                                  QStringLiteral(" FROM ") + quoteIdentifier(TableNames::UserTable),
                              {}};
    }
    return std::nullopt;
}

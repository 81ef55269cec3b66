#pragma once

#include <QString>

#include <optional>

#include "platform/odbc/BoundQuery.h"

// What the condition builder's buttons write into the condition text, and what it hands to
// the desk. Each function takes the condition as it stands and gives the new one.
class ConditionText {
  public:
    // As the whole condition: every record.
    static QString all();

    enum class Operator { And, Or, Greater, Equal, Less };

    // "전체" replaces the whole condition; an empty field writes nothing; a name is appended
    // after a blank.
    static QString withField(const QString& condition, const QString& field);
    // Whether the field button names a field (then the value list is refilled).
    static bool namesField(const QString& field);
    // The value between single quotes, a quote inside it doubled, so that a stored "O'Neil"
    // stays one value.
    static QString withValue(const QString& condition, const QString& value);
    static QString withOperator(const QString& condition, Operator op);

    // The statement for the desk: every record for "전체", else the trimmed condition after
    // "where". Nothing for an empty condition.
    static std::optional<QString> pickQuery(const QString& condition);

    // The distinct values of one of the ten data fields over all persons; nothing for any
    // other text.
    static std::optional<BoundQuery> valueListQuery(const QString& field);
};

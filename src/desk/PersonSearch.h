#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "platform/odbc/BoundQuery.h"

// The person queries of the issue desk over USER_TBL, every value bound. A search value that
// begins or ends with "%" is a pattern in which each "%" stands for any text; any other value
// is matched whole, "%" included. "_" and "\" are always themselves.
class PersonSearch {
  public:
    // The persons whose `field` matches `value` (trimmed of blanks), ordered by `orderBy` when
    // given. Nothing when the field or the order is not one of the ten data field names.
    static std::optional<BoundQuery> byField(const QString& field, const QString& value,
                                             const QString& orderBy = {});
    // The persons whose `field` equals `value` as it stands, wildcards none. Nothing when the
    // field is not one of the ten data field names.
    static std::optional<BoundQuery> byFieldEqual(const QString& field, const QVariant& value);
    // The persons whose data field 1 equals `value` as it stands, wildcards none.
    static BoundQuery byFieldOne(const QString& value);
    // The one person a stored key names: Auto_ID under key flag "N", data field 1 under "Y".
    static BoundQuery byKey(const QVariant& key);
    // The key of a person row: the column that byKey() compares.
    static QString keyColumn();

    static bool isPattern(const QString& value);
    // The LIKE form of a pattern value, for likeCondition().
    static QString likePattern(const QString& value);
};

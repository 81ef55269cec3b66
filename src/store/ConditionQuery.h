#pragma once

#include <QString>
#include <QStringList>

#include "platform/odbc/BoundQuery.h"

// A table that an operator's own condition may select from, with the columns it may name.
struct ConditionTable {
    QString name;
    QStringList columns;

    // USER_TBL under the shared data design: the ten data names, 차수, 등록일자, 발급일자 and,
    // under key flag "N", Auto_ID.
    static ConditionTable userTable();
};

// The one road by which a condition the operator wrote reaches the database. The condition is
// parsed against a closed grammar and the statement that runs is rebuilt from the parse:
// names quoted, every value bound. Whatever lies outside the grammar (function calls,
// subqueries, ";", comments, any other keyword) cannot be expressed, so it never runs.
//
//   condition := or [ORDER BY column [ASC|DESC] {, column [ASC|DESC]}]
//   or        := and {OR and}            and := not {AND not}
//   not       := NOT not | ( or ) | operand test
//   test      := compare operand | [NOT] LIKE operand | [NOT] BETWEEN operand AND operand
//              | [NOT] IN ( value {, value} ) | IS [NOT] NULL
//   compare   := = | == | <> | != | < | <= | > | >=
//   operand   := column | value
//   column    := a column of the table, letter case ignored (the longest that fits, so a
//                name with a blank works), or [column]
//   value     := '…' ('' inside) | "…" ("" inside) | number | NULL
//
// A refusal throws DbError 40002 (a query the database rejects) naming what was not
// understood, so callers take it on the road of a rejected statement.
class ConditionQuery {
  public:
    // "SELECT * FROM table WHERE condition [ORDER BY …]".
    static BoundQuery select(const ConditionTable& table, const QString& condition);
    // A whole statement as the condition builders write it: "Select * from <table>", then
    // nothing (every row) or "where" and a condition. Keywords in any letter case.
    static BoundQuery statement(const ConditionTable& table, const QString& text);
};

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/odbc/BoundQuery.h"
#include "store/ConditionQuery.h"

// The issue-list queries of the two query windows, and what they hand to the issue list.
class IssueQueries {
  public:
    // "발급일자,차수,구분,수수료," followed by the names of data fields 1 to 4.
    static QString defaultColumns();
    // The trimmed column list, or the default list when it is empty.
    static QString reportColumns(const QString& columnList);
    // The column list with one more name: the name alone when the list is empty.
    static QString withColumn(const QString& columnList, const QString& name);
    // The ten data field names, then 발급일자, 차수, 구분 and 수수료.
    static QStringList fieldNames();

    // The layout names in the issue history, each once, in order.
    static BoundQuery layoutNames();

    // The entries of the date query window, as typed.
    struct DateEntries {
        QString layout;
        QString firstDate;
        QString lastDate;
        QString firstCount;
        QString lastCount;
    };
    // Why the entries make no query, and the box to put right.
    struct Refusal {
        enum class Box { FirstDate, LastDate, FirstCount, LastCount };
        Box box = Box::FirstDate;
        QString message;
    };
    static QString dateMessage();
    static QString countMessage();
    // Every column of the rows in the layout (all layouts for "전체"), issued between the two
    // dates and with a count between the two counts, by issue date and count. nullopt with
    // `refusal` set when a date is no date or a count no whole number.
    static std::optional<BoundQuery> byDates(const DateEntries& entries, Refusal* refusal);
    // "YYYY-MM-DD" (a one-digit month or day allowed) as the stored "YYYYMMDD".
    static std::optional<QString> storedDate(const QString& text);

    // ISSUE_TBL as the condition guard reads it: the ten data names, 차수, 등록일자, 발급일자,
    // 수수료, 구분, and Auto_ID under key flag "N".
    static ConditionTable issueTable();
    // "Select * from ISSUE_TBL where " and the trimmed condition, rebuilt by the guard.
    // Throws DbError 40002 for a condition it does not take.
    static BoundQuery byCondition(const QString& condition);

    // The hand-over to the issue list: IssueQuery with its values.
    // The query cut down to whether it finds a row: one row of one column at most.
    static BoundQuery rowProbe(const BoundQuery& query);

    static void setIssueQuery(const BoundQuery& query);
    static BoundQuery issueQuery();
};

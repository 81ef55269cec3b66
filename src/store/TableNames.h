#pragma once

#include <QString>
#include <QStringList>

// The two tables and the columns every data design adds to them, as the databases hold them.
// Stored databases and workbooks carry these names, so they never change.
namespace TableNames {

inline const QString UserTable = QStringLiteral("USER_TBL");    // the persons
inline const QString IssueTable = QStringLiteral("ISSUE_TBL");  // one row per card issued

inline const QString AutoId = QStringLiteral("Auto_ID");  // the counter key under key flag "N"
inline const QString Count = QStringLiteral("차수");      // how often the card was issued
inline const QString InputDate = QStringLiteral("등록일자");
inline const QString IssueDate = QStringLiteral("발급일자");
inline const QString Layout = QStringLiteral("구분");  // the layout the card was issued with
inline const QString Fee = QStringLiteral("수수료");

// The issue table's own columns in the order the issue lists and workbooks show them.
inline const QStringList IssueColumns{IssueDate, Count, Layout, Fee};

}  // namespace TableNames

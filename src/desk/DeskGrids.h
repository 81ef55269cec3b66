#pragma once

#include <QList>
#include <QString>

#include "platform/odbc/BoundQuery.h"
#include "platform/odbc/ResultSetModel.h"

// The two grids of the desk: the issue history and the pick list, their format texts, column
// plans and the history's query.
namespace DeskGrids {

// "^번호 |^차수|^발급일자      |^구분      |수수료 |^" and the ten data names, each followed by
// five blanks.
QString historyFormat();
// Line number, 차수, 발급일자, 구분, 수수료, the ten data fields.
QList<GridColumn> historyPlan();
// The rows of ISSUE_TBL whose data field 1 is `value`, by 차수, then 발급일자.
BoundQuery historyQuery(const QString& value);

// Every header centred: "번호 ", the ten data names with five blanks, and an empty column.
QString pickFormat();
QList<GridColumn> pickPlan();

}  // namespace DeskGrids

/*
 * Copies the current row of a result set into plain values, so the panel no longer depends on the
 * cursor.
 */
#include "desk/PersonRow.h"

#include "platform/Codepage.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/ResultSetModel.h"
#include "store/SharedState.h"

PersonRow PersonRow::read(const DbResultSet& rows) {
    const SharedState& s = shared();
    PersonRow row;
    if (s.DataKey == QLatin1String("N"))
        row.autoId = static_cast<int>(rows.value(QStringLiteral("Auto_ID")).toLongLong());
    // DataName is used from index 1 and fields from 0, so DataName[1] fills fields[0].
    for (int i = 0; i < 10; ++i)
        row.fields[i] = cellText(rows.value(trimBlanks(s.DataName[i + 1])));
    row.count = cellText(rows.value(QStringLiteral("차수")));
    row.issueDate = cellText(rows.value(QStringLiteral("발급일자")));
    row.inputDate = cellText(rows.value(QStringLiteral("등록일자")));
    return row;
}

#include "desk/PersonRow.h"

#include "platform/Codepage.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/ResultSetModel.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

PersonRow PersonRow::read(const DbResultSet& rows) {
    const SharedState& s = shared();
    PersonRow row;
    if (s.DataKey == QLatin1String("N"))
        row.autoId = static_cast<int>(rows.value(TableNames::AutoId).toLongLong());
    for (int i = 0; i < 10; ++i)
        row.fields[i] = cellText(rows.value(trimBlanks(s.DataName[i + 1])));
    row.count = cellText(rows.value(TableNames::Count));
    row.issueDate = cellText(rows.value(TableNames::IssueDate));
    row.inputDate = cellText(rows.value(TableNames::InputDate));
    return row;
}

#pragma once

#include <QList>
#include <QString>

#include "platform/odbc/ResultSetModel.h"

// The columns of the issue list: "순번", then one for each name of the column list, with
// widths in twips shared out of the usable list width W.
class IssueListColumns {
  public:
    struct Column {
        GridColumn grid;
        double width = 0;  // twips
    };

    // The column list split at ",", each name trimmed; an empty name stays a column.
    static QStringList names(const QString& columnList);
    // 순번 takes 0.05 W; 발급일자 0.09 W, 차수 0.05 W, 구분 0.10 W, 수수료 0.06 W; any other name
    // W × r ÷ c, where r starts at 0.95 and c at the number of names, and each fixed name
    // lowers r (발급일자 by 0.10, 수수료 by 0.05) and c by one.
    static QList<Column> plan(const QString& columnList, double usableWidth);
};

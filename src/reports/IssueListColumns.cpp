#include "reports/IssueListColumns.h"

#include "platform/Codepage.h"
#include "store/TableNames.h"

namespace {

struct FixedColumn {
    const QString& name;
    double share;   // of W
    // Kept apart from `share` because they can differ: 발급일자 takes 0.09 W but lowers r by 0.10.
    double lowers;  // r
    Qt::Alignment alignment;
};

const FixedColumn kFixed[] = {
    {TableNames::IssueDate, 0.09, 0.10, Qt::AlignCenter},
    {TableNames::Count, 0.05, 0.05, Qt::AlignCenter},
    {TableNames::Layout, 0.10, 0.10, Qt::AlignCenter},
    {TableNames::Fee, 0.06, 0.05, Qt::AlignRight | Qt::AlignVCenter},
};

}  // namespace

QStringList IssueListColumns::names(const QString& columnList) {
    const QString list = trimBlanks(columnList);
    // Splitting an empty string would give one empty name, hence a nameless column.
    if (list.isEmpty())
        return {};
    QStringList names = list.split(u',');
    for (QString& name : names)
        name = trimBlanks(name);
    return names;
}

QList<IssueListColumns::Column> IssueListColumns::plan(const QString& columnList,
                                                       double usableWidth) {
    const QStringList list = names(columnList);
    QList<Column> columns;
    GridColumn number;
    number.header = QStringLiteral("순번");
    number.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    number.source = GridColumn::Source::LineNumber;
    columns << Column{number, 0.05 * usableWidth};

    double share = 0.95;
    int count = static_cast<int>(list.size());
    for (const QString& name : list) {
        GridColumn grid;
        grid.header = name;
        grid.source = GridColumn::Source::Column;
        grid.column = name;
        const FixedColumn* fixed = nullptr;
        for (const FixedColumn& f : kFixed) {
            if (name == f.name)
                fixed = &f;
        }
        double width;
        if (fixed) {
            width = fixed->share * usableWidth;
            grid.alignment = fixed->alignment;
            share -= fixed->lowers;
            --count;
        } else {
            width = count > 0 ? usableWidth * share / count : 0;
            grid.alignment = Qt::AlignCenter;
        }
        columns << Column{grid, width};
    }
    return columns;
}

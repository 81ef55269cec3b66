/*
 * Describes the desk's two grids as format text plus column sources, and builds the query behind
 * the history. The ten configurable data names are read from the shared settings at each call, so
 * headers, sources and query follow the names in force at that moment. Format and sources are
 * paired by position alone, so a column added to one must be added at the same place in the other.
 */
#include "desk/DeskGrids.h"

#include <QStringList>

#include "platform/Codepage.h"
#include "platform/odbc/SqlText.h"
#include "platform/ui/GridFormat.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace DeskGrids {

namespace {

QString dataName(int slot) {
    return trimBlanks(shared().DataName[slot]);
}

QString dataHeaders() {
    QStringList headers;
    for (int k = 1; k <= 10; ++k)
        headers << dataName(k) + QStringLiteral("     ");
    // The separator carries the centring mark of the next header, so the first header gets its
    // mark from the caller: A and B give "A     |^B     ".
    return headers.join(QStringLiteral("|^"));
}

// The format's headers and alignments with the sources in column order.
QList<GridColumn> planOf(const QString& format, const QList<GridColumn>& sources) {
    const QList<GridFormat::Column> columns = GridFormat::parse(format);
    QList<GridColumn> plan;
    for (int c = 0; c < columns.size(); ++c) {
        // The format decides how many columns there are. The pick list has 11 sources, so its
        // twelfth column, at index 11, gets a default source.
        GridColumn column = c < sources.size() ? sources.at(c) : GridColumn{};
        column.header = columns.at(c).header;
        if (columns.at(c).centred)
            column.alignment = Qt::AlignCenter;
        plan << column;
    }
    return plan;
}

GridColumn lineNumber() {
    return {{}, {}, GridColumn::Source::LineNumber, {}};
}

GridColumn fromColumn(const QString& name) {
    return {{}, {}, GridColumn::Source::Column, name};
}

}  // namespace

QString historyFormat() {
    return QStringLiteral("^번호 |^차수|^발급일자      |^구분      |수수료 |^") + dataHeaders() +
           u'|';
}

QList<GridColumn> historyPlan() {
    QList<GridColumn> sources{lineNumber(), fromColumn(TableNames::Count),
                              fromColumn(TableNames::IssueDate), fromColumn(TableNames::Layout),
                              fromColumn(TableNames::Fee)};
    for (int k = 1; k <= 10; ++k)
        sources << fromColumn(dataName(k));
    return planOf(historyFormat(), sources);
}

BoundQuery historyQuery(const QString& value) {
    const QString& table = TableNames::IssueTable;
    // One arg call fills the four places in a single pass, so a "%1" inside a column name is not
    // replaced again.
    return {
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3, %4")
            .arg(quoteIdentifier(table), quoteColumn(table, dataName(1)),
                 quoteColumn(table, TableNames::Count), quoteColumn(table, TableNames::IssueDate)),
        {value}};
}

QString pickFormat() {
    return QStringLiteral("^번호 |^") + dataHeaders() + QStringLiteral("|^");
}

QList<GridColumn> pickPlan() {
    QList<GridColumn> sources{lineNumber()};
    for (int k = 1; k <= 10; ++k)
        sources << fromColumn(dataName(k));
    return planOf(pickFormat(), sources);
}

}  // namespace DeskGrids

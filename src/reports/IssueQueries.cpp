#include "reports/IssueQueries.h"

#include <QDate>
#include <QRegularExpression>

#include "platform/Codepage.h"
#include "platform/odbc/SqlText.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

// An empty result is distinct from 0. Empty text, "3a" and a number too large for int all give it.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = trimBlanks(text).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

QString IssueQueries::defaultColumns() {
    QStringList names = TableNames::IssueColumns;
    for (int k = 1; k <= 4; ++k)
        names << trimBlanks(shared().DataName[k]);
    return names.join(u',');
}

QString IssueQueries::reportColumns(const QString& columnList) {
    const QString trimmed = trimBlanks(columnList);
    return trimmed.isEmpty() ? defaultColumns() : trimmed;
}

QString IssueQueries::withColumn(const QString& columnList, const QString& name) {
    // The first name goes in without a comma, which would otherwise create an empty leading
    // column.
    if (columnList.isEmpty())
        return trimBlanks(name);
    return columnList + u',' + trimBlanks(name);
}

QStringList IssueQueries::fieldNames() {
    QStringList names;
    for (int k = 1; k <= 10; ++k)
        names << trimBlanks(shared().DataName[k]);
    names << TableNames::IssueColumns;
    return names;
}

BoundQuery IssueQueries::layoutNames() {
    return {QStringLiteral("SELECT DISTINCT ") + quoteIdentifier(TableNames::Layout) +
                QStringLiteral(" FROM ") + quoteIdentifier(TableNames::IssueTable) +
                QStringLiteral(" ORDER BY ") + quoteIdentifier(TableNames::Layout),
            {}};
}

QString IssueQueries::dateMessage() {
    return QStringLiteral("발급일을 YYYY-MM-DD 형식의 날짜로 입력하세요.");
}

QString IssueQueries::countMessage() {
    return QStringLiteral("차수를 정수로 입력하세요.");
}

std::optional<QString> IssueQueries::storedDate(const QString& text) {
    // Month and day may have one digit, the year needs four.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(trimBlanks(text));
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    // The pattern alone would let 2024-02-30 through; QDate rejects it. A valid 2024-3-5 becomes
    // 20240305, a fixed-width form whose text order is also its date order.
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyyMMdd"));
}

std::optional<BoundQuery> IssueQueries::byDates(const DateEntries& entries, Refusal* refusal) {
    const auto refuse = [refusal](Refusal::Box box, const QString& message) {
        if (refusal)
            *refusal = {box, message};
        return std::nullopt;
    };
    const auto first = storedDate(entries.firstDate);
    if (!first)
        return refuse(Refusal::Box::FirstDate, dateMessage());
    const auto last = storedDate(entries.lastDate);
    if (!last)
        return refuse(Refusal::Box::LastDate, dateMessage());
    const auto low = wholeNumber(entries.firstCount);
    if (!low)
        return refuse(Refusal::Box::FirstCount, countMessage());
    const auto high = wholeNumber(entries.lastCount);
    if (!high)
        return refuse(Refusal::Box::LastCount, countMessage());

    QStringList terms;
    QVariantList values;
    const QString layout = trimBlanks(entries.layout);
    if (layout != u"전체") {
        terms << quoteIdentifier(TableNames::Layout) + QStringLiteral(" = ?");
        values << layout;
    }
    terms << quoteIdentifier(TableNames::IssueDate) + QStringLiteral(" BETWEEN ? AND ?")
          << quoteIdentifier(TableNames::Count) + QStringLiteral(" BETWEEN ? AND ?");
    values << *first << *last << *low << *high;
    return BoundQuery{QStringLiteral("SELECT * FROM ") + quoteIdentifier(TableNames::IssueTable) +
                          QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND ")) +
                          QStringLiteral(" ORDER BY ") + quoteIdentifier(TableNames::IssueDate) +
                          QStringLiteral(", ") + quoteIdentifier(TableNames::Count),
                      values};
}

ConditionTable IssueQueries::issueTable() {
    ConditionTable table{TableNames::IssueTable, {}};
    for (int k = 1; k <= 10; ++k)
        table.columns << trimBlanks(shared().DataName[k]);
    table.columns << TableNames::Count << TableNames::InputDate << TableNames::IssueDate
                  << TableNames::Fee << TableNames::Layout;
    if (shared().DataKey == QLatin1String("N"))
        table.columns << TableNames::AutoId;
    return table;
}

BoundQuery IssueQueries::byCondition(const QString& condition) {
    return ConditionQuery::statement(issueTable(),
                                     QStringLiteral("Select * from ") + TableNames::IssueTable +
                                         QStringLiteral(" where ") + condition.trimmed());
}

// The text and its values are replaced together; values left from an earlier query would not match
// the new question marks.
void IssueQueries::setIssueQuery(const BoundQuery& query) {
    shared().IssueQuery = query.sql;
    shared().IssueQueryValues = query.params;
}

BoundQuery IssueQueries::issueQuery() {
    return {shared().IssueQuery, shared().IssueQueryValues};
}

BoundQuery IssueQueries::rowProbe(const BoundQuery& query) {
    return {QStringLiteral("SELECT 1 FROM (") + query.sql + QStringLiteral(") AS probe LIMIT 1"),
            query.params};
}

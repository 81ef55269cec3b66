/*
 * Carries the column list and the last steps of a query command for the query windows. The list is
 * plain text, which the add button extends through IssueQueries::withColumn. A query command asks
 * findsRows first, which tells the operator itself when it returns false, and goes on to showList
 * on true. showList turns the text into the shared ReportColumns and puts the issue list in the
 * window's place.
 */
#include "reports/QueryHandOver.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Codepage.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/TwipsForm.h"
#include "reports/IssueQueries.h"
#include "reports/ReportConnection.h"
#include "reports/ReportMessages.h"
#include "reports/frmIssueList.h"
#include "store/SharedState.h"

namespace QueryHandOver {

ColumnControls makeColumnControls(const TwipsForm& form, int left, int top, int width,
                                  int listHeight) {
    ColumnControls c;
    form.label(QStringLiteral("리포트 내용 추가"), left, top);
    // For a width of 2415 the combo is 1440 wide and the button starts 1515 from `left`, which
    // leaves 75 twips between them.
    c.CmbReport =
        TwipsForm::named(form.combo({left, top + 300, width - 975, 330}, ComboTyping::TextAsValue),
                         QStringLiteral("CmbReport"));
    c.cmdReportAdd = TwipsForm::named(
        form.add<QPushButton>({left + width - 900, top + 285, 900, 360}, QStringLiteral("추 가")),
        QStringLiteral("cmdReportAdd"));
    c.TxtTitle = TwipsForm::named(form.add<QPlainTextEdit>({left, top + 720, width, listHeight}),
                                  QStringLiteral("TxtTitle"));
    // The lambda copies `c`, so the connection is made after all three pointers are set.
    QObject::connect(c.cmdReportAdd, &QPushButton::clicked, c.cmdReportAdd, [c] { addColumn(c); });
    return c;
}

void addColumn(const ColumnControls& controls) {
    controls.TxtTitle->setPlainText(IssueQueries::withColumn(controls.TxtTitle->toPlainText(),
                                                             controls.CmbReport->currentText()));
}

void fillNames(QComboBox* combo) {
    combo->clear();
    combo->addItems(IssueQueries::fieldNames());
    combo->setCurrentIndex(0);
    combo->setEditText(trimBlanks(shared().DataName[1]));
}

bool findsRows(const BoundQuery& query) {
    try {
        const auto connection = ReportConnection::open();
        const bool found = connection->query(query.sql, query.params)->rowCount() > 0;
        // Closed before the no-row box opens, so the connection is not held while the operator
        // reads it.
        connection->close();
        if (!found)
            ReportMessages::noRows();
        return found;
    } catch (const DbError& e) {
        ReportMessages::error(e.error(), 3);
        // False covers a failure as well as an empty result; the operator has seen a message in
        // both cases.
        return false;
    }
}

void showList(QWidget* window, const QString& columnList) {
    shared().ReportColumns = IssueQueries::reportColumns(columnList);
    QMdiSubWindow* sub = ChildWindows::frameOf(window);
    // Without a frame or an area no list opens, yet `window` still closes. It closes last because
    // the area is reached through its frame.
    if (sub && sub->mdiArea())
        frmIssueList::showList(sub->mdiArea());
    ChildWindows::close(window);
}

}  // namespace QueryHandOver

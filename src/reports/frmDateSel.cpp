/*
 * Lets the operator pick issue records by card layout, date range and issue round, and opens the
 * issue list for them. Form_Activate fills in the defaults, and the calendar writes into whichever
 * date box target_ points to. The query button has IssueQueries::byDates check the entries, stores
 * the query in the shared state, tests it for rows and then hands over to QueryHandOver::showList,
 * which closes this window.
 */
#include "reports/frmDateSel.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Codepage.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/ui/ChildActivation.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TwipsForm.h"
#include "reports/IssueQueries.h"
#include "reports/QueryHandOver.h"
#include "reports/ReportMessages.h"
#include "store/Clock.h"
#include "store/SharedState.h"

namespace {

// Stands for no particular layout; it is the last entry of the layout list and its default.
const QString kAll = QStringLiteral("전체");

QDate today() {
    // A text that doesn't fit the pattern gives an invalid QDate, which dashed turns into an empty
    // string.
    return QDate::fromString(Clock::Today_Get(), QStringLiteral("yyyyMMdd"));
}

QString dashed(QDate date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

frmDateSel::frmDateSel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDateSel"));
    setWindowTitle(QStringLiteral("발행일별 발급 리스트 선택"));
    TwipsForm::fixSize(this, 6825, 5190);
    const TwipsForm form(this);

    form.label(QStringLiteral("카드폼 :"), 240, 345);
    CmbForm = TwipsForm::named(form.combo({1200, 300, 2535, 330}, ComboTyping::TextAsValue),
                               QStringLiteral("CmbForm"));

    form.label(QStringLiteral("발급일 :"), 240, 825);
    txtDateStart =
        TwipsForm::named(form.box({1200, 780, 1335, 330}), QStringLiteral("txtDateStart"));
    form.label(QStringLiteral("부터"), 2580, 825);
    txtDateEnd = TwipsForm::named(form.box({3120, 780, 1335, 330}), QStringLiteral("txtDateEnd"));
    form.label(QStringLiteral("까지"), 4500, 825);

    form.label(QStringLiteral("차  수 :"), 240, 1305);
    txtIssueStart =
        TwipsForm::named(form.box({1200, 1260, 615, 330}), QStringLiteral("txtIssueStart"));
    form.label(QStringLiteral("부터"), 1860, 1305);
    txtIssueEnd = TwipsForm::named(form.box({2400, 1260, 615, 330}), QStringLiteral("txtIssueEnd"));
    form.label(QStringLiteral("까지"), 3060, 1305);
    for (QLineEdit* count : {txtIssueStart, txtIssueEnd})
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    MonthView1 = TwipsForm::named(form.add<QCalendarWidget>({240, 1800, 3735, 2760}),
                                  QStringLiteral("MonthView1"));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    SSComOk =
        TwipsForm::named(form.add<QPushButton>({5160, 300, 1395, 495}, QStringLiteral("조   회")),
                         QStringLiteral("SSComOk"));
    SSComCancel =
        TwipsForm::named(form.add<QPushButton>({5160, 870, 1395, 495}, QStringLiteral("닫  기")),
                         QStringLiteral("SSComCancel"));

    const auto columns = QueryHandOver::makeColumnControls(form, 4140, 1740, 2415, 2100);
    CmbReport = columns.CmbReport;
    cmdReportAdd = columns.cmdReportAdd;
    TxtTitle = columns.TxtTitle;

    // Clicking the calendar can take the focus from the date box, so the filter notes which box
    // had it last.
    for (QLineEdit* date : {txtDateStart, txtDateEnd})
        date->installEventFilter(this);
    // Enter leads from the start date to the end date and on through the two round boxes; it does
    // not start the query.
    connect(txtDateStart, &QLineEdit::returnPressed, txtDateEnd, qOverload<>(&QWidget::setFocus));
    connect(txtDateEnd, &QLineEdit::returnPressed, txtIssueStart, qOverload<>(&QWidget::setFocus));
    connect(txtIssueStart, &QLineEdit::returnPressed, txtIssueEnd, qOverload<>(&QWidget::setFocus));
    connect(MonthView1, &QCalendarWidget::clicked, this, &frmDateSel::MonthView1_DateClick);
    connect(SSComOk, &QPushButton::clicked, this, &frmDateSel::SSComOk_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &frmDateSel::SSComCancel_Click);

    // MonthView1_DateClick uses target_ without a null check, so it is set before any click can
    // arrive.
    target_ = txtDateStart;
    new ChildActivation(this, [this] { Form_Activate(); });
}

bool frmDateSel::eventFilter(QObject* watched, QEvent* event) {
    // Both watched objects are line edits, which makes the cast valid. The event is only observed
    // and still reaches the box.
    if (event->type() == QEvent::FocusIn && (watched == txtDateStart || watched == txtDateEnd))
        target_ = static_cast<QLineEdit*>(watched);
    return QWidget::eventFilter(watched, event);
}

void frmDateSel::Form_Activate() {
    txtDateStart->setFocus();
    // Set directly as well, since setFocus sends no FocusIn while the window is inactive or the
    // box already has the focus.
    target_ = txtDateStart;
    const QDate now = today();
    MonthView1->setSelectedDate(now);
    // Both ends start as today, so an unchanged form asks for a single day.
    txtDateStart->setText(dashed(now));
    txtDateEnd->setText(dashed(now));
    txtIssueStart->setText(QStringLiteral("0"));
    txtIssueEnd->setText(QStringLiteral("9"));
    fillLayouts();
    QueryHandOver::fillNames(CmbReport);
    TxtTitle->setPlainText(IssueQueries::defaultColumns());
}

void frmDateSel::fillLayouts() {
    CmbForm->clear();
    try {
        // Sends a closed connection through the same handler as a failed query, so the form still
        // opens with its "all" entry.
        if (!shared().IssueConn)
            throw DbError(AppError::ObjectInvalid, QStringLiteral("The connection is closed"));
        const BoundQuery names = IssueQueries::layoutNames();
        const auto rows = shared().IssueConn->query(names.sql, names.params);
        for (; !rows->isEnd(); rows->next()) {
            const QVariant layout = rows->value(0);
            // Records without a layout name add no entry to the list.
            if (!layout.isNull())
                CmbForm->addItem(trimBlanks(layout.toString()));
        }
    } catch (const DbError& e) {
        ReportMessages::error(e.error(), 3);
    }
    // Placed after the handler so that it is added on failure too, behind whatever names were read
    // by then.
    CmbForm->addItem(kAll);
    CmbForm->setCurrentIndex(CmbForm->count() - 1);
    CmbForm->setEditText(kAll);
}

void frmDateSel::MonthView1_DateClick(QDate date) {
    target_->setText(dashed(date));
    // The first click fills the start date and moves on to the end date; the second fills the end
    // date and moves to the round box. target_ then stays on the end date, so a third click
    // replaces it until the start box gets the focus again.
    if (target_ == txtDateStart) {
        txtDateEnd->setFocus();
        target_ = txtDateEnd;
    } else {
        txtIssueStart->setFocus();
    }
}

void frmDateSel::SSComOk_Click() {
    // Cleared before the checks, so a refused entry leaves no query or columns of an earlier run
    // in the shared state.
    shared().IssueQuery.clear();
    shared().IssueQueryValues.clear();
    shared().ReportColumns.clear();
    IssueQueries::Refusal refusal;
    const auto query =
        IssueQueries::byDates({CmbForm->currentText(), txtDateStart->text(), txtDateEnd->text(),
                               txtIssueStart->text(), txtIssueEnd->text()},
                              &refusal);
    if (!query) {
        Dialogs::message(refusal.message, MsgIcon::Warning);
        // The order must match the values of refusal.box, which serves as the index: 0 is the
        // start date, 2 the first round box.
        QLineEdit* boxes[] = {txtDateStart, txtDateEnd, txtIssueStart, txtIssueEnd};
        QLineEdit* box = boxes[static_cast<int>(refusal.box)];
        box->setFocus();
        // With the text selected, the operator's next input replaces the refused entry.
        box->selectAll();
        return;
    }
    IssueQueries::setIssueQuery(*query);
    // On false the window stays open with its entries, ready for another try. The shared query is
    // already set by then, but ReportColumns is still empty.
    if (!QueryHandOver::findsRows(*query))
        return;
    // Closes this window, so it stays the last step here.
    QueryHandOver::showList(this, TxtTitle->toPlainText());
}

void frmDateSel::SSComCancel_Click() {
    ChildWindows::close(this);
}

#include "desk/frmDataQry.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "desk/ConditionBuilderDesk.h"
#include "platform/Codepage.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "store/SharedState.h"

using Operator = ConditionText::Operator;

frmDataQry::frmDataQry(ConditionBuilderDesk& desk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      desk_(desk) {
    setWindowTitle(QStringLiteral("데이타베이스 검색"));
    setFont(FormLooks::font(QStringLiteral("굴림"), 9.75));
    TwipsForm::fixSize(this, 6735, 6360);
    buildControls();

    connect(cmbSecNm, &QComboBox::activated, this, &frmDataQry::cmbSecNm_Click);
    connect(cmdPut1, &QPushButton::clicked, this, &frmDataQry::cmdPut1_Click);
    connect(cmdPut2, &QPushButton::clicked, this, &frmDataQry::cmdPut2_Click);
    connect(cmdAnd, &QPushButton::clicked, this, [this] { putOperator(Operator::And, cmbSecNm); });
    connect(cmdOR, &QPushButton::clicked, this, [this] { putOperator(Operator::Or, cmbSecNm); });
    connect(cmdin, &QPushButton::clicked, this,
            [this] { putOperator(Operator::Greater, txtData); });
    connect(cmde, &QPushButton::clicked, this, [this] { putOperator(Operator::Equal, txtData); });
    connect(cmdde, &QPushButton::clicked, this, [this] { putOperator(Operator::Less, txtData); });
    connect(xpcmdbutton1, &QPushButton::clicked, this, &frmDataQry::xpcmdbutton1_Click);
    connect(SSComOk, &QPushButton::clicked, this, &frmDataQry::SSComOk_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &frmDataQry::SSComCancel_Click);

    lastFocus_ = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &frmDataQry::focusWindowChanged);
    Form_Load();
}

frmDataQry::~frmDataQry() = default;

void frmDataQry::showModal(ConditionBuilderDesk& desk, QWidget* parent) {
    frmDataQry window(desk, parent);
    window.exec();
}

frmDataQry* frmDataQry::showModeless(ConditionBuilderDesk& desk, QWidget* parent) {
    auto* window = new frmDataQry(desk, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->show();
    return window;
}

void frmDataQry::buildControls() {
    const TwipsForm form(this);
    QFont titleFont = font();
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    Label15 = form.label(QStringLiteral("검 색 조 건"), {240, 120, 6255, 420});
    Label15->setFont(titleFont);
    Label15->setAlignment(Qt::AlignCenter);

    // Enter belongs to the boxes and the condition, not to a default button.
    auto button = [&](const TwipsRect& place, const QString& text) {
        return FormLooks::button(form, place, text);
    };
    Label1 = form.label(QStringLiteral("데이타필드"), 240, 750);
    cmbSecNm = form.combo({1440, 690, 3375, 330}, ComboTyping::TextAsValue);
    cmdPut1 = button({4935, 660, 1560, 375}, QStringLiteral("입  력"));
    Label4 = form.label(QStringLiteral("데이타값"), 240, 1230);
    txtData = form.combo({1440, 1170, 3375, 330}, ComboTyping::TextAsValue);
    cmdPut2 = button({4935, 1140, 1560, 375}, QStringLiteral("입  력"));

    Label5 = form.label(QStringLiteral("연산자"), 240, 1710);
    cmdAnd = button({1440, 1620, 1215, 375}, QStringLiteral("그리고"));
    cmdOR = button({2715, 1620, 1215, 375}, QStringLiteral("또는"));
    cmdin = button({3990, 1620, 780, 375}, QStringLiteral(">"));
    cmde = button({4830, 1620, 780, 375}, QStringLiteral("="));
    cmdde = button({5670, 1620, 825, 375}, QStringLiteral("<"));

    Label8 = form.label(QStringLiteral("정렬 방법"), 240, 2190);
    cmbData = form.combo({1440, 2130, 3375, 330}, ComboTyping::TextAsValue);

    Label6 = form.label(QStringLiteral("조건문"), 240, 2670);
    TxtQuery = form.add<QPlainTextEdit>({240, 2940, 6255, 1455});
    xpcmdbutton1 = button({240, 4515, 1215, 375}, QStringLiteral("Clear"));
    SSComOk = button({3600, 4515, 1395, 375}, QStringLiteral("조   회"));
    SSComCancel = button({5100, 4515, 1395, 375}, QStringLiteral("취   소"));

    Label2 = form.label(QStringLiteral("@ 출력의 대상자의 검색조건을 입력 후 조회를 클릭합니다."),
                        240, 5130);
    Label3 = form.label(
        QStringLiteral("- 사번이 20070001보다 크고 부서명이 인사과인 자료를 주민번호순으로"), 240,
        5460);
    Label7 = form.label(
        QStringLiteral("정렬할때 : 사번 > '20070001' AND 부서명 = '인사과' ORDER BY 주민번호"), 240,
        5790);

    const std::pair<QWidget*, const char*> names[] = {
        {Label15, "Label15"},   {Label1, "Label1"},
        {cmbSecNm, "cmbSecNm"}, {cmdPut1, "cmdPut1"},
        {Label4, "Label4"},     {txtData, "txtData"},
        {cmdPut2, "cmdPut2"},   {Label5, "Label5"},
        {cmdAnd, "cmdAnd"},     {cmdOR, "cmdOR"},
        {cmdin, "cmdin"},       {cmde, "cmde"},
        {cmdde, "cmdde"},       {Label8, "Label8"},
        {cmbData, "cmbData"},   {Label6, "Label6"},
        {TxtQuery, "TxtQuery"}, {xpcmdbutton1, "xpcmdbutton1"},
        {SSComOk, "SSComOk"},   {SSComCancel, "SSComCancel"},
        {Label2, "Label2"},     {Label3, "Label3"},
        {Label7, "Label7"},
    };
    for (const auto& [widget, name] : names)
        TwipsForm::named(widget, QLatin1StringView(name));
}

void frmDataQry::Form_Load() {
    WindowPlacement::centreHorizontally(this, 600);
    TxtQuery->clear();
}

void frmDataQry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    // Showing activates the window once; the focus that showing brings is not a return.
    activated_ = true;
    // Form_Activate() is called directly below, so the focus change that follows must be swallowed
    // or the lists would be filled twice.
    awaitingFirstFocus_ = true;
    Form_Activate();
}

void frmDataQry::focusWindowChanged(QWindow* now) {
    // The origin is taken before lastFocus_ is overwritten, and lastFocus_ is updated even when
    // the function leaves early. QPointer turns to null when its window is destroyed; such an
    // origin then counts like another application.
    const QPointer<QWindow> from = lastFocus_;
    lastFocus_ = now;
    if (!now || now != windowHandle() || !activated_)
        return;
    if (awaitingFirstFocus_) {
        awaitingFirstFocus_ = false;
        return;
    }
    // Back from another application (no window of ours had the focus) or from a box or
    // dialog this window opened: nothing to refill.
    if (from && !ownsWindow(from))
        Form_Activate();
}

// Follows the chain of transient parents upwards, for example from a message box to the dialog
// that opened it and on to this window. The window counts as its own; a chain that never arrives
// here gives false.
bool frmDataQry::ownsWindow(const QWindow* window) const {
    for (const QWindow* w = window; w; w = w->transientParent()) {
        if (w == windowHandle())
            return true;
    }
    return false;
}

// Fills the lists afresh and drops what stood in the three boxes, but leaves TxtQuery alone, so a
// half-written condition survives a visit to another window. DataName is read from 1 to 10. all()
// takes the first place in cmbSecNm, so DataName[3] stands at index 3 there and at index 2 in
// cmbData.
void frmDataQry::Form_Activate() {
    cmbSecNm->clear();
    txtData->clear();
    cmbData->clear();
    cmbSecNm->addItem(ConditionText::all());
    for (int k = 1; k <= 10; ++k) {
        const QString name = trimBlanks(shared().DataName[k]);
        cmbSecNm->addItem(name);
        cmbData->addItem(name);
    }
    cmbSecNm->setCurrentIndex(0);
    cmbSecNm->setEditText(ConditionText::all());
    txtData->setEditText(QString());
    cmbData->setCurrentIndex(-1);
    cmbData->setEditText(QString());
    cmbSecNm->setFocus();
}

void frmDataQry::done(int result) {
    QDialog::done(result);
    Form_Unload();
}

// Cancel calls this directly and reaches it again through reject() and done(); unloaded_ keeps the
// desk from being maximised twice.
void frmDataQry::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    desk_.maximise();
}

// setPlainText() leaves the cursor at the start; moving it to the end lets typing continue behind
// the piece just added.
void frmDataQry::setCondition(const QString& text) {
    TxtQuery->setPlainText(text);
    TxtQuery->moveCursor(QTextCursor::End);
}

void frmDataQry::cmbSecNm_Click() {
    txtData->setFocus();
}

void frmDataQry::cmdPut1_Click() {
    const QString field = cmbSecNm->currentText();
    setCondition(ConditionText::withField(TxtQuery->toPlainText(), field));
    if (ConditionText::namesField(field))
        refillValues(field);
}

// Offers the distinct stored values of a field. Rows reading 인사과, null, 총무과, 인사과 give two entries,
// 인사과 and 총무과, in order of first appearance. Without a query, or when reading fails, the list is
// left empty, because the old entries are cleared first and new ones are added only after the last
// row.
void frmDataQry::refillValues(const QString& field) {
    txtData->clear();
    const auto query = ConditionText::valueListQuery(field);
    if (query) {
        try {
            const auto& connection = shared().UserConn;
            if (!connection || !connection->isOpen())
                throw DbError(AppError::ObjectInvalid,
                              QStringLiteral("The person database is not connected"));
            const auto rows = connection->query(query->sql, query->params);
            QStringList values;
            for (rows->first(); !rows->isEnd(); rows->next()) {
                // A person without a value has nothing to offer.
                if (rows->value(0).isNull())
                    continue;
                const QString value = trimBlanks(rows->text(0));
                if (!value.isEmpty() && !values.contains(value))
                    values << value;
            }
            txtData->addItems(values);
        } catch (const DbError& e) {
            Dialogs::message(numberedText(e.error(), 2), MsgIcon::Critical);
        }
    }
    // addItems() makes the first entry of an empty box current; the box is set back to blank so
    // that a value nobody chose is not put in.
    txtData->setCurrentIndex(-1);
    txtData->setEditText(QString());
}

void frmDataQry::cmdPut2_Click() {
    setCondition(ConditionText::withValue(TxtQuery->toPlainText(), txtData->currentText()));
    txtData->setEditText(QString());
}

void frmDataQry::putOperator(Operator op, QWidget* focusAfter) {
    setCondition(ConditionText::withOperator(TxtQuery->toPlainText(), op));
    focusAfter->setFocus();
}

void frmDataQry::xpcmdbutton1_Click() {
    TxtQuery->clear();
}

void frmDataQry::SSComOk_Click() {
    // Cleared first, so that a refused condition leaves no earlier query behind for the desk.
    shared().PickQuery.clear();
    const auto query = ConditionText::pickQuery(TxtQuery->toPlainText());
    if (!query) {
        Dialogs::message(QStringLiteral("조회문을 작성 후 다시 시도하세요."));
        return;
    }
    shared().PickQuery = *query;
    hide();
    // accept() passes through done() and has the desk maximised, so IssueSelect() runs last, with
    // this window closed and PickQuery filled.
    accept();
    desk_.IssueSelect();
}

// PickQuery is emptied before the desk is called. The desk is maximised ahead of reject(), whose
// own pass through Form_Unload() then does nothing.
void frmDataQry::SSComCancel_Click() {
    shared().PickQuery.clear();
    hide();
    desk_.SSComClose_Click();
    Form_Unload();
    reject();
}

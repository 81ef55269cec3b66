#include "reports/frmListSel.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "platform/Codepage.h"
#include "platform/odbc/DbError.h"
#include "platform/ui/ChildActivation.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TwipsForm.h"
#include "reports/IssueQueries.h"
#include "reports/QueryHandOver.h"
#include "reports/ReportMessages.h"
#include "store/SharedState.h"
#include "store/TableNames.h"

namespace {

// Letters and digits are meant in the Unicode sense, so 사번 and card_no pass, while a name with a
// blank or a hyphen does not. An empty name is refused, as the loop alone would let it through.
bool isPlainWord(const QString& name) {
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    }
    return true;
}

}  // namespace

frmListSel::frmListSel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmListSel"));
    setWindowTitle(QStringLiteral("쿼리별 발급 내역 조회"));
    TwipsForm::fixSize(this, 7215, 6855);
    frame = TwipsForm(this).add<QGroupBox>({120, 60, 6975, 6675}, QStringLiteral("쿼리 생성"));
    const TwipsForm form(frame);

    form.label(QStringLiteral("데이타필드"), 240, 405);
    cmbSecNm = TwipsForm::named(form.combo({1320, 360, 2295, 330}, ComboTyping::NeverChooses),
                                QStringLiteral("cmbSecNm"));
    cmdPut1 =
        TwipsForm::named(form.add<QPushButton>({3720, 345, 855, 360}, QStringLiteral("입  력")),
                         QStringLiteral("cmdPut1"));
    form.label(QStringLiteral("데이타값"), 240, 885);
    txtData = TwipsForm::named(form.box({1320, 840, 2295, 330}), QStringLiteral("txtData"));
    cmdPut2 =
        TwipsForm::named(form.add<QPushButton>({3720, 825, 855, 360}, QStringLiteral("입  력")),
                         QStringLiteral("cmdPut2"));

    form.label(QStringLiteral("연산자"), 240, 1365);
    cmdAnd = insertButton(1320, 1305, 735, QStringLiteral("And"), QStringLiteral("cmdAnd"),
                          QStringLiteral(" And "), cmbSecNm);
    cmdOR = insertButton(2100, 1305, 735, QStringLiteral("Or"), QStringLiteral("cmdOR"),
                         QStringLiteral(" OR "), cmbSecNm);
    cmdin = insertButton(2880, 1305, 495, QStringLiteral(">"), QStringLiteral("cmdin"),
                         QStringLiteral(" >"), txtData);
    cmde = insertButton(3420, 1305, 495, QStringLiteral("="), QStringLiteral("cmde"),
                        QStringLiteral("="), txtData);
    cmdde = insertButton(3960, 1305, 495, QStringLiteral("<"), QStringLiteral("cmdde"),
                         QStringLiteral(" <"), txtData);
    cmdsji = insertButton(4500, 1305, 1035, QStringLiteral("order by"), QStringLiteral("cmdsji"),
                          QStringLiteral(" Order By "), cmbSecNm);

    form.label(QStringLiteral("조건문"), 240, 1800);
    TxtQuery = TwipsForm::named(form.add<QPlainTextEdit>({240, 2070, 5295, 1335}),
                                QStringLiteral("TxtQuery"));
    xpcmdbutton1 =
        TwipsForm::named(form.add<QPushButton>({5640, 2070, 1095, 360}, QStringLiteral("Clear")),
                         QStringLiteral("xpcmdbutton1"));
    SSComOk =
        TwipsForm::named(form.add<QPushButton>({5640, 345, 1095, 495}, QStringLiteral("조   회")),
                         QStringLiteral("SSComOk"));
    SSComCancel =
        TwipsForm::named(form.add<QPushButton>({5640, 900, 1095, 495}, QStringLiteral("취   소")),
                         QStringLiteral("SSComCancel"));

    form.label(QStringLiteral("@ 발급내역 출력 대상자의 검색조건을 입력 후 조회를 클릭합니다."),
               240, 3480);
    form.label(
        QStringLiteral("- 사번이 20070001보다 크고 부서명이 인사과인 자료를 주민번호순으로 "), 240,
        3750);
    form.label(
        QStringLiteral("정렬할때 : 사번 > '20070001' AND 부서명 = '인사과' ORDER BY 주민번호"), 240,
        4020);

    const auto columns = QueryHandOver::makeColumnControls(form, 240, 4380, 6495, 1215);
    CmbReport = columns.CmbReport;
    cmdReportAdd = columns.cmdReportAdd;
    TxtTitle = columns.TxtTitle;
    cmdReportAdd->setToolTip(QStringLiteral("리포트 내용에 선택한 필드 추가함."));

    connect(cmbSecNm, &QComboBox::activated, txtData, qOverload<>(&QWidget::setFocus));
    connect(cmdPut1, &QPushButton::clicked, this, &frmListSel::cmdPut1_Click);
    connect(cmdPut2, &QPushButton::clicked, this, &frmListSel::cmdPut2_Click);
    connect(xpcmdbutton1, &QPushButton::clicked, TxtQuery, &QPlainTextEdit::clear);
    connect(SSComOk, &QPushButton::clicked, this, &frmListSel::SSComOk_Click);
    connect(SSComCancel, &QPushButton::clicked, this, &frmListSel::SSComCancel_Click);

    TxtQuery->clear();
    new ChildActivation(this, [this] { Form_Activate(); });
}

// The click handler keeps the focus pointer as it is at this call, so the frame, cmbSecNm and
// txtData must be made before the first insert button.
QPushButton* frmListSel::insertButton(int left, int top, int width, const QString& caption,
                                      const QString& name, const QString& text, QWidget* focus) {
    auto* button =
        TwipsForm::named(TwipsForm(frame).add<QPushButton>({left, top, width, 360}, caption), name);
    connect(button, &QPushButton::clicked, this, [this, text, focus] {
        append(text);
        focus->setFocus();
    });
    return button;
}

// Puts the default columns back into TxtTitle, so changes the operator made there last only until
// the next activation. TxtQuery is left alone.
void frmListSel::Form_Activate() {
    QueryHandOver::fillNames(cmbSecNm);
    QueryHandOver::fillNames(CmbReport);
    cmbSecNm->setFocus();
    TxtTitle->setPlainText(IssueQueries::defaultColumns());
}

void frmListSel::append(const QString& text) {
    // Always at the end, wherever the caret stands.
    QTextCursor cursor = TxtQuery->textCursor();
    // Moving the cursor also drops a selection, so the insertion adds text and does not replace
    // what was marked.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    // textCursor() returns a copy; without this line the widget's own caret would not follow to
    // the end of the new text.
    TxtQuery->setTextCursor(cursor);
}

// A plain word goes in after a blank, as " 사번", and a name such as 발급 일자 gets brackets, as " [발급
// 일자]". A name that already contains a closing bracket gets no second pair.
QString frmListSel::fieldText(const QString& field) {
    const QString name = trimBlanks(field);
    // The guard reads a name in brackets as a column, whatever it holds.
    if (isPlainWord(name) || name.contains(u']'))
        return u' ' + name;
    return QStringLiteral(" [") + name + u']';
}

QString frmListSel::valueText(const QString& field, const QString& value) {
    const QString name = trimBlanks(field);
    const QString typed = trimBlanks(value);
    if (name == TableNames::Count || name == TableNames::Fee)
        return u' ' + typed + u' ';
    QString quoted = typed;
    quoted.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral(" '") + quoted + QStringLiteral("' ");
}

void frmListSel::cmdPut1_Click() {
    append(fieldText(cmbSecNm->currentText()));
}

// The field shown at the moment of the click decides about the quotes, so the combo must still
// show the field the value is meant for.
void frmListSel::cmdPut2_Click() {
    append(valueText(cmbSecNm->currentText(), txtData->text()));
    txtData->clear();
}

void frmListSel::SSComOk_Click() {
    // Statement and values are emptied together and before the checks, so an empty or refused
    // condition leaves no earlier query behind in the shared state.
    shared().IssueQuery.clear();
    shared().IssueQueryValues.clear();
    const QString condition = TxtQuery->toPlainText();
    if (condition.isEmpty()) {
        Dialogs::message(QStringLiteral("조회문을 작성 후 다시 시도하세요."));
        return;
    }
    BoundQuery query;
    try {
        // The typed text becomes a statement with its values kept apart as parameters. A condition
        // that is refused arrives as a DbError and ends the step before anything is stored.
        query = IssueQueries::byCondition(condition);
    } catch (const DbError& e) {
        ReportMessages::error(e.error(), 3);
        return;
    }
    // This must come before showList, because the list window takes the stored query when it is
    // activated. The query stays stored when it finds no rows.
    IssueQueries::setIssueQuery(query);
    if (!QueryHandOver::findsRows(query))
        return;
    QueryHandOver::showList(this, TxtTitle->toPlainText());
}

void frmListSel::SSComCancel_Click() {
    ChildWindows::close(this);
}

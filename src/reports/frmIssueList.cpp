#include "reports/frmIssueList.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

#include "platform/Twips.h"
#include "platform/odbc/DbConnection.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/ResultSetModel.h"
#include "platform/ui/ChildActivation.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "reports/FrmExcelList.h"
#include "reports/FrmPreView.h"
#include "reports/IssueQueries.h"
#include "reports/ReportConnection.h"
#include "reports/ReportMessages.h"
#include "store/SharedState.h"

namespace {

// Both sizes are in twips, like the widths in the column plan. The usable width comes from the
// first: 14820 - 24 = 14796.
constexpr int ListWidth = 14820;
constexpr int ListHeight = 8415;
const QString kTitle = QStringLiteral("발 급 리 스 트");

// The QPointer turns null by itself when the window is destroyed, so the destructor has nothing to
// reset and instance() then returns null.
QPointer<frmIssueList>& theList() {
    static QPointer<frmIssueList> instance;
    return instance;
}

QPushButton* button(const TwipsForm& form, const TwipsRect& place, const QString& caption,
                    const QString& tip, const char* name) {
    return TwipsForm::named(FormLooks::button(form, place, caption, tip),
                            QString::fromLatin1(name));
}

}  // namespace

frmIssueList::frmIssueList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIssueList"));
    setWindowTitle(QStringLiteral("발급 리스트 출력"));
    FormLooks::whiteBackground(this);
    resize(Twips::toPixels(15180), Twips::toPixels(9840));

    const TwipsForm form(this);
    form.label(kTitle, 240, 300, FormLooks::font(QStringLiteral("굴림"), 18, true));

    cmdExcel = button(form, {10500, 240, 1395, 555}, QStringLiteral("엑 셀 출 력"),
                      QStringLiteral("조회된 데이타를 엑셀로 변환합니다."), "cmdExcel");
    SSComPrint = button(form, {12000, 240, 1395, 555}, QStringLiteral("프 린 트"),
                        QStringLiteral("조회한 데이타를 프린터로 출력합니다."), "SSComPrint");
    SSCommand1 = button(form, {13500, 240, 1395, 555}, QStringLiteral("창 닫 기"),
                        QStringLiteral("현재 창을 닫습니다."), "SSCommand1");
    connect(cmdExcel, &QPushButton::clicked, this, &frmIssueList::cmdExcel_Click);
    connect(SSComPrint, &QPushButton::clicked, this, &frmIssueList::SSComPrint_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &frmIssueList::SSCommand1_Click);

    ListIssue = TwipsForm::named(form.add<QTreeView>({120, 1080, ListWidth, ListHeight}),
                                 QStringLiteral("ListIssue"));
    ListIssue->setFont(FormLooks::font(QStringLiteral("굴림"), 9.75));
    // A report view: flat rows of one height, so that a long list is laid out without
    // measuring each row.
    ListIssue->setRootIsDecorated(false);
    ListIssue->setItemsExpandable(false);
    ListIssue->setUniformRowHeights(true);
    ListIssue->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListIssue->header()->setStretchLastSection(false);
    // sectionClicked is emitted for clickable sections only. The view's own sorting stays switched
    // off, so a click reaches the model through ListIssue_ColumnClick and nowhere else.
    ListIssue->header()->setSectionsClickable(true);
    ListIssue->header()->setSectionResizeMode(QHeaderView::Interactive);
    model_ = new ResultSetModel({}, this);
    model_->setSortKeys(ResultSetModel::SortKeys::Text);
    ListIssue->setModel(model_);
    connect(ListIssue->header(), &QHeaderView::sectionClicked, this,
            &frmIssueList::ListIssue_ColumnClick);

    usableWidth_ = ListWidth - 24;
    activation_ = new ChildActivation(this, [this] { Form_Activate(); });
    theList() = this;
}

frmIssueList::~frmIssueList() = default;

frmIssueList* frmIssueList::instance() {
    return theList().data();
}

QMdiSubWindow* frmIssueList::subWindow() const {
    return ChildWindows::frameOf(this);
}

frmIssueList* frmIssueList::showList(QMdiArea* area) {
    frmIssueList* list = instance();
    if (!list || !list->subWindow())
        list = new frmIssueList(area);
    ChildWindows::showMaximised(area, list);
    return list;
}

void frmIssueList::Form_Activate() {
    const BoundQuery query = IssueQueries::issueQuery();
    if (query.isEmpty())
        return;
    std::shared_ptr<DbResultSet> result;
    try {
        const auto connection = ReportConnection::open();
        // The shown result is let go before the new one is read, so that two large results are
        // never held at once; only a query without rows leaves the list as it is.
        if (connection->query(IssueQueries::rowProbe(query).sql, query.params)->rowCount() > 0) {
            model_->setResultSet(nullptr);
            rdoDataIssue.reset();
        }
        result = connection->query(query.sql, query.params);
        connection->close();
    } catch (const DbError& e) {
        ReportMessages::error(e.error(), 3);
        return;
    }
    rdoDataIssue = result;
    if (result->rowCount() == 0) {
        ReportMessages::noRows();
        return;
    }
    Prt_List();
}

// Works from rdoDataIssue and the current ReportColumns, so it can lay the same result out again
// without a query. No open result gives a row limit of 0 and a message, an unknown column name a
// limit of 1 and a message; otherwise the limit stays unset.
void frmIssueList::Prt_List() {
    columns_ = IssueListColumns::plan(shared().ReportColumns, usableWidth_);
    QList<GridColumn> plan;
    for (const IssueListColumns::Column& c : std::as_const(columns_))
        plan << c.grid;

    const std::shared_ptr<DbResultSet> result = rdoDataIssue;
    std::optional<int> rowLimit;
    QString failure;
    if (!result || result->isClosed()) {
        rowLimit = 0;
        failure = QStringLiteral("선택한 범위의 자료가 없습니다.\n확인후 다시 작업 바랍니다.");
    } else if (result->rowCount() > 0) {
        // A name that is no column of the result stops the filling at the first row: that
        // row keeps its number and the columns before the name.
        for (qsizetype c = 0; c < plan.size(); ++c) {
            // Only columns fed from the result are looked up by name; one with another source,
            // such as the running number, cannot be missing.
            const GridColumn& column = plan.at(c);
            if (column.source != GridColumn::Source::Column ||
                result->columnIndex(column.column) >= 0)
                continue;
            failure = QStringLiteral("Item not found in this collection: ") + column.column;
            // With five planned columns and an unknown name at index 3, columns 3 and 4 turn blank
            // and the single row keeps columns 0 to 2.
            for (qsizetype rest = c; rest < plan.size(); ++rest)
                plan[rest].source = GridColumn::Source::Blank;
            rowLimit = 1;
            break;
        }
    }

    model_->setResultSet(result && !result->isClosed() ? result : nullptr);
    model_->setColumnPlan(plan);
    model_->setRowLimit(rowLimit);
    QHeaderView* header = ListIssue->header();
    // The header has its sections only once the model has the plan, so the widths are set after
    // it.
    for (qsizetype c = 0; c < columns_.size(); ++c)
        header->resizeSection(static_cast<int>(c), Twips::toPixels(columns_.at(c).width));
    if (!failure.isEmpty())
        Dialogs::message(failure, MsgIcon::Critical);
}

int frmIssueList::listRowCount() const {
    return model_->rowCount();
}

QString frmIssueList::cellText(int row, int column) const {
    return model_->data(model_->index(row, column)).toString();
}

ListSheet frmIssueList::sheet() const {
    ListSheet sheet;
    for (const IssueListColumns::Column& c : columns_) {
        sheet.titles << c.grid.header;
        sheet.widths << c.width;
    }
    // The row count is fixed here, while the cell texts are fetched from the model when the
    // sheet's user asks for them.
    sheet.rowCount = model_->rowCount();
    // The function may outlive the window and its model; the guarded pointer then makes it return
    // empty texts.
    const QPointer<ResultSetModel> model = model_;
    sheet.text = [model](int row, int column) {
        return model ? model->data(model->index(row, column)).toString() : QString();
    };
    return sheet;
}

void frmIssueList::ListIssue_ColumnClick(int column) {
    // The list's own sorting: ascending as text, also on a second click.
    model_->sort(column, Qt::AscendingOrder);
}

void frmIssueList::cmdExcel_Click() {
    // The column plan, the row limit and the sorting belong to the model and are not handed over
    // here.
    FrmExcelList::Excel_List(rdoDataIssue.get());
}

void frmIssueList::SSComPrint_Click() {
    QMdiSubWindow* sub = subWindow();
    // Minimising and maximising change which child is active, and an activation runs the query
    // again; the hold lasts until both are done.
    activation_->hold();
    if (sub)
        sub->showMinimized();
    FrmPreView preview(sheet(), window());
    preview.exec();
    // The list comes back maximised only when the preview was closed by its button; otherwise it
    // stays minimised.
    if (preview.closedByButton() && sub)
        sub->showMaximized();
    activation_->release();
    // The preview again, unseen, as the check for a printer.
    if (!preview.LsvPrn(kTitle, sheet()))
        Dialogs::message(QStringLiteral("인쇄/인쇄 미리보기를 할 수 없습니다"));
}

void frmIssueList::SSCommand1_Click() {
    ChildWindows::close(this);
}

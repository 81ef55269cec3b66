#include "desk/frmNameRdo.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "desk/DeskGrids.h"
#include "desk/PersonSearch.h"
#include "platform/Codepage.h"
#include "platform/odbc/DbResultSet.h"
#include "platform/odbc/ResultSetModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/WindowPlacement.h"
#include "store/ConnectModule.h"
#include "store/SharedState.h"

frmNameRdo::frmNameRdo(const QString& searchField, const QString& searchValue, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      searchField_(searchField),
      searchValue_(searchValue) {
    setWindowTitle(QStringLiteral("중복자료 찾기"));
    setFont(FormLooks::font(QStringLiteral("굴림"), 11.25));
    FormLooks::whiteBackground(this);
    TwipsForm::fixSize(this, 10380, 4275);

    const TwipsForm form(this);
    cmdAgin = FormLooks::button(form, {120, 240, 1095, 375}, QStringLiteral("오름차순"),
                                QStringLiteral("제목줄 선택 후 클릭하면 제목순으로 정렬됩니다."));
    Label1 =
        form.label(QStringLiteral("원하는 자료를 클릭 후 선택하십시요."), {1320, 360, 6615, 255});
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    cmdOK = FormLooks::button(form, {7920, 240, 1095, 375}, QStringLiteral("선   택"),
                              QStringLiteral("원하는 자료를 클릭 후 선택합니다."));
    cmdExit = FormLooks::button(form, {9120, 240, 1095, 375}, QStringLiteral("취   소"),
                                QStringLiteral("현재 창을 닫습니다."));

    fgrdData = form.add<QTableView>({0, 840, 10365, 3435});
    fgrdData->setObjectName(QStringLiteral("fgrdData"));
    model_ = GridFormat::makeGrid(fgrdData, QAbstractItemView::SingleSelection);
    // A header click picks the column to sort on; it neither sorts nor selects.
    QHeaderView* header = fgrdData->horizontalHeader();
    disconnect(header, &QHeaderView::sectionPressed, fgrdData, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, fgrdData, nullptr);
    connect(header, &QHeaderView::sectionClicked, this, &frmNameRdo::header_Click);

    connect(cmdAgin, &QPushButton::clicked, this, &frmNameRdo::cmdAgin_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmNameRdo::cmdOk_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmNameRdo::cmdExit_Click);
    connect(fgrdData, &QTableView::doubleClicked, this, &frmNameRdo::cmdOk_Click);

    Grid_Clear();
    WindowPlacement::centreHorizontally(this, 800);
}

frmNameRdo::~frmNameRdo() = default;

void frmNameRdo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The query runs once, when the list first shows, inside the list's own event loop: it
    // may close the list again, which a dialog still being shown would not notice.
    if (!activated_) {
        // Set before the timer fires, so a second show in between does not queue a second query.
        activated_ = true;
        QTimer::singleShot(0, this, &frmNameRdo::Form_Activate);
    }
}

void frmNameRdo::Grid_Clear() {
    model_->setResultSet(nullptr);
    model_->setColumnPlan(DeskGrids::pickPlan());
    GridFormat::fitColumns(fgrdData);
}

void frmNameRdo::Form_Activate() {
    const QString field = trimBlanks(searchField_);
    const QString value = trimBlanks(searchValue_);
    try {
        const std::optional<BoundQuery> query =
            PersonSearch::byField(field, value, PersonSearch::isPattern(value) ? field : QString());
        if (!query)
            throw DbError(AppError::ItemNotFound,
                          QStringLiteral("Item not found in this collection: %1").arg(field));
        rdoName.setUser(trimBlanks(shared().DBUserID));
        rdoName.setPassword(trimBlanks(shared().DBPassword));
        rdoName.setDataSource(ConnectModule::UserDataSource());
        rdoName.setQuery(*query);
        rdoName.refresh();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Grid_Clear();
        if (rdoName.resultSet()->rowCount() == 0) {
            Dialogs::message(QStringLiteral("해당 자료가 없습니다,\n확인후 작업하시기 바랍니다."),
                             MsgIcon::Critical);
            rdoName.closeResult();
            loaded_ = true;
            reject();
            return;
        }
        model_->setResultSet(rdoName.resultSet());
        GridFormat::fitColumns(fgrdData);
        fgrdData->setCurrentIndex(model_->index(0, 1));
    } catch (const DbError& e) {
        Dialogs::message(numberedText(e.error(), 1));
    }
    loaded_ = true;
}

// Moves the current cell to the clicked column and keeps its row. With no current cell row() is
// -1, which qMax turns into 0.
void frmNameRdo::header_Click(int column) {
    const int row = qMax(0, fgrdData->currentIndex().row());
    if (model_->rowCount() > 0)
        fgrdData->setCurrentIndex(model_->index(row, column));
}

// Sorts in the direction the button shows, then turns it for the next click: the first click sorts
// ascending and changes the text to 내림차순, the second sorts descending and changes it back.
void frmNameRdo::cmdAgin_Click() {
    const QModelIndex current = fgrdData->currentIndex();
    if (current.isValid())
        model_->sort(current.column(), SortDesc ? Qt::DescendingOrder : Qt::AscendingOrder);
    SortDesc = !SortDesc;
    cmdAgin->setText(SortDesc ? QStringLiteral("내림차순") : QStringLiteral("오름차순"));
}

// Serves the button and a double click in the grid; without a current row it does nothing and the
// list stays open.
void frmNameRdo::cmdOk_Click() {
    const QModelIndex current = fgrdData->currentIndex();
    if (!current.isValid() || model_->rowCount() == 0)
        return;
    try {
        const std::shared_ptr<DbResultSet> rows = rdoName.resultSet();
        const int key = rows->columnIndex(PersonSearch::keyColumn());
        if (key < 0)
            throw DbError(AppError::ItemNotFound,
                          QStringLiteral("Item not found in this collection: %1")
                              .arg(PersonSearch::keyColumn()));
        // The grid may stand in sorted order, so the shown row is mapped back to its place in the
        // result set. If row 0 of the grid is row 7 of the result, the key must come from row 7,
        // or another person would be chosen.
        pickQuery_ = PersonSearch::byKey(rows->valueAt(model_->sourceRow(current.row()), key));
    } catch (const DbError& e) {
        Dialogs::message(numberedText(e.error(), 2), MsgIcon::Critical);
    }
    accept();
}

void frmNameRdo::cmdExit_Click() {
    reject();
}

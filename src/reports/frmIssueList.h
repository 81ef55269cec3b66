#pragma once

#include <QWidget>

#include <memory>

#include "reports/IssueListColumns.h"
#include "reports/IssueListPages.h"

class ChildActivation;
class DbResultSet;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTreeView;
class ResultSetModel;

// "발급 리스트 출력": the issue rows a query window selected, with the chosen columns after a
// running number; each activation runs the handed-over query again. From here the list is
// sorted, exported to a workbook, previewed and printed.
class frmIssueList : public QWidget {
    Q_OBJECT
  public:
    explicit frmIssueList(QWidget* parent = nullptr);
    ~frmIssueList() override;

    // The one list window, shown maximised in `area` (made and added first when it is not
    // open); showing it makes it the active child, which runs the query.
    static frmIssueList* showList(QMdiArea* area);
    static frmIssueList* instance();

    // Fills the list from the current result and the column list ReportColumns.
    void Prt_List();
    // The usable list width in twips: the list's width less 24.
    int W() const { return usableWidth_; }
    // The columns as the list lays them out (widths in twips).
    const QList<IssueListColumns::Column>& columns() const { return columns_; }
    // What the list shows, as the print preview lays it out.
    ListSheet sheet() const;
    // The list's cell as shown (row and column from 0; column 0 is 순번).
    QString cellText(int row, int column) const;
    int listRowCount() const;

    // The result of the list's query (all columns, in the query's order).
    std::shared_ptr<DbResultSet> rdoDataIssue;

    QTreeView* ListIssue;
    QPushButton* cmdExcel;
    QPushButton* SSComPrint;
    QPushButton* SSCommand1;

  public slots:
    // The activation step: runs IssueQuery and fills the list when it found rows.
    void Form_Activate();
    void ListIssue_ColumnClick(int column);
    void cmdExcel_Click();
    void SSComPrint_Click();
    void SSCommand1_Click();

  private:
    QMdiSubWindow* subWindow() const;

    ResultSetModel* model_;
    ChildActivation* activation_;
    QList<IssueListColumns::Column> columns_;
    int usableWidth_ = 0;
};

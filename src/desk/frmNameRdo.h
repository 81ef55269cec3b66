#pragma once

#include <QDialog>

#include <optional>

#include "platform/odbc/BoundQuery.h"
#include "platform/odbc/DataControl.h"

class QLabel;
class QPushButton;
class QTableView;
class ResultSetModel;

// The pick list "중복자료 찾기": the persons the desk's search found, to sort on a column and
// choose one from. The choice is a query for that person by stored key.
class frmNameRdo : public QDialog {
    Q_OBJECT
  public:
    // `searchField` and `searchValue` are the desk's search field and value as they stand.
    frmNameRdo(const QString& searchField, const QString& searchValue, QWidget* parent = nullptr);
    ~frmNameRdo() override;

    // The chosen person; nothing when the list was closed without a choice.
    const std::optional<BoundQuery>& PickQuery() const { return pickQuery_; }

    void Grid_Clear();
    // Whether the list has run its query since it was shown.
    bool isLoaded() const { return loaded_; }

    QPushButton* cmdAgin;
    QLabel* Label1;
    QPushButton* cmdOK;
    QPushButton* cmdExit;
    QTableView* fgrdData;
    DataControl rdoName{ResultAccess::ReadOnly};
    bool SortDesc = false;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Form_Activate();
    void cmdAgin_Click();
    void cmdOk_Click();
    void cmdExit_Click();
    void header_Click(int column);

    QString searchField_;
    QString searchValue_;
    ResultSetModel* model_ = nullptr;
    std::optional<BoundQuery> pickQuery_;
    bool activated_ = false;
    bool loaded_ = false;
};

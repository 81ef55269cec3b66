/*
 * Declares a QWidget window whose controls are public pointers and whose commands are public
 * slots, so other code can reach both. Whether an export is running is kept in one private flag,
 * which outsiders read through exporting().
 */
#pragma once

#include <QWidget>

// Forward declarations are enough because the class holds these types by pointer; code that calls
// into a control must include that control's own header.
class DriveFolderList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The maintenance window "프로젝트 백업 및 DB초기화": backup of the program folder, whole-table
// exports, deletion of the databases and re-initialisation with a new or an edited design.
class FrmDBMaking : public QWidget {
    Q_OBJECT
  public:
    explicit FrmDBMaking(QWidget* parent = nullptr);

    // The null initialisers give a control that has not been created yet a testable value instead
    // of an indeterminate one.
    QGroupBox* XGroupBox2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtImageDownPath = nullptr;
    QPushButton* cmdbakup = nullptr;
    DriveFolderList* imageDownLists = nullptr;
    QComboBox* DrvImageDown = nullptr;
    QTreeView* DirImageDown = nullptr;
    QPushButton* cmdClose = nullptr;

    QGroupBox* XGroupBox1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* cmdUserExcel = nullptr;
    QPushButton* cmdIssueExcel = nullptr;
    QLabel* Lblstatus = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* cmdDBDel = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* cmdold = nullptr;
    QPushButton* cmdnew = nullptr;

    bool exporting() const { return exporting_; }

  public slots:
    void cmdbakup_Click();
    void cmdDBDel_Click();
    void cmdnew_Click();
    void cmdold_Click();
    void cmdUserExcel_Click();
    void cmdIssueExcel_Click();
    void CmdClose_Click();

  protected:
    // Qt calls this for a close request before the window goes, so the event can still be ignored
    // here.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void Form_Load();
    void DirImageDown_Change(const QString& folder);
    void runExport(bool users);
    void setExporting(bool exporting);

    bool exporting_ = false;
};

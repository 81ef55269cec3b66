#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "desk/DeskSettingsCopy.h"
#include "platform/odbc/BoundQuery.h"
#include "platform/odbc/DataControl.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class PhotoView;
class ResultSetModel;

// The issue desk "자료 입력 & 카드 발급": one person record at a time with its photo and
// issue history, the layout choice and the desk's commands. It loads itself when made, as a
// child window of the main window.
class FrmInput : public QWidget {
    Q_OBJECT
  public:
    explicit FrmInput(QWidget* parent = nullptr);
    ~FrmInput() override;

    // Set-up.
    void UnivName_Get();
    void DataField_Set();
    // Attach the person and the issue data control; false when the program is ending.
    bool DBOpen();
    bool IssueDBOpen();

    // The person in the panel.
    void Hakj_Search();
    void Form_Set();
    void Form_Clear();
    // A prepared search: SearchSQL becomes `query` and Hakj_Search runs it; no query (a field
    // that is no data field) shows the not-found message.
    void searchFor(const std::optional<BoundQuery>& query);

    // The photo file name of the panel's person into PicFile. Quiet: no message (tooltips).
    enum class Messages { Show, Quiet };
    void PicFile_Get(Messages messages = Messages::Show);

    // The issue history of the person whose data field 1 is in txtDATA1.
    void Grid_Clear();
    void IssueGrid_Load();
    // What the history grid shows: its rows (the issue rows of the last load) and cells, and
    // the block of rows selected, by row index from 0 (first, last; nothing when none).
    int historyRowCount() const;
    QString historyText(int row, int column) const;
    std::optional<std::pair<int, int>> selectedHistoryRows() const;

    const DeskCopies& deskCopies() const { return copies_; }
    const PhotoArea& photoArea() const { return copies_.photoArea; }

    // Desk state.
    BoundQuery SearchSQL;
    QString EditMode;  // "", "ADD", "Save"
    bool NewFlag = false;
    int CurAutoID = 0;
    QString PicFile;

    // The person and the issue data controls; the person control's current row is the person
    // shown.
    DataControl rdoDataUnivDB;
    DataControl rdoDataIssue;

    // Record panel.
    QGroupBox* SSpData;
    std::array<QLabel*, 10> lblDATA;
    std::array<QLineEdit*, 10> txtDATA;
    QLineEdit* txtIssue;
    QLineEdit* txtIssue_Date;
    QLineEdit* txtInput_Date;

    // Photo area.
    QFrame* SSpPic;
    QFrame* SSpBackground;
    PhotoView* Imgview;
    QPushButton* SSComPic;
    QPushButton* SSCmdImgDel;

    // History.
    QTableView* fgrdData;
    QPushButton* SSComIssueDel;

    // Left column.
    QGroupBox* issueKindGroup;
    QRadioButton* SSoptNew;
    QRadioButton* SSOptRpt;
    QGroupBox* formGroup;
    QComboBox* cmbFormName;
    QPushButton* SSComPreview;
    QLabel* State;
    QLabel* Image12;
    QLabel* Image9;

    // Search bar.
    QGroupBox* searchGroup;
    QComboBox* CmbSearch;
    QLineEdit* txtSearch;
    QPushButton* SSComSearch;
    QPushButton* SSCmdExcel;
    QLabel* LblClickData;

    // List panel.
    QGroupBox* SSpSearchData;
    QTableWidget* vaSpread2;
    QPushButton* chksel;
    QPushButton* cmdExcel;

    // Button row.
    QPushButton* SSComloss;
    QPushButton* SSComNew;
    QPushButton* SSCmdSelDel;
    QPushButton* SSComDelete;
    QPushButton* SSCommand2;
    QPushButton* SSComSave;
    QPushButton* SSContinue;
    QPushButton* SSComIssue;
    QPushButton* SSComClose;
    QPushButton* SSComTest;
    QPushButton* SSComExit;
    QLineEdit* Txtcount;
    QLabel* SSpInputMess;

  private:
    void buildControls();
    void buildRecordPanel();
    void buildPhotoArea();
    void buildLeftColumn();
    void buildSearchBar();
    void buildListPanel();
    void buildButtonRow();
    void placePhotoArea();

    void Form_Load();
    void Form_Activate();
    void CmbSearch_Click();
    void fillLayouts();
    static void connectTo(DataControl& control, const QString& dataSource, const BoundQuery& query);
    bool attach(DataControl& control, const QString& dataSource, const BoundQuery& query);
    void showHistory();
    void showPhoto();

    DeskCopies copies_;
    ResultSetModel* history_ = nullptr;
};

#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "desk/ConditionBuilderDesk.h"
#include "desk/DeskRecordWriter.h"
#include "desk/DeskSettingsCopy.h"
#include "platform/odbc/BoundQuery.h"
#include "platform/odbc/DataControl.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QTableView;
class CardPrintJob;
class DeskPersonRecord;
class IssueRecord;
class ListSpread;
class PhotoView;
class ResultSetModel;
class WorkbookWriter;
class LayoutPictures;

// The issue desk "자료 입력 & 카드 발급": one person record at a time with its photo and
// issue history, the layout choice and the desk's commands. It loads itself when made, as a
// child window of the main window. Its handlers are written in parts, FrmInput*.cpp; each
// group of members below names the part that holds it.
class FrmInput : public QWidget, public ConditionBuilderDesk {
    Q_OBJECT
  public:
    explicit FrmInput(QWidget* parent = nullptr);
    ~FrmInput() override;

    // Set-up, the person, the photo file name and the history (FrmInput.cpp).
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
    ListSpread* vaSpread2;
    QPushButton* chksel;
    QPushButton* cmdExcel;

    // List mode: the list filled from the condition builder's PickQuery or from a workbook of
    // keys, its commands and mouse events (FrmInputList.cpp), its export (FrmInputExcel.cpp)
    // and the batch issue (FrmInputBatch.cpp).
    void SSComloss_Click();
    void SSComClose_Click() override;
    void IssueSelect() override;
    void maximise() override;
    void minimise();
    bool inListMode() const;
    void Spred_Title_Set();
    // The current row of rdoInHakjRst into list row ListRow. False, after its message, when
    // the filling must end.
    bool List_Spred_Set();
    void chksel_Click();
    void SSCommand2_Click();
    void SSCmdSelDel_Click();
    // The list's click (acts on the header row, 0) and double-click (on a data row).
    void vaSpread2_Click(int column, int row);
    void vaSpread2_DblClick(int column, int row);
    void SSCmdExcel_Click();
    void cmdExcel_Click();
    void List_ExcelOut();
    void ExcelTitle_Put(WorkbookWriter& sheet);
    void SSContinue_Click();
    // The batch's pauses before and after each issue.
    struct {
        int shortMs = 100;
        int longMs = 500;
    } batchPauses;

    int ListRow = 1;
    std::shared_ptr<DbResultSet> rdoInHakjRst;
    int ExcelRow = 0;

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

    // The commands around the record panel and the search bar (FrmInputRecords.cpp), the photo
    // area (FrmInputPhotos.cpp) and the desk aids (FrmInputAids.cpp); each is its control's
    // handler and shows its own messages.
    void SSComSearch_Click();
    void txtSearch_Enter();
    void SSComNew_Click();
    void SSComSave_Click();
    void SSComDelete_Click();
    void SSComExit_Click();
    void Imgview_Click();
    void SSComPic_Click();
    void SSCmdImgDel_Click();
    void Image9_Click();
    void Image12_Click();

    // The boxes into the pending row of the person data control; the error of the first
    // column that could not be written (the row must then not be stored). FrmInputRecords.cpp.
    std::optional<AppError> DB_Update();
    // The photo path of the person shown: the photo folder, "/" and the photo file name,
    // formed without a message; empty when the person has none. FrmInputPhotos.cpp.
    QString shownPhotoPath();

    // The issue command, the test print, the card preview and the history deletion
    // (FrmInputIssue.cpp).
    // True when the issue was recorded (the batch unticks only those rows).
    bool SSComIssue_Click();
    void SSComTest_Click();
    void SSComPreview_Click();
    void SSComIssueDel_Click();
    // The desk's boxes, options, layout and fee as the pending issue row; nothing when a
    // column cannot be written (its description shown).
    std::optional<PendingRow> IssueDB_Update();
    // On while the batch issue presses the issue button: a missing photo is then silent.
    bool BatchIssue = false;

  protected:
    // The desk's own background empties the hover help (FrmInputAids.cpp).
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // The steps of the commands above, each in its commands' part: the issue's in
    // FrmInputIssue.cpp, the search's and the record's in FrmInputRecords.cpp, the photo's in
    // FrmInputPhotos.cpp, the aids' in FrmInputAids.cpp.
    void connectCommands();
    void connectIssueCommands();
    // The issue command's steps after the checks; false when the issue stopped.
    // How an issue ended: recorded, stopped with the desk as it was, or stopped because the
    // person was stored otherwise than shown, who is then shown again.
    enum class IssueEnd { Recorded, Stopped, ShownAgain };
    IssueEnd issueCard();
    // Commits the issue's rows and releases its held job, or cancels the job; false when
    // nothing was recorded.
    bool commitIssue(IssueRecord& record, CardPrintJob& job);
    // The commands and boxes an issue locks while it runs.
    QList<QWidget*> issueLockedControls() const;
    // The layout file chosen in cmbFormName, as the print jobs take it.
    QString chosenLayoutPath() const;
    void hookAids();
    void search(const QString& orderBy);
    // False, with the data-field-1 message, when txtDATA1 is empty.
    bool fieldOneGiven() const;
    bool photosOff() const;
    // The key look-up of the person shown: data field 1 under key flag "Y", CurAutoID under
    // "N".
    BoundQuery shownPersonQuery() const;
    // Points the person data control at the person shown; its rows (none when gone).
    std::shared_ptr<DbResultSet> reReadShownPerson();
    void saveRecord();
    void insertShownPerson();
    void deleteRecord();
    void enableRecordButtons(bool enabled);
    void handOverPhoto();
    void copyPicture(const QString& file);
    void cropPicture(const QString& file);
    // The photo at `path` (found ignoring letter case) into the photo box; empty when none.
    void loadPhotoBox(const QString& path);

    // The controls, the window's own events and the data controls (FrmInput.cpp).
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
    bool issuing_ = false;
    // The person the desk hands card composition, and the layout pictures its jobs keep.
    std::shared_ptr<DeskPersonRecord> record_;
    std::shared_ptr<LayoutPictures> cardPictures_;

    // List mode's own (FrmInputList.cpp).
    void connectListCommands();
    void setListMode(bool on);
    // Writes every row of rdoInHakjRst from list row ListRow on, then releases it; false when
    // the filling ended early.
    bool appendResultRows();

    // The sort order of the list's header clicks: 0 none yet, 1 ascending, 2 descending.
    int sortOrder_ = 0;
    int sortKey_ = 0;
    bool batchRunning_ = false;
};

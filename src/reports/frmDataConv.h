#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WorkbookWriter;

// The import window "발급자료 변환(엑셀자료 이용)": person records from a workbook into
// USER_TBL, and the sample workbook that shows the layout.
class frmDataConv : public QWidget {
    Q_OBJECT
  public:
    explicit frmDataConv(QWidget* parent = nullptr);

    void Form_Clear();
    // The position of the update-key list that its text names; -1 when the text names none.
    int updateKey() const;

    QFrame* upperPanel = nullptr;
    QLineEdit* txtFilePath = nullptr;
    QPushButton* SSComFile = nullptr;
    QComboBox* CmbData = nullptr;
    QLabel* LblExcel = nullptr;
    QFrame* lowerPanel = nullptr;
    QLabel* workCountLabel = nullptr;
    QLineEdit* txtWorkCnt = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSComConv = nullptr;
    QPushButton* SSComExit = nullptr;

  public slots:
    void SSComFile_Click();
    void SSComConv_Click();
    void SSCommand1_Click();
    void SSComExit_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void Form_Load();
    void Sample_Print();
    void Title_Print(WorkbookWriter& writer);

    QString chosenFile_;  // what the file dialog returned last
    short sampleRow_ = 0;
    bool importing_ = false;
};

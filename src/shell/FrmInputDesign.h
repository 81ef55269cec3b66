#pragma once

#include <QDialog>

#include <array>

#include "store/DataDesign.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The data design dialog ("입력 화면 설정"): the names and lengths of DATA 1 to DATA 10 and
// whether DATA 1 is the unique key. Set DesignMode first ("3" opens on the initial entries,
// any other value on the stored design), then exec(). The dialog writes only DATASET.vrl.
// When the operator confirms its close button the program ends (AppExit::requested()) and
// the caller returns at once.
class FrmInputDesign : public QDialog {
    Q_OBJECT
  public:
    explicit FrmInputDesign(QWidget* parent = nullptr);

    DataDesignEntries entries() const;
    void setEntries(const DataDesignEntries& entries);

    // The dialog reader and the writer of DATASET.vrl.
    void DATASET_Get();
    bool DATASET_Put();
    // Whether the save button wrote DATASET.vrl: the dialog closes also after a failed write.
    bool saved() const { return saved_; }

    QGroupBox* XGroupBox2 = nullptr;
    QGroupBox* XGroupBox1 = nullptr;
    QCheckBox* ChkKey = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QLabel*, 10> rowLabels{};  // Label12, Label1, Label2, Label4 ... Label9, Label11
    std::array<QLineEdit*, 10> txtData{};
    std::array<QLineEdit*, 10> Textlen{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void txtDATA_LostFocus(int row);  // row 1 to 10

  private:
    void buildControls();
    void Form_Load();
    QLineEdit* boxOf(const DataDesignRefusal& refusal) const;

    bool checkingName_ = false;
    bool saved_ = false;
};

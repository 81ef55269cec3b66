#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The new layout dialog: the layout's name, one or two sides, the directions and the stripe
// settings. OK puts them into the shared layout header variables and opens the designer on
// an empty front side.
class FrmFormSet : public QDialog {
    Q_OBJECT
  public:
    explicit FrmFormSet(QWidget* parent = nullptr);

    void SSComOk_Click();
    // Enter in the name box and leaving it: a name taken or unusable is refused.
    void TxtFormName_LostFocus();

    QLabel* Label1 = nullptr;
    QLineEdit* TxtFormName = nullptr;
    QGroupBox* XGroupBox1 = nullptr;
    QRadioButton* OptSingle = nullptr;
    QRadioButton* OptDouble = nullptr;
    QGroupBox* XGroupBox3 = nullptr;
    QGroupBox* FramFront = nullptr;
    QRadioButton* OptFLandscape = nullptr;
    QRadioButton* OptFportrait = nullptr;
    QGroupBox* FramBack = nullptr;
    QRadioButton* OptBlandscape = nullptr;
    QRadioButton* OptBportrait = nullptr;
    QCheckBox* SSChkEncode = nullptr;
    QLabel* LblMsUseField = nullptr;
    QComboBox* CmbMsUseField = nullptr;
    QPushButton* SSComOk = nullptr;
    QPushButton* SSComCancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void applySides();
    void SSChkEncode_Click();
    // False when the name may not be used; the operator has been told why.
    bool nameCheck();
};

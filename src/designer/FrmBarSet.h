#pragma once

#include <QDialog>
#include <QString>

class DesignerHost;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct CardBarcode;
struct CardBox;
using TwipsBox = CardBox;

// The barcode property dialog ("바코드필드"). Every entry takes effect at once, on the
// designer's barcode or on BarField, BarFormula and BarString; there is no cancel. Closing,
// by "확  인" or otherwise, completes an emptied printed size from the barcode's size.
class FrmBarSet : public QDialog {
    Q_OBJECT
  public:
    explicit FrmBarSet(DesignerHost& host, QWidget* parent = nullptr);

    void done(int result) override;

    QLineEdit* TxtBarFieldNm = nullptr;
    QComboBox* CmbBarType = nullptr;
    QLineEdit* TxtBarDot = nullptr;
    QLineEdit* TxtBarSample = nullptr;
    QComboBox* CmbBarUseField = nullptr;
    QComboBox* CmbBarPrt = nullptr;
    QLineEdit* TxtBarString = nullptr;
    QPushButton* SSComBcolor = nullptr;
    QLineEdit* TxtBcolor = nullptr;
    QGroupBox* FrmPos = nullptr;
    QLineEdit* TxtBarWidth = nullptr;
    QLineEdit* TxtBarHeight = nullptr;
    QLineEdit* TxtBarX = nullptr;
    QLineEdit* TxtBarY = nullptr;
    QLineEdit* txtPrtWidth = nullptr;
    QLineEdit* txtPrtHeight = nullptr;
    QLineEdit* txtDirection = nullptr;
    QPushButton* SSComOk = nullptr;

  public slots:
    void CmbBarType_Click(int index);
    void CmbBarUseField_Click();
    void CmbBarPrt_Click();
    void SSComBcolor_Click();
    void SSComOk_Click();

  private:
    // The designer's barcode, which every entry changes at once.
    CardBarcode& barcode();
    void buildControls();
    void Form_Load();
    // Refills the formula list for field F, its text the first formula.
    void fillFormulas(const QString& field);
    // One of the four place and size boxes into the barcode. A value beyond the 16-bit twips
    // range, or a negative size, is not taken while it is being typed.
    void takeLength(float TwipsBox::*property, QLineEdit* box, bool isSize);
    // A sample or fixed text holding "#", CR or LF is refused and the box goes back to
    // `accepted`; true when the text was taken.
    bool takeStorable(QLineEdit* box, QString& accepted);

    DesignerHost& host_;
    qint32 colour_ = 0;  // TxtBcolor's colour: the colour last chosen
    QString acceptedSample_;
    QString acceptedFixed_;
    bool completed_ = false;
};

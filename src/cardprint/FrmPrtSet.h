#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The print offset dialog "프린터 위치 조정": keeps the card printer's X and Y offsets in
// PrtSet.cfg.
class FrmPrtSet : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPrtSet(QWidget* parent = nullptr);

    // The boxes from the file; nothing without one.
    void PRTSET_Get();
    // The boxes into the file; false (the message shown, the old file kept) when it fails.
    bool PRTSET_Put();

    QFrame* SSpUnivName;
    QLabel* lblUnivNm;
    QLabel* Label1;
    QLineEdit* txtXPos;
    QLabel* Label2;
    QLineEdit* txtYPos;
    QPushButton* SSComOk;
    QPushButton* SSComCancel;

  private:
    void SSComOk_Click();
    void SSComCancel_Click();
};

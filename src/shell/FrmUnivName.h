#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The organisation name dialog "사용자명 등록하기": keeps the name in USERNAME.cfg.
class FrmUnivName : public QDialog {
    Q_OBJECT
  public:
    explicit FrmUnivName(QWidget* parent = nullptr);

    void UNIVINFO_Get();
    // Writes the file from the box and sets UnivName; false (nothing changed) when the name
    // is refused or the file cannot be written.
    bool UNIVINFO_Put();

    QFrame* SSpUnivName;
    QLabel* lblUnivNm;
    QLineEdit* txtUnivName;
    QPushButton* SSComOk;
    QPushButton* SSComCancel;

  private:
    void SSComOk_Click();
    void SSComCancel_Click();
    // Both buttons save, then end the program when a stored name was changed.
    void saveAndClose();

    QString LoadedUnivName;
};

#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The delete dialog ("카드 디자인 삭제"): lists the layout files and deletes the chosen one
// after a question; it stays open for further deletions.
class frmCardDelete : public QDialog {
    Q_OBJECT
  public:
    explicit frmCardDelete(QWidget* parent = nullptr);

    // Shown when the delete button is pressed with no file chosen.
    static QString nothingSelectedMessage();

    QListWidget* FileDelCardList = nullptr;
    QPushButton* SSComCapture = nullptr;
    QPushButton* SSComCancel = nullptr;

  public slots:
    void CardForm_Delete();
    void SSComCancel_Click();

  private:
    void Form_Load();
    void refreshList();
};

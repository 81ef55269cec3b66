#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The open dialog ("카드 디자인 수정"): lists the layout files and opens the chosen one in the
// designer window, modal; a double-click on a file acts as the OK button.
class FrmCardEdit : public QDialog {
    Q_OBJECT
  public:
    explicit FrmCardEdit(QWidget* parent = nullptr);

    // Shown when a layout is opened while the designer shows another one.
    static QString designerOpenMessage();

    QListWidget* FileCardList = nullptr;
    QPushButton* SSComOk = nullptr;
    QPushButton* SSComCancel = nullptr;

  public slots:
    void SSComOk_Click();
    void FileCardList_DblClick();
    void SSComCancel_Click();

  private:
    void Form_Load();
};

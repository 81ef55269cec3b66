#pragma once

#include "designer/LayoutFileDialog.h"

// The open dialog ("카드 디자인 수정"): lists the layout files and opens the chosen one in the
// designer window, modal; a double-click on a file acts as the OK button.
class FrmCardEdit : public LayoutFileDialog {
    Q_OBJECT
  public:
    explicit FrmCardEdit(QWidget* parent = nullptr);

    QListWidget* const FileCardList = list_;
    QPushButton* const SSComOk = action_;
    QPushButton* const SSComCancel = close_;

  public slots:
    void SSComOk_Click();
    void FileCardList_DblClick();
};

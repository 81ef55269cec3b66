#pragma once

#include "designer/LayoutFileDialog.h"

// The delete dialog ("카드 디자인 삭제"): lists the layout files and deletes the chosen one
// after a question; it stays open for further deletions.
class frmCardDelete : public LayoutFileDialog {
    Q_OBJECT
  public:
    explicit frmCardDelete(QWidget* parent = nullptr);

    QListWidget* const FileDelCardList = list_;
    QPushButton* const SSComCapture = action_;
    QPushButton* const SSComCancel = close_;

  public slots:
    void CardForm_Delete();
};

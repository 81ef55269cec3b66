#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// What the open and delete dialogs share: a fixed dialog of their size, centred
// horizontally at 800 twips from the top, with the list of layout files and two buttons
// below it, the second one "닫  기" closing the dialog.
class LayoutFileDialog : public QDialog {
    Q_OBJECT
  protected:
    LayoutFileDialog(QWidget* parent, const QString& caption, int widthTwips,
                     const QString& actionCaption);

    // Fills the list from the Cards folder anew.
    void listFiles();
    // The chosen file's name; empty when none is chosen.
    QString chosenName() const;

    QListWidget* const list_;
    QPushButton* const action_;
    QPushButton* const close_;
};

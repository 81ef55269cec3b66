#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The password change dialog "Password 변경": replaces the login password in win.pss.
class DlgPassChg : public QDialog {
    Q_OBJECT
  public:
    explicit DlgPassChg(QWidget* parent = nullptr);

    // Returns at once when loading closed the dialog (no password file, or unreadable).
    int exec() override;
    bool closedAtLoad() const { return closedAtLoad_; }

    QFrame* Frame1;
    QLabel* Label1;
    QLineEdit* TxtCurrentPass;
    QLabel* Label2;
    QLineEdit* TxtNewPass;
    QLabel* Label3;
    QLineEdit* TxtRetryPass;
    QPushButton* SSComOk;
    QPushButton* SSComCancel;

  private:
    void Form_Load();
    void TxtCurrentPass_KeyPress();
    void TxtNewPass_KeyPress();
    void TxtRetryPass_KeyPress();
    void SSComOk_Click();
    void SSComCancel_Click();

    bool currentMatches() const;
    void refuseCurrent();

    QString storedPassword_;
    bool closedAtLoad_ = false;
};

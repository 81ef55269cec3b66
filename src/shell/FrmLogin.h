#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

// The login window: the only way into the program.
class FrmLogin : public QDialog {
    Q_OBJECT
  public:
    explicit FrmLogin(QWidget* parent = nullptr);

    // False when the program ends during the load (second copy, no first password, an
    // unreadable password file); the window is then not to be shown.
    bool Form_Load();
    void SSComOk_Click();
    void Check1_Click();

    // What a match opens; by default the main window. Tests replace it.
    using MainWindowOpener = std::function<void(FrmLogin* login)>;
    static void setMainWindowOpener(MainWindowOpener opener);

    int attempts() const { return attempts_; }

    QLabel* lblCol_No = nullptr;
    QLineEdit* txtPassword = nullptr;
    QToolButton* SSComOk = nullptr;
    QCheckBox* Check1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool readStoredPassword();
    bool setFirstPassword();
    void upgradePlainLine(const QString& typed);

    QString storedPassword_;
    short attempts_ = 0;
    bool passed_ = false;
};

#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

// The first window: shows who the installation is registered to, then hands over to the
// login window.
class frmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit frmSplash(QWidget* parent = nullptr);

    void Form_Load();
    void UnivName_Get();

    // Tests shorten the three seconds.
    static void setIntervalMs(int ms);
    static QString defaultLine();

    QLabel* lblCompany = nullptr;
    QTimer* Timer1 = nullptr;

  signals:
    // The login window the timer opened (tests drive it).
    void loginShown(QWidget* login);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private slots:
    void Timer1_Timer();

  private:
    bool timerDone_ = false;
};

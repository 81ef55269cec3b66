#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "발행일별 발급 리스트 선택": selects issue rows by a range of issue dates, a range of issue
// counts and the card layout, and the columns the issue list shows. A child window of the main
// window; every activation resets its entries.
class frmDateSel : public QWidget {
    Q_OBJECT
  public:
    explicit frmDateSel(QWidget* parent = nullptr);

    // The date box a calendar click writes into: the one that last had the focus.
    QLineEdit* calendarTarget() const { return target_; }

    QComboBox* CmbForm;
    QLineEdit* txtDateStart;
    QLineEdit* txtDateEnd;
    QLineEdit* txtIssueStart;
    QLineEdit* txtIssueEnd;
    QCalendarWidget* MonthView1;
    QPushButton* SSComOk;
    QPushButton* SSComCancel;
    QComboBox* CmbReport;
    QPushButton* cmdReportAdd;
    QPlainTextEdit* TxtTitle;

  public slots:
    void Form_Activate();
    void MonthView1_DateClick(QDate date);
    void SSComOk_Click();
    void SSComCancel_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillLayouts();

    QLineEdit* target_ = nullptr;
};

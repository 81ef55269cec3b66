#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "쿼리별 발급 내역 조회": the operator's own condition over the issue history, composed with
// buttons that insert field names, values, operators and an ordering, or typed by hand, and
// the columns the issue list shows. The condition reaches the database only as the guard
// rebuilds it. A child window of the main window; the condition survives an activation.
class frmListSel : public QWidget {
    Q_OBJECT
  public:
    explicit frmListSel(QWidget* parent = nullptr);

    // What the value button inserts for `value` when the field combo shows `field`.
    static QString valueText(const QString& field, const QString& value);
    // What the field button inserts for `field`.
    static QString fieldText(const QString& field);

    QGroupBox* frame;
    QComboBox* cmbSecNm;
    QPushButton* cmdPut1;
    QLineEdit* txtData;
    QPushButton* cmdPut2;
    QPushButton* cmdAnd;
    QPushButton* cmdOR;
    QPushButton* cmdin;
    QPushButton* cmde;
    QPushButton* cmdde;
    QPushButton* cmdsji;
    QPlainTextEdit* TxtQuery;
    QPushButton* xpcmdbutton1;
    QPushButton* SSComOk;
    QPushButton* SSComCancel;
    QComboBox* CmbReport;
    QPushButton* cmdReportAdd;
    QPlainTextEdit* TxtTitle;

  public slots:
    void Form_Activate();
    void cmdPut1_Click();
    void cmdPut2_Click();
    void SSComOk_Click();
    void SSComCancel_Click();

  private:
    void append(const QString& text);
    QPushButton* insertButton(int left, int top, int width, const QString& caption,
                              const QString& name, const QString& text, QWidget* focus);
};

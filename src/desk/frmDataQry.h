#pragma once

#include <QDialog>
#include <QPointer>

#include "desk/ConditionText.h"

class ConditionBuilderDesk;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWindow;

// The condition builder "데이타베이스 검색": the operator composes the condition that chooses
// the persons for the desk's list, and hands the statement to the desk in PickQuery.
class frmDataQry : public QDialog {
    Q_OBJECT
  public:
    explicit frmDataQry(ConditionBuilderDesk& desk, QWidget* parent = nullptr);
    ~frmDataQry() override;

    // The two roads by which the desk opens it: modal from its list-mode button (the search
    // has run when this returns), and modeless after a rejected condition. A modeless window
    // deletes itself when it closes.
    static void showModal(ConditionBuilderDesk& desk, QWidget* parent = nullptr);
    static frmDataQry* showModeless(ConditionBuilderDesk& desk, QWidget* parent = nullptr);

    QLabel* Label15;
    QLabel* Label1;
    QComboBox* cmbSecNm;
    QPushButton* cmdPut1;
    QLabel* Label4;
    QComboBox* txtData;
    QPushButton* cmdPut2;
    QLabel* Label5;
    QPushButton* cmdAnd;
    QPushButton* cmdOR;
    QPushButton* cmdin;
    QPushButton* cmde;
    QPushButton* cmdde;
    QLabel* Label8;
    QComboBox* cmbData;
    QLabel* Label6;
    QPlainTextEdit* TxtQuery;
    QPushButton* xpcmdbutton1;
    QPushButton* SSComOk;
    QPushButton* SSComCancel;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label7;

    // Each return to the window from another window of the program; not when its own
    // message box closes.
    void Form_Activate();

  protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing ends here, the close box and Escape included.
    void done(int result) override;

  private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void focusWindowChanged(QWindow* now);
    bool ownsWindow(const QWindow* window) const;

    void cmbSecNm_Click();
    void cmdPut1_Click();
    void cmdPut2_Click();
    void putOperator(ConditionText::Operator op, QWidget* focusAfter);
    void xpcmdbutton1_Click();
    void SSComOk_Click();
    void SSComCancel_Click();

    void setCondition(const QString& text);
    void refillValues(const QString& field);

    ConditionBuilderDesk& desk_;
    QPointer<QWindow> lastFocus_;
    bool awaitingFirstFocus_ = false;
    bool activated_ = false;
    bool unloaded_ = false;
};

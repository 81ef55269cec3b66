#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class DesignerHost;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The text property dialog ("텍스트 설정"): caption, data field, font, colours, alignment,
// size and place of the text named in LblSelObj. Every choice and Enter writes to the text at
// once; "  확 인" checks the data field, writes once more and closes; "  취 소" only closes.
class frmTextSet : public QDialog {
    Q_OBJECT
  public:
    explicit frmTextSet(DesignerHost& host, QWidget* parent = nullptr);

    // White and the window-background system colour leave the text without a background.
    static bool isTransparentBack(qint32 backColor);

    // Shows a data field in CmbDbField: an issue key as its list entry, anything else as it is.
    void setDataFieldText(const QString& field);

    void Font_Get();
    // Writes the dialog to the text; false when a value was refused (after its message).
    bool FieldName_Set();
    void Set_DBfield();

    QGroupBox* XGroupBox1 = nullptr;
    QLineEdit* TxtTxtFieldNm = nullptr;
    QComboBox* CmbDbField = nullptr;
    QComboBox* CmbFont = nullptr;
    QComboBox* cmbbold = nullptr;
    QComboBox* cmbsize = nullptr;
    QPushButton* SSComFcolor = nullptr;
    QLineEdit* TxtFcolor = nullptr;
    QPushButton* SSComBcolor = nullptr;
    QLineEdit* TxtBcolor = nullptr;
    QLineEdit* TxtTWidth = nullptr;
    QLineEdit* TxtTHeight = nullptr;
    QLineEdit* TxtTX = nullptr;
    QLineEdit* TxtTY = nullptr;
    QRadioButton* Opt1 = nullptr;
    QRadioButton* Opt2 = nullptr;
    QRadioButton* Opt3 = nullptr;
    QPushButton* SSComOk = nullptr;
    QPushButton* CmdClose = nullptr;
    QLabel* LblSelObj = nullptr;

  public slots:
    void CmbFont_Click();
    void cmbbold_Click();
    void cmbsize_Click();
    void SSComFcolor_Click();
    void SSComBcolor_Click();
    void Opt_Click(int alignment);
    void SSComOk_Click();
    void CmdClose_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The copy of the text's font and colours that every write takes them from.
    struct Working {
        bool bold = false;
        bool italic = false;
        QString fontName;
        QString sizeText;
        qint32 foreColor = 0;
        qint32 backColor = 0;
        qint16 alignment = 0;
        qint16 slot = 0;
    };

    void buildControls();
    void Form_Load();
    void Form_Activate();
    // The text's slot from the name in LblSelObj; -1 when it names no text.
    int slotOfName() const;
    // The size box into the text's font size and the working size; false when refused.
    bool takeSize();
    void chooseColour(qint32& colour, QLineEdit* swatch);
    void writeOnEnter(QLineEdit* box, QWidget* next);

    DesignerHost& host_;
    Working working_;
    bool dragging_ = false;
    QPoint dragStart_;
};

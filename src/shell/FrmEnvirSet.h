#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class DriveFolderList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

// The environment settings dialog "Quellmark 환경설정": keeps the settings in
// ISSUESETTING.cfg and carries the card printer's paper size probe.
class FrmEnvirSet : public QDialog {
    Q_OBJECT
  public:
    explicit FrmEnvirSet(QWidget* parent = nullptr);

    void VirSet_Get();
    // Writes the file from the controls and sets the shared copies; false (nothing
    // changed) when a value does not fit its field or the file cannot be written.
    bool VirSet_Put();

    // Every way of closing passes here: without settings stored it ends the program.
    void done(int result) override;

    enum class Stored { Missing, Empty, Present };
    static Stored settingsStored();

    QGroupBox* XGroupBox2;
    QLabel* Label12;
    QLineEdit* txtPrice;
    QLabel* Label11;
    QLabel* Label2;
    QComboBox* cmbOutputDevice;
    QLabel* Label7;
    QComboBox* cmbPrinterDevice;
    QLabel* Label3;
    QLineEdit* TxtIssueCnt;
    QCheckBox* chkPP;
    QCheckBox* checkPic;
    QCheckBox* chkCR;
    QLineEdit* txtAmt;
    QGroupBox* envpic;
    QLabel* Label13;
    QLineEdit* txtRate;
    QLabel* Label8;
    QComboBox* cmbInputDevice;
    QLabel* Label14;
    QComboBox* CmbPicnm;
    QLabel* Label1;
    QComboBox* Cmbpictype;
    QLabel* Label10;
    QLineEdit* txtImagePath;
    DriveFolderList* imageFolderLists;
    QComboBox* DrvImagePath;
    QTreeView* DirImagePath;
    QListWidget* FileImagePath;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

  private:
    void buildControls();
    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();
    void checkPic_Click();
    void chkCR_Click(bool checked);
    void runProbe();
    void DirImagePath_Change(const QString& folder);
    void setProbing(bool probing);
    void listPictureFiles(const QString& folder);

    bool probing_ = false;
};

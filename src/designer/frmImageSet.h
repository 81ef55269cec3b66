#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <optional>

class DesignerHost;
class QLineEdit;
class QPushButton;

// The picture property dialog ("이미지 필드") of the photo ("Photo"), a picture ("IMAGE" n)
// or the background ("BackGround"), named in TxtFieldNm. A chosen file, Enter in a box and
// "확  인" apply the boxes to the object at once; the close box applies nothing more.
class frmImageSet : public QDialog {
    Q_OBJECT
  public:
    explicit frmImageSet(DesignerHost& host, QWidget* parent = nullptr);

    // The chooser's file types; JPG is chosen first. Upper-case names match too.
    static QStringList fileFilters();

    // Applies the boxes to the named object; false when a value was refused (after its
    // message).
    bool CmToTwip();

    QLineEdit* TxtFieldNm = nullptr;
    QPushButton* SSComImgFile = nullptr;
    QLineEdit* TxtImgFile = nullptr;
    // Removes the background picture (the background dialog only).
    QPushButton* SSComImgClear = nullptr;
    QLineEdit* TxtWidth = nullptr;
    QLineEdit* TxtHeight = nullptr;
    QLineEdit* TxtX = nullptr;
    QLineEdit* TxtY = nullptr;
    QPushButton* SSComOk = nullptr;

  public slots:
    void SSComImgFile_Click();
    void SSComImgClear_Click();
    void SSComOk_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void applyOnEnter(QLineEdit* box, QWidget* next);
    // The picture for the file box's path: the one read when it was chosen, else read now.
    // Nothing, after a message, when the file holds no readable picture.
    std::optional<QImage> pictureFor(const QString& path);
    std::optional<QImage> readPicture(const QString& path);
    bool isBackground() const;

    DesignerHost& host_;
    QString lastFile_;  // the chooser starts on the file chosen last while the dialog is open
    QString chosenPath_;
    QImage chosenPicture_;
};

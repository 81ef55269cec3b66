#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

#include "photo/FramingModel.h"
#include "photo/PhotoTarget.h"

class PhotoDesk;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;

// The framing editor ("사진 자르기"): a camera or capture-device picture stretched over the
// view, and a red frame in the proportions of the desk's photo box that the operator moves,
// resizes by its corners or draws anew. Save takes the view's picture under the frame, shows
// it, asks, and writes it as the person's photo. A child window beside the desk; every way
// of closing it sets the desk back to maximised.
class frmEditphoto : public QWidget {
    Q_OBJECT
  public:
    // The one editor, opened on `picture` for the photo file at `target`. An editor already
    // open takes the new picture and target and starts afresh. `desk` must outlive it.
    static frmEditphoto* open(PhotoDesk& desk, const QImage& picture, const PhotoTarget& target);
    // The open editor, if any.
    static frmEditphoto* instance();

    const FramingModel& framing() const { return *framing_; }
    const PhotoTarget& target() const { return target_; }
    const QImage& picture() const { return picture_; }

    QWidget* Picture1 = nullptr;
    PictureBox* LEAD1 = nullptr;  // the view
    QWidget* L111 = nullptr;      // the frame
    QLabel* Lblshape = nullptr;   // covers the frame; dragging it moves the frame
    QLabel* Lblpoint = nullptr;   // the centre mark
    std::array<QWidget*, 4> X{};  // the corner handles X0 to X3
    QFrame* SSpPic = nullptr;
    PictureBox* Img = nullptr;  // the preview of the framed photo
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReCap = nullptr;
    QPushButton* Command2 = nullptr;

  public slots:
    void cmdSave_Click();
    void cmdReCap_Click();
    void Command2_Click();
    // The load procedure: the picture stretched over the view, which shows.
    void CmdLoad_Click();
    void ResetCropFrame();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit frmEditphoto(PhotoDesk& desk);
    void buildControls();
    void load(const QImage& picture, const PhotoTarget& target);
    void showFrame();
    void closeEditor();
    bool viewMouse(QEvent* event, const QPointF& twips);
    bool labelMouse(QEvent* event, const QPointF& twips);
    bool handleMouse(FramingModel::Handle handle, QEvent* event, const QPointF& twips);

    PhotoDesk& desk_;
    PhotoTarget target_;
    QImage picture_;
    std::unique_ptr<FramingModel> framing_;
    int draggedHandle_ = -1;

    static QPointer<frmEditphoto> instance_;
};

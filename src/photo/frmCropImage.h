#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <optional>

#include "photo/CropModel.h"
#include "photo/PhotoTarget.h"
#include "platform/AppError.h"

class PhotoDesk;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// The crop dialog (" 이미지 자르기"), modal: a picture file zoomed and scrolled in a viewport
// with a red crop box on it; Save writes the part under the box, at the shown scale, as the
// person's photo, a Windows bitmap whatever the name's extension. The wheel zooms over the
// viewport and does nothing elsewhere.
class frmCropImage : public QDialog {
    Q_OBJECT
  public:
    frmCropImage(PhotoDesk& desk, const QString& target, QWidget* parent = nullptr);

    // The dialog on `file` for the photo file at `target`, shown modal. When the file cannot
    // be read as a picture the dialog does not show and the error is returned.
    static std::optional<AppError> run(PhotoDesk& desk, const QString& file, const QString& target,
                                       bool recaptureShown = false);

    // Loads the picture, fits it into the viewport, places the crop box and sets the scroll
    // bars; the loader's error when the file holds no picture (nothing changes then).
    std::optional<AppError> LoadImage(const QString& file);
    void SetScrollBar();

    const CropModel& crop() const { return crop_; }
    const PhotoTarget& target() const { return target_; }
    // The re-capture button was pressed: the capture-device window follows the dialog.
    bool recaptureRequested() const { return recapture_; }

    QFrame* picWindow = nullptr;         // the viewport
    PictureBox* picOriginal = nullptr;   // the picture at its shown scale
    QWidget* shapeSquare = nullptr;      // the crop box
    std::array<QWidget*, 4> shapeDot{};  // its corner dots 1 to 4
    QScrollBar* scrHoriz = nullptr;
    QScrollBar* scrVert = nullptr;
    QToolButton* cmdZoomIn = nullptr;
    QToolButton* cmdZoomOut = nullptr;
    QLabel* Label1 = nullptr;
    PictureBox* Imgview = nullptr;  // the last crop
    QPushButton* cmdRecapture = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

  public slots:
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void cmdRecapture_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void filterWheels();
    bool pictureMouse(QEvent* event);
    void zoom(CropModel::Zoom mode);
    void showPicture();
    void showBox();
    QImage shownPicture() const;

    PhotoDesk& desk_;
    PhotoTarget target_;
    CropModel crop_;
    QImage loaded_;  // every zoom draws this afresh
    bool recapture_ = false;
};

#pragma once

#include <QObject>

#include "photo/PhotoDesk.h"

class FrmInput;

// The issue desk as the photo windows reach it: its photo box, the photo path of the person
// it shows, its window and the main window's area it lies in.
class DeskPhotoLink : public QObject, public PhotoDesk {
    Q_OBJECT
  public:
    // The link of `desk`: made once, gone with the desk.
    static PhotoDesk& of(FrmInput& desk);

    QRectF photoBox() const override;
    QImage photoPicture() const override;
    void setPhotoPicture(const QImage& picture) override;
    QString currentPhotoPath() const override;
    void maximise() override;
    QWidget* deskWindow() const override;
    QMdiArea* childArea() const override;

  private:
    explicit DeskPhotoLink(FrmInput& desk);
    FrmInput& desk_;
};

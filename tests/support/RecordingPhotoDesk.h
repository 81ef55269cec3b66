#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include "photo/PhotoDesk.h"

// An issue desk for the photo windows: a photo box of the designed size at the designed place
// (it can be set), the photo path of the shown person, and what the windows did to it.
class RecordingPhotoDesk : public PhotoDesk {
  public:
    QRectF photoBox() const override { return box; }
    QImage photoPicture() const override { return picture; }
    void setPhotoPicture(const QImage& value) override;
    QString currentPhotoPath() const override { return photoPath; }
    void maximise() override { ++maximised; }
    QMdiArea* childArea() const override { return area; }

    QRectF box{0, 0, 2655, 3285};
    QImage picture;
    QString photoPath;
    QList<QImage> picturesSet;  // every picture the windows put into the box
    int maximised = 0;
    QMdiArea* area = nullptr;
};

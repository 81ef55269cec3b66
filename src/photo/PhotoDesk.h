#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QMdiArea;
class QWidget;

// What the photo windows use of the issue desk, which they do not link: the wiring implements
// it over the desk window.
class PhotoDesk {
  public:
    virtual ~PhotoDesk() = default;

    // The photo box's left, top, width and height in twips, from the desk's photo area.
    virtual QRectF photoBox() const = 0;
    // The picture the photo box shows; null when it is empty.
    virtual QImage photoPicture() const = 0;
    virtual void setPhotoPicture(const QImage& picture) = 0;
    // The photo path of the record the desk shows now: the photo folder, "/" and the photo
    // file name; empty when the record has none.
    virtual QString currentPhotoPath() const = 0;
    // Sets the desk window maximised.
    virtual void maximise() = 0;
    // The desk window, over which the modal photo windows open; null: none.
    virtual QWidget* deskWindow() const { return nullptr; }
    // The main window's area of child windows, in which the framing editor opens beside the
    // desk; null: the editor opens as a window of its own.
    virtual QMdiArea* childArea() const { return nullptr; }

    // Shows a photo written to `target` only while the desk still shows the person it belongs
    // to; true when shown.
    bool showPhotoIfCurrent(const QString& target, const QImage& photo);
};

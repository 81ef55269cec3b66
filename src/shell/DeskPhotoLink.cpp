/*
 * Gives the photo windows access to the issue desk by passing the calls of the PhotoDesk interface
 * on to it.
 */
#include "shell/DeskPhotoLink.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "desk/FrmInput.h"
#include "desk/PhotoView.h"

DeskPhotoLink::DeskPhotoLink(FrmInput& desk) : QObject(&desk), desk_(desk) {}

PhotoDesk& DeskPhotoLink::of(FrmInput& desk) {
    // A link made earlier is found among the desk's direct children, so repeated calls return the
    // same one. The desk, as its parent, deletes it.
    if (auto* link = desk.findChild<DeskPhotoLink*>(QString(), Qt::FindDirectChildrenOnly))
        return *link;
    return *new DeskPhotoLink(desk);
}

QRectF DeskPhotoLink::photoBox() const {
    return desk_.photoArea().photo;
}

QImage DeskPhotoLink::photoPicture() const {
    return desk_.Imgview->picture();
}

void DeskPhotoLink::setPhotoPicture(const QImage& picture) {
    desk_.Imgview->setPicture(picture);
}

QString DeskPhotoLink::currentPhotoPath() const {
    return desk_.shownPhotoPath();
}

void DeskPhotoLink::maximise() {
    desk_.maximise();
}

QWidget* DeskPhotoLink::deskWindow() const {
    return &desk_;
}

QMdiArea* DeskPhotoLink::childArea() const {
    // A desk outside a sub-window has no area, and the result is null.
    auto* sub = qobject_cast<QMdiSubWindow*>(desk_.parentWidget());
    return sub ? sub->mdiArea() : nullptr;
}

/*
 * Couples a drive box to a folder tree. An operator's choice in either ends in folderClicked,
 * which moves the tree and then emits folderChosen; showFolder moves both lists without emitting.
 * drive_ holds the index of the last drive shown or successfully chosen, to return to when a new
 * choice cannot be read.
 */
#include "platform/DriveFolderList.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>

#include "platform/Dialogs.h"
#include "platform/TwipsForm.h"

static bool readable(const QString& root) {
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady() && QFileInfo(root).isReadable();
}

DriveFolderList::DriveFolderList(const TwipsForm& form, const TwipsRect& drivePlace,
                                 const TwipsRect& folderPlace)
    : QObject(form.parent()) {
    drives_ = form.add<QComboBox>(drivePlace);
    // Volumes are listed once, here; later ones enter through driveIndexOf.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (readable(volume.rootPath()))
            drives_->addItem(volume.rootPath(), volume.rootPath());
    }

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_ = form.add<QTreeView>(folderPlace);
    folders_->setModel(model_);
    folders_->setHeaderHidden(true);
    // Column 0 holds the name; the file model's other columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        folders_->hideColumn(column);

    // activated fires for the operator's choices and not for setCurrentIndex, so moving the box in
    // code does not come back to driveChosen.
    connect(drives_, &QComboBox::activated, this, &DriveFolderList::driveChosen);
    for (auto signal : {&QTreeView::clicked, &QTreeView::activated}) {
        connect(folders_, signal, this,
                [this](const QModelIndex& index) { folderClicked(model_->filePath(index)); });
    }
}

int DriveFolderList::driveIndexOf(const QString& root) {
    int index = drives_->findData(root);
    // A missing root is appended, so the result is a valid index: with three entries the new one
    // gets 2 + 1 = 3.
    if (index < 0) {
        drives_->addItem(root, root);
        index = drives_->count() - 1;
    }
    return index;
}

void DriveFolderList::showFolder(const QString& folder) {
    drive_ = driveIndexOf(QStorageInfo(folder).rootPath());
    // Keeps others connected to the box, which drives() hands out, from hearing this move.
    const QSignalBlocker block(drives_);
    drives_->setCurrentIndex(drive_);
    moveTo(folder);
}

// The tree stays rooted at the chosen drive, also for a folder on a volume mounted inside it.
void DriveFolderList::moveTo(const QString& folder) {
    // Reads the box's current entry, so the box must already show the right drive. An empty root
    // falls back to the folder itself.
    const QString root = drives_->currentData().toString();
    folders_->setRootIndex(model_->setRootPath(root.isEmpty() ? folder : root));
    const QModelIndex at = model_->index(folder);
    folders_->setCurrentIndex(at);
    folders_->expand(at);
}

void DriveFolderList::driveChosen(int index) {
    const QString root = drives_->itemData(index).toString();
    if (!readable(root)) {
        Dialogs::message(QStringLiteral("드라이브를 읽을 수 없습니다.\n") + root,
                         MsgIcon::Critical);
        // Puts the box back on the previous drive; the tree was never moved. While drive_ is still
        // -1 this leaves the box without a selection.
        const QSignalBlocker block(drives_);
        drives_->setCurrentIndex(drive_);
        return;
    }
    drive_ = index;
    // The box already shows the new drive when activated arrives, so moveTo roots the tree there.
    folderClicked(root);
}

void DriveFolderList::folderClicked(const QString& folder) {
    moveTo(folder);
    emit folderChosen(folder);
}

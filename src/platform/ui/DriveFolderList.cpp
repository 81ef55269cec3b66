/*
 * Fills a combo box with the home folder and the readable volumes, and roots a folder tree at the
 * chosen entry. The user's choices pass through driveChosen or folderClicked, which move the tree
 * and then emit folderChosen; showFolder makes the same move silently. drive_ remembers the last
 * accepted entry, so that a refused choice can be undone. The folders to hide are gathered once,
 * at construction, and applied as the model lists its rows.
 */
#include "platform/ui/DriveFolderList.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSet>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>

#include "platform/ui/Dialogs.h"
#include "platform/ui/TwipsForm.h"

namespace {

bool readable(const QString& root) {
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady() && QFileInfo(root).isReadable();
}

// The kernel's and the session's own file systems: nothing a user keeps photos or backups on.
bool isSystemVolume(const QStorageInfo& volume) {
    static const QSet<QByteArray> kinds = {
        "proc",        "sysfs",    "devtmpfs",   "devpts",  "tmpfs",     "ramfs",
        "cgroup",      "cgroup2",  "securityfs", "debugfs", "tracefs",   "configfs",
        "fusectl",     "mqueue",   "hugetlbfs",  "pstore",  "bpf",       "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",    "selinuxfs", "squashfs"};
    const QString root = volume.rootPath();
    for (const char* tree : {"/proc", "/sys", "/dev"}) {
        const QString prefix = QLatin1String(tree);
        // The added slash keeps the match to whole names: "/dev" covers "/dev/shm" but not
        // "/device".
        if (root == prefix || root.startsWith(prefix + u'/'))
            return true;
    }
    return kinds.contains(volume.fileSystemType());
}

// Qt's list of volumes leaves out the kernel's own trees; they are hidden all the same.
QStringList systemMountPoints() {
    QStringList points{QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                       QStringLiteral("/run")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The root stays out even if its file system is of a listed kind, since every other folder
        // lies below it.
        if (isSystemVolume(volume) && volume.rootPath() != u"/" &&
            !points.contains(volume.rootPath()))
            points << volume.rootPath();
    }
    return points;
}

}  // namespace

DriveFolderList::DriveFolderList(const TwipsForm& form, const TwipsRect& drivePlace,
                                 const TwipsRect& folderPlace)
    : QObject(form.parent()) {
    drives_ = form.add<QComboBox>(drivePlace);
    const QString home = QDir::homePath();
    if (readable(home))
        drives_->addItem(home, home);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // findData skips a root that is already listed, for instance when the home folder is
        // itself a mount point.
        if (!isSystemVolume(volume) && readable(volume.rootPath()) &&
            drives_->findData(volume.rootPath()) < 0)
            drives_->addItem(volume.rootPath(), volume.rootPath());
    }

    systemFolders_ = systemMountPoints();
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_ = form.add<QTreeView>(folderPlace);
    folders_->setModel(model_);
    folders_->setHeaderHidden(true);
    // Column 0 is the folder's name; size, type and date are not shown.
    for (int column = 1; column < model_->columnCount(); ++column)
        folders_->hideColumn(column);
    // The model reads folders in the background and adds rows as they are found, so hiding has to
    // follow each insertion and cannot be done once here.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DriveFolderList::hideSystemFolders);

    // activated comes only from the user's own choice, so the setCurrentIndex calls in this class
    // do not lead back into driveChosen.
    connect(drives_, &QComboBox::activated, this, &DriveFolderList::driveChosen);
    for (auto signal : {&QTreeView::clicked, &QTreeView::activated}) {
        connect(folders_, signal, this,
                [this](const QModelIndex& index) { folderClicked(model_->filePath(index)); });
    }
}

// Folders where the kernel's file systems are mounted stay out of sight as they are listed.
void DriveFolderList::hideSystemFolders(const QModelIndex& parent, int first, int last) {
    for (int row = first; row <= last; ++row) {
        if (systemFolders_.contains(model_->filePath(model_->index(row, 0, parent))))
            folders_->setRowHidden(row, parent, true);
    }
}

// Adds a missing root as a new last entry, so showFolder can also reach a volume that was not
// listed at construction.
int DriveFolderList::driveIndexOf(const QString& root) {
    int index = drives_->findData(root);
    if (index < 0) {
        drives_->addItem(root, root);
        index = drives_->count() - 1;
    }
    return index;
}

void DriveFolderList::showFolder(const QString& folder) {
    // The entry that holds the folder most closely: the home folder before its volume.
    QString root = QStorageInfo(folder).rootPath();
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The longest entry containing the folder wins. For /home/user/photos on the volume "/", the
    // entry /home/user (10 characters) beats "/" (1). The slash appended for the comparison keeps
    // /home/user2 out of /home/user; an entry already ending in one, such as "/", gets no second.
    for (int i = 0; i < drives_->count(); ++i) {
        const QString entry = drives_->itemData(i).toString();
        const bool holds =
            path == entry || path.startsWith(entry.endsWith(u'/') ? entry : entry + u'/');
        if (holds && entry.size() > root.size())
            root = entry;
    }
    drive_ = driveIndexOf(root);
    const QSignalBlocker block(drives_);
    // Must come before moveTo, which takes the tree's root from the current entry. The blocker
    // keeps listeners of the combo box from taking this for a choice.
    drives_->setCurrentIndex(drive_);
    moveTo(folder);
}

// The tree stays rooted at the chosen drive, also for a folder on a volume mounted inside it.
void DriveFolderList::moveTo(const QString& folder) {
    const QString root = drives_->currentData().toString();
    // With no current entry the root is empty, and the folder itself becomes the top of the tree.
    folders_->setRootIndex(model_->setRootPath(root.isEmpty() ? folder : root));
    const QModelIndex at = model_->index(folder);
    folders_->setCurrentIndex(at);
    folders_->expand(at);
}

void DriveFolderList::driveChosen(int index) {
    const QString root = drives_->itemData(index).toString();
    // Tested again because a volume may have gone since the list was filled. The combo box already
    // shows the new entry by now, so it is set back to drive_; the tree has not moved and no
    // choice is reported.
    if (!readable(root)) {
        Dialogs::message(QStringLiteral("드라이브를 읽을 수 없습니다.\n") + root,
                         MsgIcon::Critical);
        const QSignalBlocker block(drives_);
        drives_->setCurrentIndex(drive_);
        return;
    }
    drive_ = index;
    folderClicked(root);
}

void DriveFolderList::folderClicked(const QString& folder) {
    moveTo(folder);
    emit folderChosen(folder);
}

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QModelIndex;
class QFileSystemModel;
class QTreeView;
class TwipsForm;
struct TwipsRect;

// A window's drive list and folder list: the user's home folder and the mounted volumes that
// can be read (not the kernel's pseudo file systems), and the folder tree of the chosen one,
// which hides those pseudo file systems where they are mounted inside it. Choosing a drive
// moves the folder list to its root; a drive that cannot be read is reported and the list
// keeps its folder.
class DriveFolderList : public QObject {
    Q_OBJECT
  public:
    DriveFolderList(const TwipsForm& form, const TwipsRect& drivePlace,
                    const TwipsRect& folderPlace);

    QComboBox* drives() const { return drives_; }
    QTreeView* folders() const { return folders_; }

    // Moves both lists to `folder` (the home folder or the volume holding it chosen in the
    // drive list) without reporting a choice.
    void showFolder(const QString& folder);

  signals:
    // The operator chose a folder: clicked in the folder list, or the root of a chosen drive.
    void folderChosen(const QString& folder);

  private:
    void driveChosen(int index);
    void folderClicked(const QString& folder);
    void moveTo(const QString& folder);
    int driveIndexOf(const QString& root);
    void hideSystemFolders(const QModelIndex& parent, int first, int last);

    QComboBox* drives_ = nullptr;
    QTreeView* folders_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    QStringList systemFolders_;
    int drive_ = -1;
};

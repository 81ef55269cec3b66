#pragma once

#include <QString>

// Where the program keeps its files. Drive C: of the Windows paths is one folder, the drive root;
// its program folder C:\Vq lies below it.
class Paths {
  public:
    static QString driveRoot();
    static QString programFolder();
    // A fixed Windows path ("C:\Vq\image.jpg") mapped below the drive root.
    static QString mapWindowsPath(const QString& windowsPath);
    // A name relative to the program folder ("UnivDB\USER.mdb"), with "\" turned into "/".
    static QString inProgramFolder(const QString& relative);

    // Creates the folder and any missing parents, owner-only.
    static bool ensureFolder(const QString& path);
    // Creates one folder whose parent must already exist, owner-only.
    static bool createFolderOneLevel(const QString& path, QString* error = nullptr);
    // Sets a file owner-only (read and write for the owner).
    static void makeOwnerOnly(const QString& filePath);

    // Finds `name` among the entries of `folder` ignoring letter case and returns the entry's
    // real name, or the empty text. An exact match wins over a case variant. Presence and
    // reading of the program's files both go through this one look-up.
    static QString findInFolder(const QString& folder, const QString& name);
    // The full path of the entry `findInFolder` finds, or the empty text.
    static QString findPath(const QString& folder, const QString& name);
    // The file that `name` of `folder` stands for: the entry `findInFolder` finds, else the
    // path under `name` itself. A writer replaces that one file and touches no other: two
    // names that differ in letter case are two files here.
    static QString lookUp(const QString& folder, const QString& name);
};

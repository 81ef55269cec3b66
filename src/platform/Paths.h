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
    // real name, or the empty text. An exact match wins over a case variant.
    static QString findInFolder(const QString& folder, const QString& name);
    // The full path of the entry `findInFolder` finds, or the empty text.
    static QString findPath(const QString& folder, const QString& name);
    // Removes entries of `folder` that differ from `name` in letter case only.
    static void removeCaseVariants(const QString& folder, const QString& name);
    // Whether `findInFolder` returns exactly `name`.
    static bool existsExactly(const QString& folder, const QString& name);
};

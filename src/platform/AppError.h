#pragma once

#include <QString>

// An error as the error boxes show it: a number and a description. The numbers follow the
// run-time error numbers that the program's messages and branches have always used.
struct AppError {
    int number = 0;
    QString description;

    // Common numbers.
    static constexpr int InvalidCall = 5;
    static constexpr int Overflow = 6;
    static constexpr int TypeMismatch = 13;
    static constexpr int BadFileName = 52;
    static constexpr int FileNotFound = 53;
    static constexpr int DeviceIo = 57;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathFileAccess = 75;
    static constexpr int PathNotFound = 76;
    static constexpr int InvalidPropertyValue = 380;
    static constexpr int DuplicateKey = 3022;
    static constexpr int NoCurrentRecord = 3021;
    static constexpr int UpdateWithoutEdit = 3020;
    static constexpr int QueryRejected = 40002;
    static constexpr int NoCurrentRow = 40009;
    static constexpr int ColumnNotFound = 40041;
    static constexpr int ConnectFailed = 40059;
    static constexpr int ReadOnlyObject = 3027;
    static constexpr int ItemNotFound = 3265;
    static constexpr int ObjectInvalid = 3420;

    static AppError fileNotFound(const QString& path);
    static AppError pathNotFound(const QString& path);
    static AppError fileAccess(const QString& path, const QString& reason);
    static AppError writeFailed(const QString& path, const QString& reason);
};

// "number", six blanks, "description": the error box of most procedures.
QString errorBoxText(const AppError& error);
// "number", `blanks` blanks, "description": the error boxes that differ only in the gap.
QString numberedText(const AppError& error, int blanks);
// "number description (step)": the start-up sequence's error box.
QString stepErrorText(const AppError& error, const QString& stepName);

#pragma once

#include <QString>

// An error as the error boxes show it: a number and a description. The numbers follow the
// run-time error numbers that the program's messages and branches have always used.
struct AppError {
    int number = 0;
    QString description;

    // The run-time error numbers, in one table: every failure names its number here.
    static constexpr int InvalidCall = 5;
    static constexpr int Overflow = 6;
    static constexpr int SubscriptOutOfRange = 9;  // a slot or field index outside its range
    static constexpr int TypeMismatch = 13;        // a text that is not the number it must be
    static constexpr int BadFileName = 52;
    static constexpr int FileNotFound = 53;
    static constexpr int DeviceIo = 57;
    static constexpr int PastEndOfFile = 62;  // a read after a file's last line
    static constexpr int PermissionDenied = 70;
    static constexpr int PathFileAccess = 75;
    static constexpr int PathNotFound = 76;
    static constexpr int InvalidUseOfNull = 94;    // a null where a value is needed
    static constexpr int InvalidFileFormat = 321;  // a file whose content is not what it must be
    static constexpr int InvalidPropertyValue = 380;
    static constexpr int InvalidPicture = 481;  // a picture file this program cannot read
    static constexpr int PrinterError = 482;    // a print job refused or never started
    static constexpr int UpdateWithoutEdit = 3020;
    static constexpr int NoCurrentRecord = 3021;
    static constexpr int DuplicateKey = 3022;
    static constexpr int ReadOnlyObject = 3027;
    static constexpr int InvalidName = 3125;       // a field or table name the database refuses
    static constexpr int InvalidFieldSize = 3259;  // a text field's length out of range
    static constexpr int ItemNotFound = 3265;
    static constexpr int ObjectInvalid = 3420;
    static constexpr int PictureNotFound = 20010;  // a layout's picture file is missing
    static constexpr int DeviceNotReady = 20090;   // a scanner missing, busy or cancelled
    static constexpr int QueryRejected = 40002;
    static constexpr int NoCurrentRow = 40009;
    static constexpr int ColumnNotFound = 40041;
    static constexpr int ConnectFailed = 40059;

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

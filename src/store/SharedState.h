#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <memory>

class DbConnection;

// The layout header variables: the head line of the layout last read (or of the one being
// started), its barcode's data values, and the head line as a print job took it. Every layout
// reader writes them; the new-layout and barcode dialogs set them for the designer, and the
// writer and card composition read them.
struct LayoutHeader {
    QString CardHeadLine;
    QString CardSides;
    QString CardDirection;
    QString MsEncode;
    QString MsField;
    QString BarField;
    QString BarFormula;
    QString BarString;
};

// The current-object variables: the fields of the object line a layout reader read last. A
// field that a line does not reach keeps what an earlier line, or an earlier file, left.
struct CurrentObject {
    QString ObjKind;
    QString ObjName;
    float ObjLeft = 0;
    float ObjTop = 0;
    float ObjWidth = 0;
    float ObjHeight = 0;
    QString ObjField;
    QString ObjAlign;
    QString ObjFontName;
    float ObjFontSize = 0;
    short ObjFontStyle = 0;
    QString ObjForeColor;
    QString ObjBackColor;
};

// The program-wide shared variables. Windows do not pass settings, the data design, the
// connections or hand-over values to each other: they read and write these. All start
// empty, 0, false or without a connection.
struct SharedState {
    // Settings copies.
    QString UnivName;
    QString OutputDevice;
    QString IssueKind;  // "PP" or "P"
    QString IssueCnt;
    QString InputDevice;
    QString ImagePath;
    QString CRPaper;
    QString PicRate;

    // Data design copies; slots 1 to 10 of DataName and DataLen are used.
    QString DataKey;  // "Y" or "N"
    std::array<QString, 11> DataName;
    std::array<QString, 11> DataLen;
    QString DesignMode;  // "3": the design dialog shows its defaults

    // Connection state.
    QString DBUserID;
    QString DBPassword;
    std::shared_ptr<DbConnection> UserConn;
    std::shared_ptr<DbConnection> IssueConn;
    bool OdbcRegister = false;

    // Designer state.
    QString CardFileName;
    QString DesignFilePath;
    QString BackDirection;  // chosen for a new two-sided layout; the designer does not use it

    LayoutHeader layout;
    CurrentObject object;

    // Hand-over values between the issue desk, card printing, the photo windows and reports.
    QString PhotoPath;
    QString CardFormPath;
    bool PrinterCheckOff = false;
    QString PickQuery;
    QString IssueQuery;
    QVariantList IssueQueryValues;  // bound to IssueQuery's "?" markers, set and emptied with it
    QString ReportColumns;
    QString OpenFileName;
};

// The one instance every window sees.
SharedState& shared();
// Tests: back to the starting values.
void resetSharedState();

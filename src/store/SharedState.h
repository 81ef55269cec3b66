#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <memory>

class DbConnection;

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
    std::array<float, 31> LabelFontSize{};
    QString CardFileName;
    QString DesignFilePath;

    // Layout header variables.
    QString CardHeadLine;
    QString CardSides;
    QString CardDirection;
    QString BackDirection;  // chosen for a new two-sided layout; the designer does not use it
    QString MsEncode;
    QString MsField;
    QString BarField;
    QString BarFormula;
    QString BarString;

    // Current-object variables of the layout readers.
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

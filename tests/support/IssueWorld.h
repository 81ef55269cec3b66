#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "support/DeskWorld.h"

class FrmInput;

// The issue desk over a DeskWorld whose card printer is a queue of CardQueues (started by the
// test program), on a fixed day, with the shared connections open and the layouts card.cdf
// and its back card뒤.cdf in the folder Cards. 학과 holds 40 characters.
struct IssueWorld {
    static constexpr const char* Today = "20240506";

    explicit IssueWorld(const QString& keyFlag = QStringLiteral("Y"));
    // The shared state such a world's desk issues under, for a desk of another process on
    // the same world.
    static void useIssueState(const QString& keyFlag);
    ~IssueWorld();

    // Writes the settings (change `world.settings` first) and opens the desk on card.cdf.
    FrmInput* open();
    // Shows the person whose data field 1 is `fieldOne` (by Auto_ID when `autoId` is given).
    void show(const QString& fieldOne, int autoId = 0);

    // ISSUE_TBL and USER_TBL as stored, each row's columns by name, in the order made (or by
    // `orderBy`, a server table having no rowid).
    QList<QVariantMap> issueRows(const QString& orderBy = QStringLiteral("rowid"));
    QList<QVariantMap> personRows(const QString& orderBy = QStringLiteral("rowid"));

    DeskWorld world;
    FrmInput* desk = nullptr;
};

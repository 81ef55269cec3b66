#pragma once

#include <QString>

#include "platform/AppError.h"

// The refusals a database gives the issue and the save when other desks work on the same
// person, told in plain words; the error number stays.
class ServerRefusal {
  public:
    // How long an issue waits for another desk's issue of the same person to end (tests
    // shorten it).
    static int& lockWaitSeconds();

    // A duplicate key or a lock wait that ran out, told plainly; any other error as it is.
    static AppError plain(const AppError& error);
    // Whether the database gave up waiting for a lock another connection holds.
    static bool isLockWaitOver(const AppError& error);

    // Another desk issued for the person since the desk showed it.
    static QString issuedElsewhereText(const QString& storedCount);
    // Another desk deleted the person since the desk showed it.
    static const QString& personGoneText();
    static const QString& duplicateKeyText();
    static const QString& lockWaitText();
    // Whether the error's text is one of the plain ones above: shown with its number.
    static bool isPlain(const AppError& error);
};

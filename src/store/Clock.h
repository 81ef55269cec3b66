#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The local date and time the program stamps its rows and cards with, from the system clock
// unless a test set another. The desk's dates and a card's issue-date texts read the same one.
class Clock {
  public:
    // The local date and time now.
    static QDateTime now();
    // Today's date as eight digits, "YYYYMMDD".
    static QString Today_Get();

    // The clock now() and Today_Get read; an empty clock is the system clock.
    static void set(std::function<QDateTime()> clock);
};

#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The local date the program stamps its rows with, from the system clock unless a test set
// another.
class Clock {
  public:
    // Today's date as eight digits, "YYYYMMDD".
    static QString Today_Get();

    // The clock Today_Get reads; an empty clock is the system clock.
    static void set(std::function<QDate()> clock);
};

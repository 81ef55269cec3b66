#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Utility {
  public:
    // Today's date as eight digits, "YYYYMMDD".
    static QString Today_Get();

    // The clock Today_Get reads; tests set a fixed day. An empty clock is the system clock.
    static void setClock(std::function<QDate()> clock);
};

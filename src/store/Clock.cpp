#include "store/Clock.h"

namespace {
std::function<QDate()>& todayClock() {
    static std::function<QDate()> instance;
    return instance;
}
}  // namespace

QString Clock::Today_Get() {
    const QDate today = todayClock() ? todayClock()() : QDate::currentDate();
    return today.toString(QStringLiteral("yyyyMMdd"));
}

void Clock::set(std::function<QDate()> clock) {
    todayClock() = std::move(clock);
}

/*
 * Gives the local date and time through one replaceable function held in a function-local static;
 * while that function is empty, the system clock answers.
 */
#include "store/Clock.h"

namespace {
std::function<QDateTime()>& settableClock() {
    static std::function<QDateTime()> instance;
    return instance;
}
}  // namespace

QDateTime Clock::now() {
    return settableClock() ? settableClock()() : QDateTime::currentDateTime();
}

QString Clock::Today_Get() {
    return now().date().toString(QStringLiteral("yyyyMMdd"));
}

void Clock::set(std::function<QDateTime()> clock) {
    settableClock() = std::move(clock);
}

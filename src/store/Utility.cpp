/*
 * Gives the day as text from a replaceable, process-wide clock; a clock once set stays until
 * setClock is called again.
 */
#include "store/Utility.h"

namespace {
std::function<QDate()>& todayClock() {
    static std::function<QDate()> instance;
    return instance;
}
}  // namespace

QString Utility::Today_Get() {
    const QDate today = todayClock() ? todayClock()() : QDate::currentDate();
    return today.toString(QStringLiteral("yyyyMMdd"));
}

void Utility::setClock(std::function<QDate()> c) {
    todayClock() = std::move(c);
}

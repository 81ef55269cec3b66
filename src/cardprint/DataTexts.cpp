/*
 * Turns a card text's field name into the string to print, from the person's record, the
 * configured data names and one clock value. The lookup runs in a fixed order and the first match
 * ends it, so a data name spelt like a keyword hides that keyword. The date keywords share the
 * single `now` passed in, so texts composed with the same value agree even around midnight.
 */
#include "cardprint/DataTexts.h"

#include "platform/Codepage.h"
#include "store/PersonRecord.h"

namespace DataTexts {

namespace {

QString longDate(const QDate& date, const QString& end) {
    return date.toString(QStringLiteral("yyyy")) + QStringLiteral("년 ") +
           date.toString(QStringLiteral("MM")) + QStringLiteral("월 ") +
           date.toString(QStringLiteral("dd")) + end;
}

}  // namespace

// Counts from the first of the month so that short months need no special case: 2024-03-15 gives
// 2025-03-01 plus 13 days, 2025-03-14; 2024-03-01 gives plus -1 day, 2025-02-28.
QDate validUntil(const QDate& today) {
    // Day 0 of a month is the last day of the month before.
    return QDate(today.year() + 1, today.month(), 1).addDays(today.day() - 2);
}

QString value(const QString& field, const PersonRecord& person,
              const std::array<QString, 11>& dataNames, const QDateTime& now) {
    const QString name = trimBlanks(field);
    if (name.isEmpty())
        return {};
    // Slot 0 of `dataNames` is not consulted. An unnamed slot cannot match, because an empty
    // `name` has already returned.
    for (int slot = 1; slot <= PersonRecord::DataFields; ++slot) {
        if (name == trimBlanks(dataNames[slot]))
            return trimBlanks(person.dataText(slot));
    }
    if (name == u"차수")
        return trimBlanks(person.countText());
    const QDate today = now.date();
    if (name == u"발급일자1")
        return today.toString(QStringLiteral("yyyy/MM/dd"));
    if (name == u"발급일자2")
        return today.toString(QStringLiteral("yyyy.MM.dd"));
    if (name == u"발급일자3")
        return today.toString(QStringLiteral("yyyy-MM-dd"));
    if (name == u"발급일자4")
        return longDate(today, QStringLiteral("일 "));
    if (name == u"발급년도1")
        return today.toString(QStringLiteral("yyyy"));
    if (name == u"발급년도2")
        return today.toString(QStringLiteral("yyyy")).right(2);
    if (name == u"발급월")
        return today.toString(QStringLiteral("MM"));
    if (name == u"발급일")
        return today.toString(QStringLiteral("dd"));
    if (name == u"발급시간")
        return now.time().toString(QStringLiteral("HH:mm:ss"));
    if (name == u"유효기간")
        return longDate(validUntil(today), QStringLiteral("일까지 "));
    return {};
}

}  // namespace DataTexts

#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>

class PersonRecord;

// The text a data-bound card text shows for its field name. Data field names come first (slots
// 1 to 10: the person's data box), then the issue count "차수" (the count box), then the
// issue-date keywords from the clock's date and time; any other name gives the empty text. Names
// compare trimmed on both sides, letter case included; the person's values are trimmed.
namespace DataTexts {
QString value(const QString& field, const PersonRecord& person,
              const std::array<QString, 11>& dataNames, const QDateTime& now);

// The validity date of a card issued on `today`: one year on, less one day.
QDate validUntil(const QDate& today);
}  // namespace DataTexts

/*
 * Turns raw worksheet values into cells with a kind and a text, and works out how numbers and
 * dates are worded. A numeric cell gets its text from CellText::number, while a date cell takes
 * text that is already made. formatDateParts and builtInDateParts tell which date parts a number
 * format shows, and serialDate needs such an answer to word a serial number. Nothing here keeps
 * state between calls.
 */
#include "platform/workbook/WorkbookCell.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>

WorkbookCell WorkbookCell::fromText(const QString& text) {
    return {Kind::Text, text, 0};
}

// The number keeps its full precision; only the text is rounded.
WorkbookCell WorkbookCell::fromNumber(double value) {
    return {Kind::Number, CellText::number(value), value};
}

WorkbookCell WorkbookCell::fromBool(bool value) {
    return {Kind::Bool, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
            value ? 1.0 : 0.0};
}

WorkbookCell WorkbookCell::fromDate(const QString& text) {
    return {Kind::Date, text, 0};
}

WorkbookCell WorkbookCell::fromError(const QString& code) {
    return {Kind::Error, code, 0};
}

// The kind is looked at before the number: FALSE cells and dates also hold 0 in `number`, yet they
// do not end a list.
bool WorkbookCell::endsList() const {
    switch (kind) {
        case Kind::Empty:
            return true;
        case Kind::Text:
            return text.isEmpty();
        case Kind::Number:
            return number == 0;
        default:
            return false;
    }
}

namespace CellText {

QString number(double value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // "-d.dddddddddddddde±XX": fifteen significant digits and the decimal exponent.
    char buffer[40];
    // The sign is left out here and put back at the end, so the digits can be handled alone.
    // 123.45 gives "1.23450000000000e+02": digits 123450000000000, exponent 2.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    QString digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            digits += QLatin1Char(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // Trailing zeros are only padding from the fixed width; at least one digit stays.
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    if (exponent >= 0) {
        const int integerDigits = exponent + 1;
        if (digits.size() <= integerDigits) {
            // The point lies at or after the last digit, so zeros fill the gap: 1500 has digits
            // "15" and exponent 3, which makes four integer digits and two added zeros.
            text = digits + QString(integerDigits - digits.size(), u'0');
        } else {
            text = digits.left(integerDigits) + u'.' + digits.mid(integerDigits);
        }
    } else {
        // 0.0015 has exponent -3, so two zeros stand between the point and "15".
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    }
    return value < 0 ? u'-' + text : text;
}

QString serialDate(double serial, bool date1904, DateParts parts) {
    constexpr double lastSerial = 2958465;  // 9999-12-31
    // The limit is the day after the last one, exclusive, so that times during the last day still
    // pass.
    if (!std::isfinite(serial) || serial < 0 || serial >= lastSerial + 1)
        return {};
    qint64 day = static_cast<qint64>(std::floor(serial));
    qint64 seconds = std::llround((serial - static_cast<double>(day)) * 86400.0);
    // Rounding to whole seconds can fill up the day: 1.999999 gives 86400 seconds, which becomes
    // day 2 at 00:00:00. Without the carry the time would wrap to midnight while the date stayed a
    // day behind.
    if (seconds >= 86400) {
        ++day;
        seconds -= 86400;
    }
    QString dateText;
    if (date1904) {
        dateText = QDate(1904, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    } else if (day == 60) {
        dateText = QStringLiteral("1900-02-29");  // the day the 1900 system counts but never was
    } else {
        // Day 60 takes a number without being a real date, so the base moves back by one after it:
        // 59 is 1900-02-28 and 61 is 1900-03-01.
        const QDate base = day < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
        dateText = base.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString timeText =
        QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("HH:mm:ss"));
    switch (parts) {
        case DateParts::Date:
            return dateText;
        case DateParts::Time:
            return timeText;
        case DateParts::DateTime:
            return dateText + u' ' + timeText;
    }
    return dateText;
}

std::optional<DateParts> formatDateParts(const QString& formatCode) {
    // Only the first section counts (positive numbers); literal text, escapes, fill and
    // padding characters and bracketed colours or locales show no date part.
    bool date = false;
    bool time = false;
    // An "m" is only noted during the scan, because hours or seconds may still follow: "mm:ss" is
    // a time, "mm-yy" a date.
    bool month = false;
    bool inQuote = false;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode.at(i);
        if (inQuote) {
            if (c == u'"')
                inQuote = false;
            continue;
        }
        if (c == u'"') {
            inQuote = true;
        } else if (c == u';') {
            break;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // Steps over the character that belongs to this mark, so the d in "\d" does not count
            // as a day.
            ++i;
        } else if (c == u'[') {
            const qsizetype end = formatCode.indexOf(u']', i);
            if (end < 0)
                break;
            const QString inside = formatCode.mid(i + 1, end - i - 1).toLower();
            // Elapsed time: [h], [mm], [ss].
            if (!inside.isEmpty() && (inside.count(inside.at(0)) == inside.size()) &&
                QStringLiteral("hms").contains(inside.at(0)))
                time = true;
            // The loop's own step then moves past the closing bracket.
            i = end;
        } else if (formatCode.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            // Tested before the single letters, or the M would be noted as a month. Four more
            // characters are skipped here and the fifth by the loop.
            time = true;
            i += 4;
        } else if (formatCode.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 2;
        } else {
            const QChar lower = c.toLower();
            if (lower == u'y' || lower == u'd')
                date = true;
            else if (lower == u'h' || lower == u's')
                time = true;
            else if (lower == u'm')
                month = true;
        }
    }
    // "m" is minutes next to hours or seconds, else the month.
    if (month && !time)
        date = true;
    if (date && time)
        return DateParts::DateTime;
    if (date)
        return DateParts::Date;
    if (time)
        return DateParts::Time;
    return std::nullopt;
}

// Decides by the id alone, without a format code; an id that is not listed gives nullopt.
std::optional<DateParts> builtInDateParts(int formatId) {
    // The built-in date and time formats, with the East Asian ones (27 to 36, 50 to 58).
    switch (formatId) {
        case 14:
        case 15:
        case 16:
        case 17:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 34:
        case 35:
        case 36:
        case 50:
        case 51:
        case 52:
        case 53:
        case 54:
        case 57:
        case 58:
            return DateParts::Date;
        case 18:
        case 19:
        case 20:
        case 21:
        case 32:
        case 33:
        case 45:
        case 46:
        case 47:
        case 55:
        case 56:
            return DateParts::Time;
        case 22:
            return DateParts::DateTime;
        default:
            return std::nullopt;
    }
}

}  // namespace CellText

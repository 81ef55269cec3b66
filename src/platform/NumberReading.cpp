/*
 * Turns text into numbers, and doubles into whole or single-precision numbers. The strict reading
 * only checks the text's shape and leaves the conversion to the lenient one. The whole-number
 * functions share one rounding and range test, and the saturating ones clamp what that test
 * refuses.
 */
#include "platform/NumberReading.h"

#include <QRegularExpression>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Codepage.h"

namespace NumberReading {

namespace {

template <typename Int>
std::optional<Int> wholeIn(double value) {
    // NaN would slip through the range test below, since comparisons with it are false, and the
    // cast would then be undefined.
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    // Tested after rounding: for 16 bits 32767.4 fits, while 32767.5 rounds to 32768 and is
    // refused.
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(rounded);
}

template <typename Int>
Int wholeSaturated(double value) {
    if (std::isnan(value))
        return 0;
    if (const auto whole = wholeIn<Int>(value))
        return *whole;
    // Only infinities and values out of range get here, so the sign alone picks the end.
    return value < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

}  // namespace

double leadingNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    std::string number;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        // A plus sign is skipped but not copied, because std::from_chars accepts only a minus.
        if (text.at(i) == u'-')
            number.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            number.push_back(static_cast<char>(c.unicode()));
            anyDigit = true;
        } else if (c == u'.' && !point) {
            number.push_back('.');
            point = true;
        } else {
            // A second point ends the number too: "1.2.3" reads as 1.2.
            break;
        }
    }
    if (!anyDigit)
        return 0;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    if (result.ec != std::errc())
        return 0;
    return value;
}

std::optional<double> exactNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    const QString trimmed = trimBlanks(text);
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    return leadingNumber(trimmed);
}

int leadingDigits(const QString& text) {
    const QString trimmed = trimBlanks(text);
    qint64 number = 0;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            break;
        // Clamping at each digit keeps the product far inside 64 bits, however long the text is.
        number = std::min<qint64>(number * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return static_cast<int>(number);
}

double roundHalfEven(double value) {
    const double floor = std::floor(value);
    // Lies from 0 up to 1 for negative values as well: -2.5 has floor -3 and fraction 0.5, and as
    // -3 is odd the result is -2.
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1;
    if (fraction < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::optional<qint16> whole16(double value) {
    return wholeIn<qint16>(value);
}

std::optional<qint32> whole32(double value) {
    return wholeIn<qint32>(value);
}

qint16 whole16Saturated(double value) {
    return wholeSaturated<qint16>(value);
}

qint32 whole32Saturated(double value) {
    return wholeSaturated<qint32>(value);
}

float toSingle(double value) {
    constexpr double most = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return 0;
    // Infinities are caught here and below, and become the largest finite value of their sign.
    if (value > most)
        return std::numeric_limits<float>::max();
    if (value < -most)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

}  // namespace NumberReading

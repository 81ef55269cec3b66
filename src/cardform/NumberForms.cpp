/*
 * Writes numbers as text and reads them back without regard to the locale. The text functions all
 * go through formatDecimal and differ in their digit count and in the zero before the point.
 * Reading rests on leadingNumber, which exactNumber and the centimetre functions call after
 * trimming. wholeIn rounds and checks the range, and wholeSaturated clamps what wholeIn refuses.
 */
#include "cardform/NumberForms.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/Codepage.h"
#include "platform/Twips.h"

namespace NumberForms {

namespace {

// `digits` significant digits, trailing zeros dropped, plain decimal notation.
QString formatDecimal(double value, int digits, bool zeroBeforePoint) {
    // Zero gives "0" even in the forms without a zero before the point. Infinities and NaN end
    // here too, since the steps below need digits and an exponent.
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // The precision counts digits after the point, hence digits - 1. Rounding happens here, so the
    // exponent read below already belongs to the rounded value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, digits - 1);
    const std::string scientific(buffer, result.ptr);  // "-d.ddddde+XX"
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const bool negative = scientific.front() == '-';
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.')
            mantissa.push_back(scientific[i]);
    }
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    std::string text;
    if (negative)
        text.push_back('-');
    if (exponent >= 0) {
        // Digits before the point. 1200 has exponent 3 and mantissa "12", so two zeros follow;
        // 850.5 has exponent 2 and mantissa "8505", split after three digits.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole) {
            text += mantissa;
            text.append(whole - mantissa.size(), '0');
        } else {
            text += mantissa.substr(0, whole);
            text.push_back('.');
            text += mantissa.substr(whole);
        }
    } else {
        if (zeroBeforePoint)
            text.push_back('0');
        text.push_back('.');
        // 0.05 has exponent -2, so one zero goes between the point and the "5".
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += mantissa;
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1;
    if (fraction < 0.5)
        return floor;
    // An exact half: 2.5 stays at 2 and 3.5 goes to 4. For -2.5 the floor is -3, which is odd, so
    // the result is -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <typename Int>
std::optional<Int> wholeIn(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    // Checked after rounding: for 16 bits 32767.4 passes as 32767, while 32767.5 rounds to 32768
    // and is refused.
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(rounded);
}

template <typename Int>
Int wholeSaturated(double value) {
    // NaN has no side to clamp to. Infinities are refused by wholeIn and reach the limit of their
    // sign below.
    if (std::isnan(value))
        return 0;
    if (const auto whole = wholeIn<Int>(value))
        return *whole;
    return value < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

}  // namespace

QString positionText(float value) {
    return formatDecimal(value, 7, false);
}

QString systemText(float value) {
    return formatDecimal(value, 7, true);
}

QString systemText(double value) {
    return formatDecimal(value, 15, true);
}

QString printSizeText(double value) {
    return formatDecimal(value, 15, false);
}

QString cmText(double twips) {
    return systemText(static_cast<float>(twips) / static_cast<float>(Twips::PerCm));
}

QString printSizeCmText(double twips) {
    return printSizeText(twips / Twips::PerCm);
}

double leadingNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    std::string number;
    // A plus sign is skipped but not copied, because std::from_chars does not accept one.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        if (text.at(i) == u'-')
            number.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    // Stops at the first character that cannot continue the number: "12cm" gives 12, "1.2.3" gives
    // 1.2 and "1e5" gives 1.
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            number.push_back(static_cast<char>(c.unicode()));
            anyDigit = true;
        } else if (c == u'.' && !point) {
            number.push_back('.');
            point = true;
        } else {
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
    // At least one digit is required: "5.", ".5" and "+5" match, "." and "12cm" do not. After a
    // match leadingNumber has the whole text to read.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = trimBlanks(text);
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    return leadingNumber(trimmed);
}

std::optional<qint16> wholeTwips16(double value) {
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
    // Clamped before the cast, because converting a double outside the float range is undefined in
    // C++.
    if (value > most)
        return std::numeric_limits<float>::max();
    if (value < -most)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

std::optional<qint16> cmToTwips16(const QString& text) {
    // "2.5" gives 1417.5 twips, which rounds to the even 1418.
    return wholeTwips16(cmToTwips(text));
}

double cmToTwips(const QString& text) {
    return leadingNumber(trimBlanks(text)) * Twips::PerCm;
}

}  // namespace NumberForms

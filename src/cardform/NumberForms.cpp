/*
 * Converts between numbers and the texts that show them, including twips shown or typed as
 * centimetres. The text functions share one formatter and differ in the number of digits and in
 * whether a fraction below 1 starts with "0". Typed centimetres go the other way through
 * cmToTwips.
 */
#include "cardform/NumberForms.h"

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
    // NaN, infinities and negative zero also come out as a plain "0".
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // Rounding happens here, before the exponent is read: 9999999.6 at 7 digits becomes
    // 1.000000e+07 and is written as "10000000".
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
    // The exponent places the point among the bare digits: "12345" with 3 gives "1234.5", "12"
    // with 3 is filled up to "1200", and "5" with -2 gives ".05" or "0.05".
    if (exponent >= 0) {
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
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += mantissa;
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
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

// Divides in float to match the 7 digits shown; printSizeCmText stays in double for its 15.
QString cmText(double twips) {
    return systemText(static_cast<float>(twips) / static_cast<float>(Twips::PerCm));
}

QString printSizeCmText(double twips) {
    return printSizeText(twips / Twips::PerCm);
}

std::optional<qint16> cmToTwips16(const QString& text) {
    return whole16(cmToTwips(text));
}

// The product is neither rounded nor limited here; cmToTwips16 passes it through whole16 for that.
double cmToTwips(const QString& text) {
    return leadingNumber(trimBlanks(text)) * Twips::PerCm;
}

}  // namespace NumberForms

/*
 * Turns the text of a centimetre box into twips or a refusal message, never both; the conversion
 * is checked first, so the test for zero or less sees only a number that exists.
 */
#include "designer/CentimetreBox.h"

#include "cardform/NumberForms.h"

namespace CentimetreBox {

namespace {

QString outOfRangeMessage() {
    return QStringLiteral("위치와 크기는 -57.79cm에서 57.79cm 사이의 값으로 입력하십시오.");
}

QString notPositiveMessage() {
    return QStringLiteral("폭과 높이는 0보다 큰 값으로 입력하십시오.");
}

}  // namespace

Reading read(const QString& text, Kind kind) {
    Reading reading;
    const std::optional<qint16> twips = NumberForms::cmToTwips16(text);
    if (!twips)
        reading.refusal = outOfRangeMessage();
    else if (kind == Kind::Size && *twips <= 0)
        reading.refusal = notPositiveMessage();
    else
        reading.twips = twips;
    return reading;
}

}  // namespace CentimetreBox

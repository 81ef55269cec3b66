/*
 * Tests whether a value can go on the stripe as track 2 data, and separately turns a misfit into
 * an operator message plus the error for the caller.
 */
#include "cardprint/Track2.h"

#include "platform/Codepage.h"
#include "platform/ui/Dialogs.h"
#include "store/PersonRecord.h"

bool Track2::fits(const ColumnValue& value) {
    return value.isText() && fits(value.toText());
}

bool Track2::fits(const QString& value) {
    const QString trimmed = trimBlanks(value);
    // The view points into `trimmed`, which must outlive it. With the sentinels cut off,
    // ";123=45?" counts as 6 characters.
    QStringView data(trimmed);
    if (data.startsWith(u';'))
        data = data.mid(1);
    if (data.endsWith(u'?'))
        data.chop(1);
    if (data.isEmpty() || data.size() > MaxCharacters)
        return false;
    for (QChar c : data) {
        if (c != u'=' && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

AppError Track2::refuse(const QString& field, const QString& value) {
    Dialogs::message(QStringLiteral("마그네틱 트랙 2에 기록할 수 없는 값입니다: ") + field +
                         QStringLiteral(" \"") + value + QStringLiteral("\"\n") +
                         QStringLiteral("숫자와 '='로 37자까지 기록할 수 있습니다."),
                     MsgIcon::Critical);
    return {AppError::InvalidPropertyValue, QStringLiteral("Track 2 cannot hold: ") + value};
}

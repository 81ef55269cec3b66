/*
 * Translates between the entries the text dialog's field list shows and the fields a text stores,
 * using one table of issue items. normalised() goes from the box to the stored field and
 * shownFor() goes back. Both search the data names first, so a data name equal to an issue item's
 * text wins.
 */
#include "cardform/TextFieldKeys.h"

#include "platform/Codepage.h"

namespace TextFieldKeys {

const QList<IssueItem>& issueItems() {
    static const QList<IssueItem> items = {
        {QStringLiteral("차수"), QStringLiteral("차수")},
        {QStringLiteral("발급일자1(YYYY/MM/DD)"), QStringLiteral("발급일자1")},
        {QStringLiteral("발급일자2(YYYY.MM.DD)"), QStringLiteral("발급일자2")},
        {QStringLiteral("발급일자3(YYYY-MM-DD)"), QStringLiteral("발급일자3")},
        {QStringLiteral("발급일자4(YYYY년 MM월 DD일)"), QStringLiteral("발급일자4")},
        {QStringLiteral("발급년도1(YYYY)"), QStringLiteral("발급년도1")},
        {QStringLiteral("발급년도2(YY)"), QStringLiteral("발급년도2")},
        {QStringLiteral("발급월(MM)"), QStringLiteral("발급월")},
        {QStringLiteral("발급일(DD)"), QStringLiteral("발급일")},
        {QStringLiteral("발급시간(HH:MM:SS)"), QStringLiteral("발급시간")},
        {QStringLiteral("유효기간(YYYY년 MM월 DD일까지)"), QStringLiteral("유효기간")},
    };
    return items;
}

QStringList listEntries(const std::array<QString, 11>& dataNames) {
    QStringList entries;
    // Slot 0 is passed over. A blank data name still adds an empty entry, so slot k is at position
    // k - 1 and the issue items start at position 10.
    for (int k = 1; k <= 10; ++k)
        entries << trimBlanks(dataNames[k]);
    for (const IssueItem& item : issueItems())
        entries << item.shown;
    return entries;
}

QString normalised(const QString& boxText, const std::array<QString, 11>& dataNames) {
    const QString text = trimBlanks(boxText);
    for (int k = 1; k <= 10; ++k) {
        const QString name = trimBlanks(dataNames[k]);
        if (text == name)
            return name;
    }
    for (const IssueItem& item : issueItems()) {
        if (text == item.shown)
            return item.key;
    }
    // Only the comparisons used the trimmed text; an unmatched one keeps its blanks.
    return boxText;
}

QString shownFor(const QString& field, const std::array<QString, 11>& dataNames) {
    for (int k = 1; k <= 10; ++k) {
        // The stored field is compared untrimmed.
        if (field == trimBlanks(dataNames[k]))
            return field;
    }
    for (const IssueItem& item : issueItems()) {
        if (field == item.key)
            return item.shown;
    }
    return field;
}

}  // namespace TextFieldKeys

/*
 * Counts each failed object but stores only the first few, which keeps the message short: after 8
 * failures it lists 5 and ends with the remaining 3.
 */
#include "cardform/UnbuiltObjects.h"

#include <QStringList>

void UnbuiltObjects::add(int line, const AppError& error) {
    ++count_;
    if (first_.size() < Kept)
        first_.append({line, error});
}

QString UnbuiltObjects::message() const {
    QStringList lines{QStringLiteral("레이아웃 파일의 개체 %1개를 만들지 못했습니다.").arg(count_)};
    for (const Entry& entry : first_)
        lines << QStringLiteral("%1행: %2").arg(entry.line).arg(numberedText(entry.error, 1));
    if (count_ > first_.size())
        lines << QStringLiteral("… 외 %1개").arg(count_ - first_.size());
    return lines.join(u'\n');
}

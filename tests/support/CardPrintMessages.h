#pragma once

#include <QString>

// The card print jobs' and the issue desk's messages as the operator reads them, written out
// once for the tests that check what was shown.
namespace CardPrintMessages {
inline const QString NoCardPrinter = QStringLiteral(
    "카드 프린터가 설정되어있지 않습니다!\n"
    "QUELLMARK 환경설정을 확인하신후 다시 작업하시기 바랍니다.");
inline QString notInstalled(const QString& printer) {
    return QStringLiteral(
               "카드 프린터 \"%1\"이(가) 설치되어 있지 않습니다.\n"
               "환경설정을 확인하신후 다시 작업하시기 바랍니다.")
        .arg(printer);
}
inline const QString ModelWarning =
    QStringLiteral("카드프린터가 데이타카드 제품이 아닙니다.\n확인 후 다시 시도하세요.");
inline const QString NoPhoto = QStringLiteral("사진이 없는 자료입니다.");
inline QString track2Refused(const QString& field, const QString& value) {
    return QStringLiteral("마그네틱 트랙 2에 기록할 수 없는 값입니다: ") + field +
           QStringLiteral(" \"") + value +
           QStringLiteral("\"\n숫자와 '='로 37자까지 기록할 수 있습니다.");
}
}  // namespace CardPrintMessages

#include "desk/ServerRefusal.h"

bool ServerRefusal::isLockWaitOver(const AppError& error) {
    // PostgreSQL's lock_timeout (55P03); SQLite's busy wait.
    return error.description.startsWith(u"55P03") ||
           error.description.contains(u"database is locked", Qt::CaseInsensitive) ||
           error.description.contains(u"lock timeout", Qt::CaseInsensitive);
}

QString ServerRefusal::issuedElsewhereText(const QString& storedCount) {
    return QStringLiteral(
               "다른 곳에서 이 자료를 먼저 발급했습니다. 지금 저장된 차수는 %1입니다.\n"
               "카드를 인쇄하지 않았습니다. 자료를 다시 불러왔으니 확인 후 다시 "
               "발급하십시오.")
        .arg(storedCount.isEmpty() ? QStringLiteral("없음") : storedCount);
}

const QString& ServerRefusal::personGoneText() {
    static const QString text = QStringLiteral(
        "이 자료는 다른 곳에서 삭제되었습니다. 카드를 인쇄하지 않았고 발급 내역도 저장하지 "
        "않았습니다.");
    return text;
}

const QString& ServerRefusal::duplicateKeyText() {
    static const QString text = QStringLiteral(
        "같은 자료가 이미 저장되어 있습니다. 다른 곳에서 먼저 저장했을 수 "
        "있으니 자료를 다시 조회한 후 작업하십시오.");
    return text;
}

int& ServerRefusal::lockWaitSeconds() {
    static int seconds = 15;
    return seconds;
}

const QString& ServerRefusal::lockWaitText() {
    static const QString text = QStringLiteral(
        "다른 곳에서 같은 자료를 저장하고 있어 기다렸지만 끝나지 않았습니다. 아무것도 "
        "저장하거나 인쇄하지 않았습니다. 잠시 후 다시 작업하십시오.");
    return text;
}

bool ServerRefusal::isPlain(const AppError& error) {
    return error.description == duplicateKeyText() || error.description == lockWaitText();
}

AppError ServerRefusal::plain(const AppError& error) {
    if (error.number == AppError::DuplicateKey)
        return {error.number, duplicateKeyText()};
    if (isLockWaitOver(error))
        return {error.number, lockWaitText()};
    return error;
}

/*
 * Decides whether a name can be stored and used in data-source names, and supplies the text shown
 * when it cannot.
 */
#include "shell/UnivNameRules.h"

#include "platform/Codepage.h"

bool UnivNameRules::isUsable(const QString& name) {
    // A change to this set must be repeated in refusalText, which lists the characters.
    static const QString forbidden = QStringLiteral("[]{}(),;?*=!@\\");
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return false;
    }
    return Cp949::canEncode(name);
}

QString UnivNameRules::refusalText() {
    return QStringLiteral(
        "사용자명에 쓸 수 없는 문자가 있습니다.\n"
        "[ ] { } ( ) , ; ? * = ! @ \\ 와 제어 문자, 한글 코드에 없는 문자는 쓸 수 없습니다.");
}

/*
 * Builds seven formula texts from one field name; for 성명 the first is 성명+차수 and the second 성명만,
 * which has no plus sign.
 */
#include "cardform/BarcodeFormulas.h"

namespace BarcodeFormulas {

QStringList forField(const QString& f) {
    const QString count = QStringLiteral("차수");
    const QString fixed = QStringLiteral("사용문자열");
    return {
        f + u'+' + count,
        f + QStringLiteral("만"),
        count + u'+' + f,
        fixed + u'+' + f,
        f + u'+' + fixed,
        fixed + u'+' + f + u'+' + count,
        f + u'+' + fixed + u'+' + count,
    };
}

}  // namespace BarcodeFormulas

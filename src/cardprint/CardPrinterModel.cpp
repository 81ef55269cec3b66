/*
 * Decides by the start of the device name whether a printer counts as an accepted card printer,
 * and shows the warning callers use when it does not.
 */
#include "cardprint/CardPrinterModel.h"

#include <QStringList>

#include "platform/Codepage.h"
#include "platform/Dialogs.h"

bool CardPrinterModel::isAccepted(const QString& deviceName) {
    static const QStringList prefixes = {
        QStringLiteral("SMART"), QStringLiteral("MAGNA"), QStringLiteral("SELECT"),
        QStringLiteral("RP"),    QStringLiteral("SR"),    QStringLiteral("DATACARD"),
        QStringLiteral("XPS"),
    };
    const QString name = trimBlanks(deviceName).toUpper();
    for (const QString& prefix : prefixes) {
        // Only the start counts: " smart-31" passes as "SMART-31", while "MY RP90" fails.
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

void CardPrinterModel::warn() {
    Dialogs::message(
        QStringLiteral("카드프린터가 데이타카드 제품이 아닙니다.\n확인 후 다시 시도하세요."));
}

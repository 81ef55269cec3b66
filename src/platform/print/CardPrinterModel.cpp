/*
 * Decides from a device name whether a card printer is accepted, and shows the warnings for a
 * printer that is unsuitable, unset or not installed. The check itself shows nothing; the warnings
 * are separate calls.
 */
#include "platform/print/CardPrinterModel.h"

#include <QStringList>

#include "platform/Codepage.h"
#include "platform/ui/Dialogs.h"

bool CardPrinterModel::isAccepted(const QString& deviceName, Use use) {
    static const QStringList prefixes = {
        QStringLiteral("SMART"), QStringLiteral("MAGNA"), QStringLiteral("SELECT"),
        QStringLiteral("RP"),    QStringLiteral("SR"),    QStringLiteral("DATACARD"),
        QStringLiteral("XPS"),
    };
    const QString name = trimBlanks(deviceName).toUpper();
    for (const QString& prefix : prefixes) {
        // Skips only this prefix and goes on with the rest: "SR200" passes for card printing but
        // not for a test print.
        if (use == Use::TestPrint && prefix == u"SR")
            continue;
        // The list is in upper case, as the name now is, so "smart-31" matches "SMART"; an empty
        // name matches nothing.
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

void CardPrinterModel::warn() {
    Dialogs::message(
        QStringLiteral("카드프린터가 데이타카드 제품이 아닙니다.\n확인 후 다시 시도하세요."));
}

void CardPrinterModel::warnNoPrinter() {
    Dialogs::message(QStringLiteral("카드 프린터가 설정되어있지 않습니다!\n"
                                    "QUELLMARK 환경설정을 확인하신후 다시 작업하시기 바랍니다."),
                     MsgIcon::Critical);
}

void CardPrinterModel::warnNotInstalled(const QString& deviceName) {
    Dialogs::message(QStringLiteral("카드 프린터 \"%1\"이(가) 설치되어 있지 않습니다.\n"
                                    "환경설정을 확인하신후 다시 작업하시기 바랍니다.")
                         .arg(deviceName),
                     MsgIcon::Critical);
}

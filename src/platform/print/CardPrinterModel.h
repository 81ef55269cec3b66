#pragma once

#include <QString>

// The card printer models the card printing is made for, told by the start of the device name.
class CardPrinterModel {
  public:
    // Card printing and the paper size probe accept every model's word; the designer's test
    // print accepts all but "SR".
    enum class Use { CardPrinting, TestPrint };

    // The device name, blanks at both ends removed and upper-cased, begins with an accepted
    // model's word.
    static bool isAccepted(const QString& deviceName, Use use = Use::CardPrinting);
    // The model warning: "카드프린터가 데이타카드 제품이 아닙니다." (OK, no icon).
    static void warn();
    // No card printer set: "카드 프린터가 설정되어있지 않습니다!" (critical).
    static void warnNoPrinter();
    // A card printer name that no installed printer has (critical).
    static void warnNotInstalled(const QString& deviceName);
};

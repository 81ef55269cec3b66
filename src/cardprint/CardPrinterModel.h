#pragma once

#include <QString>

// The card printer models the card printing is made for, told by the start of the device name.
class CardPrinterModel {
  public:
    // The device name, blanks at both ends removed and upper-cased, begins with an accepted
    // model's word.
    static bool isAccepted(const QString& deviceName);
    // The model warning: "카드프린터가 데이타카드 제품이 아닙니다." (OK, no icon).
    static void warn();
};

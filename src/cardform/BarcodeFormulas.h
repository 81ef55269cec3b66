#pragma once

#include <QString>
#include <QStringList>

// The formulas the barcode dialog offers for a data field F, in the list's order. 차수 is the
// issue count and 사용문자열 the fixed text when a card is composed.
namespace BarcodeFormulas {
QStringList forField(const QString& field);
}

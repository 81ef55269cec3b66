#pragma once

#include <QString>
#include <QStringList>

// How the data of a symbology is prepared before it is encoded.
enum class BarcodeData {
    AsGiven,   // the encoder checks it
    Codabar,   // start and stop characters added when missing
    Code128A,  // set A characters only
    Code128C,  // digits only
    Code93,    // the 43 characters of basic Code 93, lower case taken as capitals
    Ean13,     // up to 12 digits (padded, check digit added) or 13 with their check digit
    Ean8,      // up to 7 digits (padded, check digit added) or 8 with their check digit
    UpcA,      // up to 11 digits (padded, check digit added) or 12 with their check digit
};

// One entry of the designer's symbology list and what the barcode makes of it.
struct BarcodeSymbology {
    int number;        // position in the list, from 1: the number layouts keep
    const char* name;  // the list's entry
    int zint;          // the encoder's symbology
    int checkOption;   // the encoder's check-character option
    BarcodeData data;
    bool humanReadable;  // the data is printed below the bars
};

namespace BarcodeSymbologies {
constexpr int Count = 17;
constexpr int Default = 3;  // "3 of 9": a new barcode's symbology
// nullptr for a number outside 1 to 17.
const BarcodeSymbology* find(int number);
// The list's entries in order (entry n − 1 is symbology n).
QStringList names();

// Clockwise quarter turns (0 to 3) that a direction value gives.
int quarterTurns(qint32 direction);
// The width of one module in target units, for a symbol of `modules` modules along a
// length of `length` target units, `pixelScale` target units making one screen pixel.
double moduleWidth(qint16 dot, double modules, double length, double pixelScale);
}  // namespace BarcodeSymbologies

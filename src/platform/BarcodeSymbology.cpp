#include "platform/BarcodeSymbology.h"

#include <zint.h>

#include <algorithm>
#include <cmath>

namespace {

// What each symbology of the designer's list means. Every symbol is drawn with the quiet
// zones its standard asks for, inside the barcode's box, and with its data printed below
// the bars except PostNet, which has no human-readable line. Check characters: those a
// standard makes part of the symbol are always added (Code 93's two, the EAN/UPC digit);
// "ANSI 3 of 9" is Code 39 with its modulo 43 check character, MSI carries one modulo 10
// check digit, the others none. Lower case in the basic Code 39/93 sets is taken as
// capitals; their extended forms encode all of ASCII. "2 of 5" is Industrial (standard)
// 2 of 5. Interleaved 2 of 5 gets a leading 0 for an odd number of digits. Code 128A/B/C
// fix the character set the data may use (A: capitals, digits, punctuation, control
// characters; B: forced set B; C: digits), and a reader reads exactly the data; for A and
// C the encoder still picks the shortest set changes. How the data of each is prepared
// (Codabar's start and stop, EAN/UPC padding and check digits) is BarcodeData's.
//
// Direction: a multiple of 90 is that many degrees, any other value that many quarter
// turns (so 0 to 3 are the four directions); both clockwise, counted modulo a full turn.
// Direction 1 or 90 reads from top to bottom. A turned symbol still starts at the box's
// top-left corner.
//
// Dot: the width of the narrowest bar (one module) in screen pixels of 15 twips; 0 or less
// makes the modules as wide as the box's length allows. Module widths are whole pixels
// (whole target units), so that the bars stay true to their widths; a symbol that would
// not fit at its dot width is narrowed to the box, never cut. The bars take the box's
// height less the human-readable line.
const BarcodeSymbology kTable[BarcodeSymbologies::Count] = {
    {1, "2 of 5", BARCODE_C25IND, 0, BarcodeData::AsGiven, true},
    {2, "Interleaved 2 of 5", BARCODE_C25INTER, 0, BarcodeData::AsGiven, true},
    {3, "3 of 9", BARCODE_CODE39, 0, BarcodeData::AsGiven, true},
    {4, "Coda bar(Rationalited)", BARCODE_CODABAR, 0, BarcodeData::Codabar, true},
    {5, "3 of 9 (Extended)", BARCODE_EXCODE39, 0, BarcodeData::AsGiven, true},
    {6, "Code 128A", BARCODE_CODE128, 0, BarcodeData::Code128A, true},
    {7, "Code 128B", BARCODE_CODE128B, 0, BarcodeData::AsGiven, true},
    {8, "Code 128C", BARCODE_CODE128, 0, BarcodeData::Code128C, true},
    {9, "UPC-A", BARCODE_UPCA, 0, BarcodeData::UpcA, true},
    {10, "MSI(Plessey)", BARCODE_MSI_PLESSEY, 1, BarcodeData::AsGiven, true},
    {11, "Code 93", BARCODE_CODE93, 0, BarcodeData::Code93, true},
    {12, "Extended Code 93", BARCODE_CODE93, 0, BarcodeData::AsGiven, true},
    {13, "EAN-13", BARCODE_EANX, 0, BarcodeData::Ean13, true},
    {14, "EAN-8", BARCODE_EANX, 0, BarcodeData::Ean8, true},
    {15, "PostNet", BARCODE_POSTNET, 0, BarcodeData::AsGiven, false},
    {16, "ANSI 3 of 9", BARCODE_CODE39, 1, BarcodeData::AsGiven, true},
    {17, "ANSI 3 of 9(Extended)", BARCODE_EXCODE39, 1, BarcodeData::AsGiven, true},
};

}  // namespace

const BarcodeSymbology* BarcodeSymbologies::find(int number) {
    if (number < 1 || number > Count)
        return nullptr;
    return &kTable[number - 1];
}

QStringList BarcodeSymbologies::names() {
    QStringList list;
    for (const BarcodeSymbology& entry : kTable)
        list << QString::fromLatin1(entry.name);
    return list;
}

int BarcodeSymbologies::quarterTurns(qint32 direction) {
    const qint64 value = direction;
    const qint64 turns = value % 90 == 0 ? value / 90 : value;
    return int(((turns % 4) + 4) % 4);
}

double BarcodeSymbologies::moduleWidth(qint16 dot, double modules, double length,
                                       double pixelScale) {
    if (modules <= 0 || length <= 0)
        return 0;
    const double fit = length / modules;
    const double wanted = dot <= 0 ? fit : std::min(fit, dot * pixelScale);
    // Whole target units keep every bar of one width alike; a box too small for one unit
    // a module gets the fraction.
    return wanted >= 1 ? std::floor(wanted) : wanted;
}

#pragma once

#include <QPageSize>
#include <QString>

#include <optional>

// The card printer's paper size number. CUPS names a printer's sizes and does not number
// them, so a number n is the 1-based position of a size in the printer's list of sizes (its
// driver file's order). Only installed printers are read or changed: for another name the
// operations would act on whatever printer happens to be current.
class CardPaperSize {
  public:
    // The answer for an empty card printer name.
    static constexpr int NoCardPrinter = 999999;
    // Numbers are 16-bit on the way to the printer.
    static constexpr int MaxNumber = 32767;

    // frmissue::Printer_page: warns for a name outside the accepted models and goes on,
    // makes the printer current and returns the number of its current size: the size last
    // set in this run, else its default. 0 when no installed printer has the name or its
    // list does not hold the size.
    static int page(const QString& outputDevice);
    // frmissue::Printer_pageSet: true exactly when n numbers one of the printer's sizes;
    // that size then becomes the printer's size for this run and the printer current.
    // A name outside the accepted models warns and is refused.
    static bool pageSet(const QString& outputDevice, int n);

    // The size that number n stands for on the printer (print jobs apply the stored number).
    static std::optional<QPageSize> sizeOf(const QString& deviceName, int n);
};

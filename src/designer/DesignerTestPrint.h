#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <optional>

#include "platform/AppError.h"
#include "platform/print/PrintJob.h"

class DesignerHost;
struct CardBarcode;
struct CardBox;
struct DesignerSlots;

// The designer's test print: the side just saved at DesignFilePath, once,
// on the card printer OutputDevice, one-sided and in colour, read again by the designer's
// own loader in print mode.
class DesignerTestPrint {
  public:
    struct Job {
        PrintJob print;
        QByteArray document;  // PDF; empty when nothing on the side is printed
    };

    // Prints the side, or tells why it cannot: no card printer set, a printer outside the
    // accepted models, a printer that is not installed, a layout file that cannot be read,
    // a job the printer's queue does not take.
    static void Card_Prt(DesignerHost& host);
    // Everything before the job is handed over: the checks with their messages, the printer
    // made current, the page by the printer and the head line's direction, and the painted
    // document. Nothing when the print stops.
    static std::optional<Job> prepare(DesignerHost& host);

    // The orientation a layout's head line asks for: portrait for "세로", landscape for
    // "가로" as its second field; nothing for anything else (the printer's stays).
    static std::optional<QPageLayout::Orientation> orientationOf(const QString& headLine);

    // The page of the layout at `path` read in print mode onto a copy of `objects`, as a
    // one-page PDF; empty when nothing was painted (or the file could not be read). Each
    // object is painted as it is built, at its place on the card, the page's top-left corner
    // being the card's; the background is not printed.
    static QByteArray render(const QString& path, const DesignerSlots& objects,
                             const PrintJob::Page& page);
    // The box the barcode is printed into, in twips: its box's top-left corner rounded to
    // whole twips and its printed size, or its box's size for a printed size that is empty or
    // 0.
    static CardBox barcodeTarget(const CardBarcode& barcode);
};

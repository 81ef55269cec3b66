#pragma once

#include <QRectF>

#include <functional>

#include "designer/LayoutLoader.h"

class QPainter;
struct DesignerSlots;
struct CardText;

// Print mode of the designer's loader: each object, once built, is painted on the printer
// page at its place on the card, the page's top-left corner being the card's. Twips map to
// the page at its resolution. The photo and the pictures are drawn stretched into their
// boxes, texts as one line of their caption without a background, and the barcode as its
// one-bit picture stretched to its printed size; the background is not printed. The
// designer's objects are not changed.
class TestPrintPainter {
  public:
    // `begin` starts the page at the first painting and returns its painter (nullptr when it
    // cannot be started); `dotsPerInch` is the page's resolution.
    TestPrintPainter(std::function<QPainter*()> begin, double dotsPerInch);

    // Paints the object just built; for the barcode, `printedWidth` and `printedHeight` are
    // its printed size in whole twips.
    void paint(const DesignerSlots& objects, const CardSlot& built, int printedWidth,
               int printedHeight);
    bool started() const { return painter_ != nullptr; }

    // Where a text's line starts: its box's left for alignment 0, the box's right less the
    // caption's width for 1, centred in the box for 2 (all twips).
    static double lineLeft(int alignment, double left, double width, double captionWidth);
    // The rectangle the barcode is printed into, in twips: its box's top-left corner rounded
    // to whole twips and its printed size, or its box's size for a printed size that is
    // empty or 0.
    static QRectF barcodeTarget(const DesignerSlots& objects, int printedWidth, int printedHeight);

  private:
    QPainter* painter();
    QRectF toPage(const QRectF& twips) const;
    void paintText(QPainter& painter, const CardText& label);
    void paintBarcode(QPainter& painter, const DesignerSlots& objects, int printedWidth,
                      int printedHeight);

    std::function<QPainter*()> begin_;
    double dotsPerInch_;
    QPainter* painter_ = nullptr;
};

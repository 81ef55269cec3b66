#pragma once

#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

// A portrait card side for print tests, with a picture, the photo, a centred and a
// right-aligned text, a barcode and a background, each in its own colour, and the checks of a
// printed page of it.
class TestPrintFixture {
  public:
    enum Barcode { PrintedBarcode, UnconfirmedBarcode };

    // Pictures are written below `folder`.
    explicit TestPrintFixture(const QString& folder);

    // Writes sample.jpg into the program folder and the layout as Cards/print.cdf there, with
    // `head` as its head line and `firstLines` after it; returns the layout's path.
    QString writeLayout(const QString& programFolder, const QString& head, Barcode barcode,
                        const QStringList& firstLines = {}) const;

    // Checks a page rasterised at `dotsPerInch` whose top-left corner is the card's.
    static void verifyPage(const QImage& page, int dotsPerInch, Barcode barcode);

    // The card's paper: 3065 x 4880 twips.
    static QPageSize cardPaper();

    static constexpr const char* barcodeData = "CARD1234";
    // Boxes in twips.
    static QRectF pictureBox() { return {200, 300, 1000, 800}; }
    static QRectF photoBox() { return {1600, 300, 1000, 1100}; }
    static QRectF centredTextBox() { return {200, 1700, 2600, 500}; }
    static QRectF rightTextBox() { return {200, 2300, 2600, 400}; }
    static QRectF barcodeBox() { return {200, 3000, 2700, 435}; }
    static QRectF printedBarcode() { return {200, 3000, 2700, 1000}; }

  private:
    QString folder_;
};

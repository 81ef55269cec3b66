#pragma once

#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QRectF>

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/print/PrintJob.h"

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

class PlainPersonRecord;

// (CompositionFixture.cpp: it needs no QtTest, so that the composition benchmark uses it too.)
// A side for card composition, written by the test in CP949: a background, two pictures, the
// photo, a fixed text with a box of its own colour, data-bound texts (a data field, "차수",
// "발급일자4", "유효기간"), texts 29 and 30 as a pair and a barcode with the formula
// 학번+차수, each in its own colour; a stripe on 학번 unless asked otherwise. Its person is a
// plain record.
class CompositionFixture {
  public:
    struct Options {
        QString direction = QStringLiteral("가로");
        QString stripe = QStringLiteral("Y");
        QString fileName = QStringLiteral("compose.cdf");
    };

    // Pictures are written into `folder`/pictures.
    explicit CompositionFixture(const QString& folder);

    // Writes the layout into the program folder's Cards; returns its path.
    QString writeLayout(const QString& programFolder, const Options& options) const;
    // A small picture file of one colour, as PNG whatever its name.
    static bool writePicture(const QString& path, const QColor& colour);
    // Writes any lines as a layout file in CP949 with CR LF; returns its path.
    static QString writeLines(const QString& path, const QStringList& lines);
    // A page the card fits on whole in either direction, with room for the backgrounds'
    // boxes: 4 × 4 inches, its top-left corner the card's.
    static PrintJob::Page page(int dotsPerInch = 300);
    // The data design's names: 학번, 성명, 발급월, then DATA4 to DATA10.
    static void setDataDesign();
    // The person: 학번 "2401", 성명 "홍길동", 발급월 "봄학기" with blanks around, count 3, a blue
    // photo; the current row holds 학번 and 성명.
    static std::shared_ptr<PlainPersonRecord> person();

    QString picturePath() const;
    QString secondPicturePath() const;
    QString backgroundPath() const;

    static const QColor picture;
    static const QColor secondPicture;
    static const QColor photo;
    static const QColor background;
    static const QColor fixedTextBox;
    static constexpr const char* fixedText = "R&D";
    static constexpr const char* barcodeData = "24013";  // 학번 then the count
    static constexpr const char* stripe = "2401";
    // Boxes in twips.
    static QRectF pictureBox() { return {200, 200, 800, 600}; }
    static QRectF secondPictureBox() { return {1100, 200, 600, 500}; }
    static QRectF photoBox() { return {1900, 200, 900, 1100}; }
    static QRectF fixedTextBoxTwips() { return {200, 850, 1400, 350}; }
    static QRectF nameBox() { return {200, 1350, 1300, 300}; }
    static QRectF issueDateBox() { return {200, 1700, 2700, 300}; }
    static QRectF validityBox() { return {200, 2000, 2700, 300}; }
    static constexpr double pairTop = 2300;
    static constexpr double pairFirstLeft = 200;
    static constexpr const char* pairFirst = "STUDENT";
    static constexpr const char* pairSecond = "CARD";
    static QRectF barcodeBox() { return {200, 2600, 2700, 300}; }
    static QRectF printedBarcode() { return {200, 2600, 2700, 420}; }

  private:
    QString folder_;
};

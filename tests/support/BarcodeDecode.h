#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// Reading barcodes and bar patterns back from pictures (a drawn barcode, a rendered card).
namespace BarcodeDecode {

struct Decoded {
    bool found = false;
    QString format;       // ZXing's name: "Code128", "EAN-13", "ITF", ...
    QString text;         // with every check character the format keeps in its text
    int orientation = 0;  // degrees, as ZXing reports it
};

struct Options {
    QString format;               // only this format (ZXing's name); every linear format when empty
    bool extendedCode39 = false;  // Code 39 read as full ASCII
};

// Decodes the one barcode in `picture` (turned ones too).
Decoded decode(const QImage& picture, const Options& options = {});
// Every barcode found.
QList<Decoded> decodeAll(const QImage& picture, const Options& options = {});

// The widths of the alternating dark and light runs along row `y`, from the first dark
// pixel to the last one (so it starts and ends with a bar).
QList<int> runs(const QImage& picture, int y);
// The same down column `x`.
QList<int> columnRuns(const QImage& picture, int x);

struct Bar {
    int left = 0;
    int right = 0;  // last column
    int top = 0;
    int bottom = 0;  // last row
};
// The dark bars met along row `y`, each with the rows it covers in its middle column.
QList<Bar> bars(const QImage& picture, int y);

// Runs as multiples of the narrowest run, rounded (1 narrow, 2 or 3 wide).
QList<int> modules(const QList<int>& runs);

bool isDark(QRgb pixel);
// Whether every pixel in `area` (the whole picture when empty) has exactly `colour`.
bool onlyColour(const QImage& picture, const QColor& colour, const QRect& area = {});
// Pixels whose colour differs between two pictures of the same size (-1: sizes differ).
int differingPixels(const QImage& a, const QImage& b);

}  // namespace BarcodeDecode

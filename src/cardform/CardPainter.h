#pragma once

#include <QGuiApplication>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

#include "cardform/CardSide.h"
#include "platform/AppError.h"

class QImage;
class QPainter;

// How a text's label shows on screen.
struct CardLabel {
    bool transparent = false;
    bool border = false;
};

// Draws the objects of a card side on any painter at a resolution: twips from the side's
// top-left corner become device units by dots per inch (96 on screen, a printer's on a page).
// The painter's device is taken as the side's top-left corner.
class CardPainter {
  public:
    enum class Mode {
        // The designer's canvas and the preview: a text is drawn as its label shows it, wrapped
        // in its box, on its back colour unless it is transparent; the barcode is drawn into its
        // box.
        Screen,
        // A printed card through the printer's own text output: a text is one line of its
        // caption without its back colour, placed by its alignment from the caption's width on
        // screen; the barcode is laid out as its picture on screen, stretched to its printed
        // box, its bars drawn on whole printer dots and its digits as text.
        Print,
        // A printed card drawn on the printer's device context: a text is drawn top-aligned
        // in its box rounded to whole device pixels, on a box of its back colour unless that
        // is white or the window background, cut at the box and never wrapped; an alignment
        // other than 0 to 2 draws the box only. Pictures and the barcode as in Print.
        DeviceContext,
    };
    // System colours are taken from `palette`.
    CardPainter(QPainter& painter, double dotsPerInch, Mode mode,
                const QPalette& palette = QGuiApplication::palette());

    // The background picture stretched over the whole side (`side` in twips).
    void paintBackground(const QImage& image, const QSizeF& side);
    // A picture or the photo with its loaded image, stretched into its box.
    void paintPicture(const CardPicture& picture, const QImage& image);
    void paintPhoto(const CardBox& box, const QImage& image);
    // A text showing `shown`: its caption, or a data value when a card is composed.
    void paintText(const CardText& text, const QString& shown, CardLabel label = {});
    // The barcode encoding `data` into `target` (twips): its box on screen, its printed box on
    // a card. The error when the symbology refuses the data: printed, nothing is drawn; on
    // screen only its back colour.
    std::optional<AppError> paintBarcode(const CardBarcode& barcode, const QString& data,
                                         const CardBox& target);

    QRectF toDevice(const CardBox& box) const;

    // Why the barcode's symbology cannot encode `data`; nothing when it can.
    static std::optional<AppError> barcodeRefusal(const CardBarcode& barcode, const QString& data);

    // Where a printed text's line starts: the box's left for alignment 0, the box's right less
    // the caption's width for 1, centred in the box for 2 (all twips).
    static double lineLeft(int alignment, double left, double width, double captionWidth);
    // The width in twips that `shown` takes on screen (96 dpi) in the text's font: a label
    // sized to its caption. Printed lines are placed by it, whatever the printer measures.
    static double captionWidth(const CardText& text, const QString& shown);

  private:
    // A box in whole screen pixels, parts dropped, each side held to the page's longer side.
    QSize screenPixels(const CardBox& box) const;
    void paintLabel(const CardText& text, const QString& shown, CardLabel label);
    void paintLine(const CardText& text, const QString& shown);
    void paintBoxed(const CardText& text, const QString& shown);

    QPainter& painter_;
    double dotsPerInch_;
    Mode mode_;
    QPalette palette_;
};

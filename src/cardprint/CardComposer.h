#pragma once

#include <QDateTime>
#include <QPageLayout>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "cardform/CardFormReader.h"
#include "cardform/UnbuiltObjects.h"
#include "cardprint/IssueSurface.h"
#include "platform/AppError.h"
#include "store/SharedState.h"

class LayoutPictures;
class PersonRecord;
class QPainter;
struct CardPage;

// The print path a card page is drawn for.
enum class PrintPath {
    PrinterObject,  // "PP": the printer's own text output
    DeviceContext,  // "P": texts drawn in their boxes on the device context
};

// A page a card side is printed on: the painter of a page whose top-left corner is the card's,
// at its resolution, in the orientation the job gave the printer.
struct CardPage {
    QPainter* painter = nullptr;
    double dotsPerInch = 300;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    PrintPath path = PrintPath::PrinterObject;
    QString printer;  // the card printer's device name: it chooses the stripe font
};

// What composing one side for print gave.
struct CardPageResult {
    QString stripe;  // the stripe text printed first on the page; empty when none was printed
    // What stopped the composition: the page must not be printed.
    std::optional<AppError> error;
    bool errorShown = false;  // the operator was already told
};

// The members of frmissue that the composition's parts share. They live as long as the
// window's instance; closing the preview does not clear them.
struct IssueMembers {
    bool PreviewMode = false;
    QString PicturePath;
    QString LabelCaption;
    qint32 BarPrintWidth = 0;
    qint32 BarPrintHeight = 0;
    QString DataText;
    QString PrintText;
    qint32 PairLeft = 0;
    qint32 PairWidth1 = 0;
    qint32 PairWidth2 = 0;
    // The printer's bold and italic as the last printed text left them: a style outside 0 to 3
    // prints with them.
    bool printerBold = false;
    bool printerItalic = false;
};

// Composes one side of a card from a layout file's lines (the handler of the reading rule):
// each object onto the surface and, when printing, onto the page as it is composed, the
// stripe text first. An error of one object is told and ends that object only; the
// barcode's person data that cannot be had, a barcode the symbology refuses and a stripe
// font that is not installed stop a printed side.
class CardComposer : public CardFormHandler {
  public:
    // Stripe fonts of the card printers' drivers.
    static constexpr const char* XpsStripeFont = "Mag Track 2 XPS Card Printer";
    static constexpr const char* StripeFont = "Track 2 - Magnetic stripe";
    static constexpr double StripePointSize = 3.5;

    struct Context {
        IssueSurface& surface;
        IssueMembers& members;
        LayoutPictures& pictures;
        LayoutHeader& layout;
        CurrentObject& object;
        const std::array<QString, 11>& dataNames;  // slots 1 to 10 of the data design
        const PersonRecord& person;
        QDateTime now;
        bool backLayout = false;
        const CardPage* page = nullptr;  // nothing: preview
        // A preview's head line named a direction ("가로" or "세로").
        std::function<void(const QString& direction)> onDirection;
    };

    explicit CardComposer(Context context);

    // The stripe font for a card printer: the XPS one for a name starting with "XPS".
    static QString stripeFontFor(const QString& outputDevice);
    // The background box of a printed side.
    static QSizeF printedBackground(PrintPath path, QPageLayout::Orientation orientation,
                                    const QString& direction);

    void head(int fields) override;
    CardText textBefore(int slot) const override;
    CardBarcode barcodeBefore() const override;
    void item(const CardFormItem& item) override;
    // After the last line: a lone text 29 or 30 takes its place.
    void finish();

    CardPageResult result() const { return result_; }

  private:
    struct PairText {
        CardText text;
        QString shown;
    };

    bool printing() const { return context_.page != nullptr; }
    void stop(const AppError& error, bool shown);
    void printStripe();
    std::optional<AppError> setObject(const CardFormItem& item);
    std::optional<AppError> placePhoto(const CardBox& box);
    std::optional<AppError> placePicture(int index, const CardPicture& picture);
    std::optional<AppError> placeBackground(const CardBackground& background);
    std::optional<AppError> placeText(const CardFormItem& item);
    void printText(const CardText& text, const QString& shown);
    void placePair();
    void printPairText(CardText text, const QString& shown);
    void placeBarcode(const CardFormItem& item);
    void objectFailed(const AppError& error);
    void clearPhoto();

    Context context_;
    CardPageResult result_;
    bool stopped_ = false;
    UnbuiltObjects unbuilt_;          // lines the reader refused, told once when the file ends
    std::optional<PairText> first_;   // text 29, waiting for text 30
    std::optional<PairText> second_;  // text 30, waiting for text 29
};

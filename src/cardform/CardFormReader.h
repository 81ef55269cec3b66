#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "cardform/CardSide.h"
#include "platform/AppError.h"

struct CurrentObject;
struct LayoutHeader;

// The six kinds of item line.
enum class CardFormKind { Photo, Image, Background, Variable, Static, Barcode };

// The object of a card side that an item line designates.
struct CardSlot {
    enum class Object { None, Photo, Picture, Background, Text, Barcode };
    Object object = Object::None;
    int index = -1;  // the picture (0 to 9) or text (0 to 29) slot

    bool operator==(const CardSlot&) const = default;
};

// One item line as the reading rule hands it on: the object it designates and that object's
// values after the line. A "BARCODE" line designates the barcode; every other line designates
// the object its name names, whatever its kind.
struct CardFormItem {
    CardFormKind kind = CardFormKind::Photo;
    int line = 0;           // the line's number in its file (1 is the head line); 0 read alone
    int hashes = 0;         // the "#" met after the kind's own
    bool complete = false;  // the text after the last "#" was taken as the kind's last field
    CardSlot target;
    // The photo's box, a picture, the background, a text or the barcode, as `target` says;
    // nothing when the line designates no object.
    std::variant<std::monostate, CardBox, CardPicture, CardBackground, CardText, CardBarcode> value;
    // What the line holds that its object could not take. With no target: a picture or text
    // number outside the slots. With a text: a colour that is no whole number, for which the
    // text keeps the colour it had. With any object that has a box: a box that cannot be drawn
    // (BoxOutOfRange), for which the object is not built.
    QList<AppError> problems;
};

// What reads a layout file by the reading rule: each of the designer's loaders, card
// composition, a card side value.
class CardFormHandler {
  public:
    virtual ~CardFormHandler() = default;

    // After line 1, with how many of the four head fields it set (0 when it was not taken).
    virtual void head(int fields);
    // A text line or the barcode line sets some values only: the others are kept from the
    // object as the handler holds it before the line.
    virtual CardText textBefore(int slot) const;
    virtual CardBarcode barcodeBefore() const;
    // Each item line of the six kinds, in file order.
    virtual void item(const CardFormItem& item) = 0;
};

// The one reading rule of layout files. It writes the layout header and current-object
// variables line by line and hands each item line on as a value; a value that a line does not
// reach keeps what an earlier line, or an earlier file, left there.
class CardFormReader {
  public:
    // How a line's object name is matched: Exact compares the untrimmed name in upper case
    // only; Lenient trims it and ignores letter case.
    enum class NameTest { Exact, Lenient };
    static constexpr int BoxOutOfRange = AppError::InvalidPropertyValue;
    // The smallest width or height an object is drawn with, in twips.
    static constexpr float SmallestSize = 1;

    CardFormReader(LayoutHeader& header, CurrentObject& object, NameTest test = NameTest::Exact);

    // A whole file's lines: line 1 as the head line, every further line as an item line.
    void read(const QStringList& lines, CardFormHandler& handler);
    // Line 1. Taken only when it starts with "1" or "2": then each "#" closes the next of
    // `CardSides`, `CardDirection`, `MsEncode`, `MsField` (trimmed). Returns how many of the
    // four it set (0 when the line was not taken).
    int readHead(const QString& line);
    // One item line; nothing for a line that is skipped (empty, no "#" that ends a kind
    // before the line's last character, or a kind other than the six).
    std::optional<CardFormItem> readItem(const QString& line, const CardFormHandler& handler);

    // The head line as the print jobs take it for `CardHeadLine`: the line up to its first
    // comma, blanks at both ends removed.
    static QString printHeadLine(const QString& firstLine);

    // Whether a box can be drawn: finite, sizes from SmallestSize on, and within 16-bit twips
    // for the photo, pictures and texts as the designer makes them; within the card's page
    // (its long edge either way) for the barcode, which is drawn at its box's size.
    static bool isDrawable(CardSlot::Object object, const CardBox& box);

    static int lastIndex(CardFormKind kind);
    static QString kindWord(CardFormKind kind);

    // The reader's own values: the caption of the last text line, the picture path of the
    // last "IMAGE" or "BACKGROUND" line (trimmed).
    const QString& objCaption() const { return ObjCaption; }
    const QString& objPicPath() const { return ObjPicPath; }

  private:
    void takeField(CardFormKind kind, int index, const QString& text, CardBarcode& barcode);
    void takeBarcodeField(int index, const QString& text, CardBarcode& barcode);
    CardSlot targetOf(CardFormKind kind, std::optional<AppError>& problem) const;
    void fillValue(CardFormItem& item, const CardFormHandler& handler, CardBarcode barcode) const;
    std::optional<AppError> boxProblem(const CardFormItem& item) const;
    CardBox box() const;

    LayoutHeader& header_;
    CurrentObject& object_;
    NameTest test_;
    QString ObjCaption;
    QString ObjPicPath;
};

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "cardform/CardSide.h"

struct SharedState;

// The six kinds of item line.
enum class CardFormKind { Photo, Image, Background, Variable, Static, Barcode };

// The one reading rule of layout files, shared by every layout reader (the designer's two
// loaders and card printing). It fills the layout header and current-object variables of a
// shared state line by line; a value that a line does not reach keeps what an earlier line
// (or an earlier file) left there, and so do the reader's own caption, picture path and
// barcode settings.
class CardFormReader {
  public:
    struct Item {
        CardFormKind kind;
        int hashes = 0;  // the "#" met after the kind's own
        // Whether the text after the last "#" was taken as the kind's last field.
        bool complete = false;
    };
    struct Handlers {
        std::function<void(int headFields)> head;  // after line 1
        std::function<void(const Item&)> item;     // after each item line of the six kinds
    };

    explicit CardFormReader(SharedState& state);

    // Line 1. Taken only when it starts with "1" or "2": then each "#" closes the next of
    // `CardSides`, `CardDirection`, `MsEncode`, `MsField` (trimmed). Returns how many of the
    // four it set (0 when the line was not taken).
    int readHead(const QString& line);
    // One item line; nothing for a line that is skipped (empty, no "#" that ends a kind
    // before the line's last character, or a kind other than the six).
    std::optional<Item> readItem(const QString& line);
    // A whole file's lines: line 1 as the head line, every further line as an item line.
    void read(const QStringList& lines, const Handlers& handlers);

    // The head line as the print jobs take it for `CardHeadLine`: the line up to its first
    // comma, blanks at both ends removed.
    static QString printHeadLine(const QString& firstLine);

    static int lastIndex(CardFormKind kind);
    static QString kindWord(CardFormKind kind);

    SharedState& state() { return state_; }
    const SharedState& state() const { return state_; }

    // The reader's own values: the caption of a text line, the picture path of an "IMAGE" or
    // "BACKGROUND" line (trimmed), and the barcode as its lines set it. The barcode's data
    // field, formula and fixed text go to `BarField`, `BarFormula`, `BarString` and here.
    QString ObjCaption;
    QString ObjPicPath;
    CardBarcode Barcode;

  private:
    void takeField(CardFormKind kind, int index, const QString& text);
    void takeBarcodeField(int index, const QString& text);

    SharedState& state_;
};

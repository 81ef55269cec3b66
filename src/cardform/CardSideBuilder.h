#pragma once

#include <QList>
#include <QStringList>

#include <optional>

#include "cardform/CardFormReader.h"
#include "cardform/CardSide.h"
#include "platform/AppError.h"

// Puts what a layout reader has just read into a card side value, as the designer's loaders
// build their objects: the object that the line's name designates is set, everything else
// stays. The head fields and the barcode data are taken from the reader's shared state.
class CardSideBuilder {
  public:
    // How an object name is matched: the designer's own loader compares the untrimmed name
    // in upper case only; the open dialog's loader trims it and ignores letter case.
    enum class NameTest { Exact, Lenient };
    static constexpr int TypeMismatch = 13;  // a colour that is not a whole number

    // The object an item line designates: the barcode for a "BARCODE" line, otherwise the
    // object its name names. A picture or text number outside the slots designates nothing;
    // the error says so.
    struct Target {
        enum class Object { None, Photo, Picture, Background, Text, Barcode };
        Object object = Object::None;
        int slot = -1;  // pictures and texts
    };
    static Target targetOf(const CardFormReader& reader, const CardFormReader::Item& item,
                           NameTest test, std::optional<AppError>* error = nullptr);

    // How a text takes a colour that is not a whole number: Strict refuses the text, Lenient
    // leaves the text the colour it had.
    enum class Colours { Strict, Lenient };
    // Sets a text from the current-object set and the reader's caption. A style other than
    // 0 to 3 leaves bold and italic as the text had them.
    static std::optional<AppError> readText(CardText& text, const CardFormReader& reader,
                                            Colours colours = Colours::Strict);

    // Sets the object of one item line. A text whose colour is not a whole number is not
    // built; the error says so.
    static std::optional<AppError> apply(CardSide& side, const CardFormReader& reader,
                                         const CardFormReader::Item& item,
                                         NameTest test = NameTest::Exact);

    struct Result {
        CardSide side;
        int headFields = 0;
        QList<AppError> errors;  // one per object that could not be built
    };
    // Reads a whole file's lines onto `start` (loading does not clear a side first).
    static Result read(const QStringList& lines, CardFormReader& reader, CardSide start = {},
                       NameTest test = NameTest::Exact);

    // A colour field as a text object takes it: a whole number in 32 bits, blanks at both
    // ends allowed; nothing otherwise.
    static std::optional<qint32> colourValue(const QString& text);
    // The box of the current-object variables.
    static CardBox boxOf(const SharedState& state);
};

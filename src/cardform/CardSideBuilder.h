#pragma once

#include <QStringList>

#include "cardform/CardFormReader.h"
#include "cardform/CardSide.h"
#include "cardform/UnbuiltObjects.h"

struct CurrentObject;
struct LayoutHeader;

// Reads a layout file onto a card side value: each item line sets the object it designates and
// leaves the others, as the designer's loaders build their objects. An object whose line holds
// a value it cannot take (a text colour that is no whole number, a slot number outside the
// slots, a box that cannot be drawn) is not built; the result tells them all at once. The head
// fields are the layout header's after line 1.
class CardSideBuilder : public CardFormHandler {
  public:
    struct Result {
        CardSide side;
        int headFields = 0;
        UnbuiltObjects unbuilt;  // one error per object that could not be built
    };

    // Reads a whole file's lines onto `start` (loading does not clear a side first).
    static Result read(const QStringList& lines, LayoutHeader& header, CurrentObject& object,
                       CardSide start = {},
                       CardFormReader::NameTest test = CardFormReader::NameTest::Exact);

    CardSideBuilder(const LayoutHeader& header, CardSide start);

    void head(int fields) override;
    CardText textBefore(int slot) const override;
    CardBarcode barcodeBefore() const override;
    void item(const CardFormItem& item) override;

    Result& result() { return result_; }

  private:
    const LayoutHeader& header_;
    Result result_;
};

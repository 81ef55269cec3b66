#pragma once

#include <QString>

#include <optional>

// A centimetre box of the text and picture dialogs read into whole twips. A value whose twips
// do not fit in 16 bits, and a width or height of zero or less, are refused with a message:
// the object keeps its old value.
namespace CentimetreBox {
enum class Kind { Position, Size };

struct Reading {
    std::optional<qint16> twips;
    QString refusal;  // the message when refused
};

Reading read(const QString& text, Kind kind);

}  // namespace CentimetreBox

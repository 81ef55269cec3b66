#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// Pictures for picture buttons that say what the button does: from the desktop's icon theme
// where it has one, else drawn here.
namespace ButtonIcons {

enum class Picture {
    NewRecord,     // a blank page with a plus
    Search,        // a magnifying glass
    Print,         // a printer
    PrintPreview,  // a page under a magnifying glass
};

QIcon icon(Picture picture);

// The picture drawn here, whatever the theme holds.
QIcon drawn(Picture picture);

// An icon in the common sizes from a drawing made on a square of `designSize` units.
QIcon painted(const std::function<void(QPainter&)>& draw, int designSize);

}  // namespace ButtonIcons

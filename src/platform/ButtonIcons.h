#pragma once

#include <QIcon>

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

}  // namespace ButtonIcons

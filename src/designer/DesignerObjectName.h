#pragma once

#include <QString>

// Which designer object a name designates: "LABEL" n (text slot n − 1 of 30), "IMAGE" n
// (picture slot n − 1 of 10), "PHOTO" in any letter case, exactly "BARCOD1". The first five
// letters are compared upper-cased; n is the number after them.
namespace DesignerObjectName {
enum class Kind { None, Text, Picture, Photo, Barcode };

struct Object {
    Kind kind = Kind::None;
    int slot = -1;  // texts and pictures: 0 to 29 or 0 to 9
};

// A number outside the slots, or any other name, designates no object.
Object resolve(const QString& name);
}  // namespace DesignerObjectName

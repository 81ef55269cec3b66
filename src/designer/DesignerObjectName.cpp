/*
 * Turns an object name into a kind and a zero-based slot, from its first five letters and the
 * number after them.
 */
#include "designer/DesignerObjectName.h"

#include <cmath>

#include "designer/NumberForms.h"

namespace DesignerObjectName {

namespace {

constexpr int TextSlots = 30;
constexpr int PictureSlots = 10;

// The number must be whole and within 1 to count: "LABEL30" gives slot 29, "LABEL31" gives -1.
int slotAfterPrefix(const QString& name, int count) {
    const double number = NumberForms::leadingNumber(QStringView(name).mid(5));
    if (number != std::floor(number) || number < 1 || number > count)
        return -1;
    return static_cast<int>(number) - 1;
}

}  // namespace

Object resolve(const QString& name) {
    const QString prefix = name.left(5).toUpper();
    Object object;
    if (prefix == QLatin1String("LABEL")) {
        object.slot = slotAfterPrefix(name, TextSlots);
        object.kind = object.slot < 0 ? Kind::None : Kind::Text;
    } else if (prefix == QLatin1String("IMAGE")) {
        object.slot = slotAfterPrefix(name, PictureSlots);
        object.kind = object.slot < 0 ? Kind::None : Kind::Picture;
    } else if (prefix == QLatin1String("PHOTO")) {
        // Only the prefix counts here, so "Photo" and "PHOTO7" both give the photo, with slot left
        // at -1.
        object.kind = Kind::Photo;
    } else if (name == QLatin1String("BARCOD1")) {
        object.kind = Kind::Barcode;
    }
    return object;
}

}  // namespace DesignerObjectName

/*
 * Scales the designed photo layout to a height-to-width ratio, capping the height.
 */
#include "desk/PhotoArea.h"

PhotoArea PhotoArea::forRatio(float ratio) {
    PhotoArea area;
    const float height = ratio * DesignedWidth;
    if (height > MaxPhotoHeight) {
        // Ratio 1.5 asks for 3982.5, so the width becomes about 2256.7 and the frame's left about
        // 319.2.
        const float width = MaxPhotoHeight / ratio;
        area.photo.setHeight(MaxPhotoHeight);
        area.photo.setWidth(width);
        area.frame.setWidth(width);
        area.frame.moveLeft((DesignedWidth - width) / 2 + FrameLeft);
    } else {
        area.photo.setHeight(height);
        area.frame.setHeight(height);
    }
    return area;
}

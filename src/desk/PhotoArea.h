#pragma once

#include <QRectF>

// The desk's photo area in twips, single precision: the panel, the frame inside it and the
// photo box inside the frame, as designed and as the photo ratio sizes them.
struct PhotoArea {
    static constexpr float DesignedWidth = 2655;
    static constexpr float DesignedPhotoHeight = 3285;
    static constexpr float DesignedFrameHeight = 3375;
    static constexpr float FrameLeft = 120;
    static constexpr float FrameTop = 120;
    // The photo box never grows higher than this.
    static constexpr float MaxPhotoHeight = 3385;

    QRectF panel{0, 0, 2865, 3600};
    QRectF frame{FrameLeft, FrameTop, DesignedWidth, DesignedFrameHeight};
    // Inside the frame.
    QRectF photo{0, 0, DesignedWidth, DesignedPhotoHeight};

    static PhotoArea designed() { return {}; }
    // The photo box for a ratio r (photo height per unit of width): r times the designed width
    // high, the frame as high; above the largest height the box is that high and 1 / r as
    // wide, the frame as wide and centred on its designed span.
    static PhotoArea forRatio(float ratio);
};

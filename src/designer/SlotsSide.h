#pragma once

#include "designer/CardSide.h"

struct DesignerSlots;
struct SharedState;

// The card side that the designer saves: the objects of its slots that count as present (a
// text with a caption, a picture slot or the photo holding a loaded picture, the barcode while
// it is shown, the background always), each text with the font size of its `LabelFontSize`
// slot, and the head and barcode data as the shared layout variables hold them.
CardSide cardSideOf(const DesignerSlots& objects, const SharedState& state);

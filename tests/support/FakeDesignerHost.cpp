/*
 * Records a direction before judging it, so an unknown one is still listed but leaves the canvas
 * size as it was.
 */
#include "support/FakeDesignerHost.h"

void FakeDesignerHost::applyDirection(const QString& direction) {
    directions << direction;
    if (direction == u"가로") {
        objects.canvas.width = 4880;
        objects.canvas.height = 3065;
    } else if (direction == u"세로") {
        objects.canvas.width = 3065;
        objects.canvas.height = 4880;
    }
}

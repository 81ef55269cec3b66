/*
 * Keeps one set of slots that callers edit and the canvas draws, so a change shows only after
 * objectsChanged() refreshes it.
 */
#include "support/RecordingDesignerHost.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerGeometry.h"

RecordingDesignerHost::RecordingDesignerHost() {
    window_.setGeometry(70, 60, 330, 260);
    // The canvas is parented to `window_`, which is declared after the slots and handling and so
    // is destroyed before them.
    canvas_ = new DesignerCanvas(slots_, handling_, &window_);
    window_.show();
}

RecordingDesignerHost::~RecordingDesignerHost() = default;

void RecordingDesignerHost::objectsChanged() {
    ++changes;
    canvas_->refresh();
}

void RecordingDesignerHost::applyDirection(const QString& direction) {
    directions << direction;
    // An unknown direction is still recorded but leaves the canvas size as it was.
    if (const auto size = DesignerGeometry::forDirection(direction)) {
        slots_.canvas.width = size->canvasWidth;
        slots_.canvas.height = size->canvasHeight;
    }
}

QImage RecordingDesignerHost::canvasImage() {
    return canvas_->grab().toImage();
}

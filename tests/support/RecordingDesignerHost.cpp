#include "support/RecordingDesignerHost.h"

#include "designer/DesignerGeometry.h"
#include "platform/PictureCanvas.h"

RecordingDesignerHost::RecordingDesignerHost() {
    window_.setGeometry(70, 60, 330, 260);
    canvas_ = new PictureCanvas(&window_);
    window_.show();
    objectsChanged();
    changes = 0;
}

RecordingDesignerHost::~RecordingDesignerHost() = default;

void RecordingDesignerHost::objectsChanged() {
    ++changes;
    canvas_->placement().setRect(QRectF(0, 0, slots_.canvas.width, slots_.canvas.height));
    if (slots_.canvas.image.isNull())
        canvas_->dropPicture();
    else
        canvas_->setPicture(slots_.canvas.image);
}

void RecordingDesignerHost::applyDirection(const QString& direction) {
    directions << direction;
    if (const auto size = DesignerGeometry::forDirection(direction)) {
        slots_.canvas.width = size->canvasWidth;
        slots_.canvas.height = size->canvasHeight;
    }
}

QImage RecordingDesignerHost::canvasImage() {
    return canvas_->grab().toImage();
}

/*
 * Runs two modal dialogs over a VideoCapture that the caller owns. The source dialog works live:
 * each slider move goes straight to the capture, so closing it takes nothing back. The format
 * dialog only gathers a choice and changes the capture after OK, when the chosen format differs
 * from the current one.
 */
#include "photo/CaptureDriverDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/capture/VideoCapture.h"

namespace {

// A Close button reports through rejected, so the box needs both connections even where it has no
// OK button.
QDialogButtonBox* buttons(QDialog& dialog, QDialogButtonBox::StandardButtons which) {
    auto* box = new QDialogButtonBox(which, &dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

}  // namespace

void CaptureDriverDialogs::showSource(VideoCapture& capture, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SourceDialog"));
    dialog.setWindowTitle(QStringLiteral("Source"));
    auto* form = new QFormLayout(&dialog);
    const QList<VideoCapture::ColourControl> controls = capture.colourControls();
    if (controls.isEmpty())
        form->addRow(new QLabel(QStringLiteral("이 장치에는 조정할 수 있는 항목이 없습니다.")));
    for (const VideoCapture::ColourControl& control : controls) {
        auto* slider = new QSlider(Qt::Horizontal, &dialog);
        slider->setObjectName(control.label);
        slider->setRange(control.minimum, control.maximum);
        slider->setValue(control.value);
        // Connected after setRange and setValue, so that filling in the slider sends nothing to
        // the source.
        QObject::connect(slider, &QSlider::valueChanged, &dialog,
                         [&capture, label = control.label](int value) {
                             capture.setColourControl(label, value);
                         });
        form->addRow(control.label, slider);
    }
    form->addRow(buttons(dialog, QDialogButtonBox::Close));
    dialog.exec();
}

std::optional<AppError> CaptureDriverDialogs::showFormat(VideoCapture& capture, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FormatDialog"));
    dialog.setWindowTitle(QStringLiteral("Format"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("formats"));
    const QList<VideoFormat> formats = capture.formats();
    for (const VideoFormat& format : formats)
        list->addItem(format.label());
    // indexOf gives -1 when the current format is not in the list; no row is then selected, and OK
    // without a row ends like Cancel.
    if (capture.currentFormat())
        list->setCurrentRow(int(formats.indexOf(*capture.currentFormat())));
    layout->addWidget(list);
    layout->addWidget(buttons(dialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    const VideoFormat chosen = formats[list->currentRow()];
    // An empty current format differs from every choice, so the chosen one is then set; an equal
    // one is left alone to spare a restart.
    if (capture.currentFormat() == chosen)
        return std::nullopt;
    AppError error;
    if (!capture.setFormat(chosen, &error))
        return error;
    return std::nullopt;
}

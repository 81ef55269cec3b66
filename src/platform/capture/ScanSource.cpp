#include "platform/capture/ScanSource.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

ScanSourceChooser::Handler& handler() {
    static ScanSourceChooser::Handler instance;
    return instance;
}

const QList<int> kResolutions = {75, 100, 150, 200, 300, 600};

QString deviceLabel(const ScanDevice& device) {
    const QString label = (device.vendor + u' ' + device.model).trimmed();
    return label.isEmpty() ? device.name : label + QStringLiteral(" (") + device.name + u')';
}

}  // namespace

std::optional<ScanChoice> ScanSourceChooser::choose(QWidget* parent,
                                                    const QList<ScanDevice>& devices,
                                                    const ScanChoice& last) {
    if (handler())
        return handler()(devices, last);

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("입력장치 선택"));
    auto* deviceBox = new QComboBox(&dialog);
    for (const ScanDevice& device : devices)
        deviceBox->addItem(deviceLabel(device), device.name);
    deviceBox->setCurrentIndex(qMax(0, deviceBox->findData(last.device)));
    auto* colour = new QRadioButton(QStringLiteral("컬러"), &dialog);
    auto* grey = new QRadioButton(QStringLiteral("흑백"), &dialog);
    (last.colour ? colour : grey)->setChecked(true);
    auto* modes = new QHBoxLayout;
    modes->addWidget(colour);
    modes->addWidget(grey);
    auto* resolutionBox = new QComboBox(&dialog);
    QList<int> resolutions = kResolutions;
    if (!resolutions.contains(last.resolution) && last.resolution > 0)
        resolutions.append(last.resolution);
    std::sort(resolutions.begin(), resolutions.end());
    for (int dpi : resolutions)
        resolutionBox->addItem(QString::number(dpi), dpi);
    resolutionBox->setCurrentIndex(qMax(0, resolutionBox->findData(last.resolution)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("장치"), deviceBox);
    form->addRow(QStringLiteral("색상"), modes);
    form->addRow(QStringLiteral("해상도 (dpi)"), resolutionBox);
    form->addRow(buttons);

    if (dialog.exec() != QDialog::Accepted || deviceBox->count() == 0)
        return std::nullopt;
    return ScanChoice{deviceBox->currentData().toString(), colour->isChecked(),
                      resolutionBox->currentData().toInt()};
}

void ScanSourceChooser::setHandler(Handler value) {
    handler() = std::move(value);
}

void ScanSourceChooser::clearHandler() {
    handler() = nullptr;
}

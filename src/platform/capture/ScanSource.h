#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// A scanner or camera that SANE offers.
struct ScanDevice {
    QString name;  // SANE's device name, "test:0"
    QString vendor;
    QString model;
};

// What the operator chose for one acquisition.
struct ScanChoice {
    QString device;  // empty: none chosen yet
    bool colour = true;
    int resolution = 300;  // dots per inch
};

// The choice of device, colour or grey and resolution before each acquisition. Windows ask
// through this seam, so that tests answer from a script.
class ScanSourceChooser {
  public:
    // The devices listed by vendor and model, `last` preselected; nullopt when cancelled.
    static std::optional<ScanChoice> choose(QWidget* parent, const QList<ScanDevice>& devices,
                                            const ScanChoice& last);

    using Handler =
        std::function<std::optional<ScanChoice>(const QList<ScanDevice>&, const ScanChoice&)>;
    static void setHandler(Handler handler);
    static void clearHandler();
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

#include "platform/capture/ScanProgress.h"
#include "platform/capture/ScanSource.h"

// SANE's own test backend as the only scanner: SANE_CONFIG_DIR points at a folder whose
// dll.conf names `test` and whose test.conf holds the backend's defaults with the given
// changes (keys as in test.conf: "depth", "test-picture", "three-pass", ...). Its devices
// are "test:0" and "test:1". SANE reads SANE_CONFIG_DIR once per process, so every instance
// rewrites the same folder, which lives as long as the test program.
class SaneTestDevice {
  public:
    explicit SaneTestDevice(const QMap<QString, QString>& changes = {});
    SaneTestDevice(const SaneTestDevice&) = delete;
    SaneTestDevice& operator=(const SaneTestDevice&) = delete;

    // test.conf anew; the next acquisition reads it.
    void configure(const QMap<QString, QString>& changes);
    // No backend at all: SANE lists no device.
    void removeBackend();

  private:
    QString folder_;
};

// Answers the device choice and keeps what it was offered.
class ScanChoiceScript {
  public:
    ScanChoiceScript();
    ~ScanChoiceScript();
    ScanChoiceScript(const ScanChoiceScript&) = delete;
    ScanChoiceScript& operator=(const ScanChoiceScript&) = delete;

    // Each choice answers with this (nullopt: cancelled).
    void answer(std::optional<ScanChoice> choice) { answer_ = std::move(choice); }

    QList<QList<ScanDevice>> offered;  // the devices of each choice
    QList<ScanChoice> preselected;     // `last` of each choice

  private:
    std::optional<ScanChoice> answer_ = ScanChoice{QStringLiteral("test:0"), true, 50};
};

// A progress that records what it was told and can press Cancel once bytes arrived.
class RecordingScanProgress : public ScanProgress {
  public:
    void begin(std::function<void()> cancel) override;
    void advance(qint64 bytesRead, qint64 bytesExpected) override;
    void end() override { ++ends; }

    bool cancelWhileReading = false;
    int begins = 0;
    int ends = 0;
    int cancels = 0;
    qint64 lastExpected = 0;
    qint64 lastRead = 0;

  private:
    std::function<void()> cancel_;
};

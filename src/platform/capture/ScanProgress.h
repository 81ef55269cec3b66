#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;

// What the operator sees while a device reads: modal, with a Cancel that stops the device.
class ScanProgress {
  public:
    virtual ~ScanProgress() = default;
    // The reading starts; `cancel` stops the device (the reading then ends cancelled).
    virtual void begin(std::function<void()> cancel) = 0;
    // Bytes read so far of the expected total (-1: not known, a hand scanner).
    virtual void advance(qint64 bytesRead, qint64 bytesExpected) = 0;
    virtual void end() = 0;
};

// The progress as a modal progress dialog over `parent`.
std::unique_ptr<ScanProgress> makeScanProgressDialog(QWidget* parent);

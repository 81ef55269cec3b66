/*
 * Runs one SANE acquisition from start to end: device list, the operator's choice, mode and
 * resolution, reading, then assembling the frames into one image. The blocking reads happen on a
 * second thread while the calling thread spins an event loop that feeds the progress display. Both
 * share one ScanRun: its counters and cancel flag are atomic, and the caller looks at its status
 * and frames only after joining the thread.
 */
#include "platform/capture/Scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/capture/SaneOptions.h"
#include "platform/capture/ScanImage.h"
#include "platform/capture/ScanProgress.h"
#include "platform/ui/Dialogs.h"

namespace {

// A runaway device must not fill the memory.
constexpr qint64 kMaxScanBytes = qint64(1) << 30;

// Folds the states an operator can remedy, and a cancel, into DeviceNotReady with one common text.
// Other states keep SANE's own number and description.
AppError statusError(SANE_Status status) {
    switch (status) {
        case SANE_STATUS_CANCELLED:
        case SANE_STATUS_DEVICE_BUSY:
        case SANE_STATUS_JAMMED:
        case SANE_STATUS_NO_DOCS:
        case SANE_STATUS_COVER_OPEN:
            return {AppError::DeviceNotReady, Scanner::notReadyText()};
        default:
            return {int(status), QString::fromUtf8(sane_strstatus(status))};
    }
}

// What the reading thread hands back.
struct ScanRun {
    SANE_Status status = SANE_STATUS_GOOD;
    QList<ScanFrame> frames;
    std::atomic<qint64> bytesRead{0};
    // -1 while the total is unknown: before the first frame's parameters arrive, or when the
    // device cannot tell its number of lines.
    std::atomic<qint64> bytesExpected{-1};
    std::atomic<bool> cancelled{false};
};

// Every frame of one scan, each read to its end. Runs on the reading thread.
void readFrames(SANE_Handle handle, ScanRun& run) {
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (;;) {
        // Each pass reads one frame. A three-pass device needs sane_start again for every colour,
        // and the parameters are only certain once it has succeeded.
        SANE_Status status = sane_start(handle);
        ScanFrame frame;
        if (status == SANE_STATUS_GOOD)
            status = sane_get_parameters(handle, &frame.parameters);
        if (status != SANE_STATUS_GOOD) {
            run.status = status;
            return;
        }
        const SANE_Parameters& p = frame.parameters;
        const bool singleColour = p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN ||
                                  p.format == SANE_FRAME_BLUE;
        // Set from the first frame alone. A device that sends each colour separately delivers
        // three such frames: 1000 lines of 500 bytes make 1500000 bytes expected, against 500000
        // for a single grey or RGB frame.
        if (run.frames.isEmpty())
            run.bytesExpected =
                p.lines > 0 ? qint64(p.lines) * p.bytes_per_line * (singleColour ? 3 : 1) : -1;
        for (;;) {
            SANE_Int length = 0;
            status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
            if (status == SANE_STATUS_EOF)
                break;
            // Checked before the append and against the bytes of all frames so far, so the data
            // kept never exceeds the limit.
            if (status == SANE_STATUS_GOOD && run.bytesRead + length > kMaxScanBytes)
                status = SANE_STATUS_NO_MEM;
            if (status != SANE_STATUS_GOOD) {
                // The unfinished frame is dropped here; run.frames holds complete frames only.
                run.status = status;
                return;
            }
            frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
            run.bytesRead += length;
        }
        run.frames.append(std::move(frame));
        if (p.last_frame)
            return;
    }
}

// Reads on a thread of its own while the progress shows and events are processed.
void readWithProgress(SANE_Handle handle, ScanRun& run, ScanProgress& progress) {
    QEventLoop loop;
    // A device may end a cancelled frame as if it were complete: the press itself counts.
    progress.begin([handle, &run] {
        // Set before the device is told, so the flag already stands when the interrupted read
        // returns.
        run.cancelled = true;
        sane_cancel(handle);
    });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &loop,
                     [&] { progress.advance(run.bytesRead, run.bytesExpected); });
    ticker.start(100);
    std::thread reader([&] {
        readFrames(handle, run);
        // Queued, because a quit that came before exec() would be lost; the posted event waits
        // until the loop runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();
    if (run.cancelled)
        run.status = SANE_STATUS_CANCELLED;
    ticker.stop();
    // A last update, so that a scan shorter than one tick still shows its final count.
    progress.advance(run.bytesRead, run.bytesExpected);
    progress.end();
}

}  // namespace

const QString& Scanner::notReadyText() {
    static const QString text =
        QStringLiteral("입력장치가 준비되지 않았거나, 작업이 취소되었습니다.");
    return text;
}

Scanner::Result Scanner::acquire(QWidget* parent, const ScanChoice& last, ScanProgress* progress) {
    Result result;
    result.choice = last;
    SANE_Int version = 0;
    SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        result.error = statusError(status);
        return result;
    }
    // Locals are destroyed in reverse order, so Closing below closes the device before this guard
    // ends SANE, on each return path.
    struct SaneEnd {
        ~SaneEnd() { sane_exit(); }
    } saneEnd;

    const SANE_Device** list = nullptr;
    QList<ScanDevice> devices;
    // SANE_FALSE asks for network devices too. The list ends with a null pointer and belongs to
    // SANE, hence the copies into QString.
    if (sane_get_devices(&list, SANE_FALSE) == SANE_STATUS_GOOD && list) {
        for (const SANE_Device** d = list; *d; ++d)
            devices.append({QString::fromUtf8((*d)->name), QString::fromUtf8((*d)->vendor),
                            QString::fromUtf8((*d)->model)});
    }
    // Without a device the chooser is not asked, and the outcome is the same as a cancelled
    // choice.
    const std::optional<ScanChoice> choice =
        devices.isEmpty() ? std::nullopt : ScanSourceChooser::choose(parent, devices, last);
    if (!choice) {
        result.error = {AppError::DeviceNotReady, notReadyText()};
        return result;
    }
    result.choice = *choice;

    SANE_Handle handle = nullptr;
    status = sane_open(choice->device.toUtf8().constData(), &handle);
    if (status != SANE_STATUS_GOOD) {
        result.error = statusError(status);
        return result;
    }
    struct Closing {
        SANE_Handle handle;
        ~Closing() { sane_close(handle); }
    } closing{handle};
    SaneOptions options(handle);
    options.setString(SANE_NAME_SCAN_MODE, choice->colour
                                               ? QStringList{SANE_VALUE_SCAN_MODE_COLOR, "Colour"}
                                               : QStringList{SANE_VALUE_SCAN_MODE_GRAY, "Grey"});
    options.setNumber(SANE_NAME_SCAN_RESOLUTION, choice->resolution);

    ScanRun run;
    std::unique_ptr<ScanProgress> dialog;
    if (!progress) {
        dialog = makeScanProgressDialog(parent);
        progress = dialog.get();
    }
    readWithProgress(handle, run, *progress);
    // SANE wants this call after the last frame of a successful scan too; it ends the scan before
    // the device is closed.
    sane_cancel(handle);
    if (run.status != SANE_STATUS_GOOD) {
        result.error = statusError(run.status);
        return result;
    }
    result.image = assembleScan(run.frames, &result.error);
    return result;
}

void Scanner::showFailure(const AppError& error) {
    if (error.number == AppError::DeviceNotReady)
        Dialogs::message(notReadyText(), MsgIcon::Critical);
    else
        Dialogs::message(QString::number(error.number) + u' ' + error.description);
}

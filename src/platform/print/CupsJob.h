#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "platform/AppError.h"

// One print job handed to a CUPS queue. Qt's CUPS engine does not report a job that CUPS
// refused, so print jobs render their pages to PDF and submit the document here, where the
// scheduler's answer is checked.
class CupsJob {
  public:
    // IPP job attributes, such as {"sides", "one-sided"}.
    using Options = QList<std::pair<QByteArray, QByteArray>>;

    // Submits a PDF document as one job named `title` to the queue `printer` of the
    // scheduler the environment names (CUPS_SERVER), or the system's. Returns the job id,
    // or nothing with PrinterError and the scheduler's reason when the job was not taken;
    // a job refused half way is cancelled.
    static std::optional<int> submitPdf(const QString& printer, const QString& title,
                                        const QByteArray& document, const Options& options = {},
                                        AppError* error = nullptr);
    // Cancels job `job` of the queue `printer`, so that a card submitted for a record that
    // could not be stored is not printed. False, with the scheduler's reason, when it could
    // not be (the job already printed, or unknown).
    static bool cancel(const QString& printer, int job, AppError* error = nullptr);
    // Lets a job submitted held (job-hold-until=indefinite) print. False, with the
    // scheduler's reason, when it could not be released.
    static bool release(const QString& printer, int job, AppError* error = nullptr);
    // Whether job `job` of the queue `printer` is still held.
    static bool isHeld(const QString& printer, int job);
};

/*
 * Talks to the CUPS scheduler through its C interface and turns the status codes into a result
 * plus an AppError. Submission is a fixed sequence: create the job, start its one document, write
 * the bytes, finish. A failure after creation cancels the job, so no half-sent document stays
 * queued. Cancelling, releasing and asking about a job work later from the id that submission
 * returned. CUPS keeps only its last error, so the text has to be read right after the call that
 * failed.
 */
#include "platform/print/CupsJob.h"

#include <cups/cups.h>

namespace {

// Owns the option array that CUPS allocates. Copying is deleted because two owners would free the
// same array twice.
class CupsOptions {
  public:
    explicit CupsOptions(const CupsJob::Options& options) {
        // cupsAddOption returns the new count and may move the array, so both members are fed back
        // into each call.
        for (const auto& [name, value] : options)
            count_ = cupsAddOption(name.constData(), value.constData(), count_, &options_);
    }
    ~CupsOptions() { cupsFreeOptions(count_, options_); }
    CupsOptions(const CupsOptions&) = delete;
    CupsOptions& operator=(const CupsOptions&) = delete;

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

  private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

AppError refused(const QString& printer, const QString& step) {
    return {AppError::PrinterError,
            QStringLiteral("Printer error: %1 (%2: %3)")
                .arg(printer, step, QString::fromUtf8(cupsLastErrorString()))};
}

}  // namespace

std::optional<int> CupsJob::submitPdf(const QString& printer, const QString& title,
                                      const QByteArray& document, const Options& options,
                                      AppError* error) {
    const QByteArray queue = printer.toUtf8();
    const CupsOptions attributes(options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.toUtf8().constData(),
                                  attributes.count(), attributes.options());
    if (job <= 0) {
        if (error)
            *error = refused(printer, QStringLiteral("job not created"));
        return std::nullopt;
    }
    auto fail = [&](const QString& step) -> std::optional<int> {
        // The reason is taken before the cancel below, whose own outcome would replace it as the
        // last error.
        if (error)
            *error = refused(printer, step);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return std::nullopt;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.toUtf8().constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return fail(QStringLiteral("document not started"));
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.constData(), size_t(document.size())) !=
        HTTP_STATUS_CONTINUE)
        return fail(QStringLiteral("document not sent"));
    // Statuses up to IPP_STATUS_OK_CONFLICTING are successes, so a job whose attributes were
    // ignored or substituted still counts as taken.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) > IPP_STATUS_OK_CONFLICTING)
        return fail(QStringLiteral("document not taken"));
    return job;
}

bool CupsJob::cancel(const QString& printer, int job, AppError* error) {
    if (cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), job, 0) == IPP_STATUS_OK)
        return true;
    if (error)
        *error = refused(printer, QStringLiteral("job %1 not cancelled").arg(job));
    return false;
}

bool CupsJob::release(const QString& printer, int job, AppError* error) {
    ipp_t* request = ippNewRequest(IPP_OP_RELEASE_JOB);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // cupsDoRequest frees the request itself, so only the answer is deleted here; ippDelete
    // accepts null when none came.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/"));
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return true;
    if (error)
        *error = refused(printer, QStringLiteral("job %1 not released").arg(job));
    return false;
}

bool CupsJob::isHeld(const QString& printer, int job) {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users. When the query fails the count is not positive, the
    // loop is skipped and the answer is false.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.toUtf8().constData(), 0,
                                   CUPS_WHICHJOBS_ACTIVE);
    bool held = false;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id == job)
            held = jobs[i].state == IPP_JSTATE_HELD;
    }
    cupsFreeJobs(count, jobs);
    return held;
}

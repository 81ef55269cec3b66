#pragma once

#include <QString>

#include "platform/AppError.h"

// The card jobs this program keeps held in a queue until their record is stored. Each held
// job is noted in a file of the program folder for as long as it is held, so that the jobs a
// process left held when it died can be cancelled at the next start: a card must never come
// out without its record.
class HeldPrintJobs {
  public:
    // Notes the held job `job` of the queue `printer`; false, with the error, when the note
    // cannot be written.
    static bool note(const QString& printer, int job, AppError* error = nullptr);
    // The job was released or cancelled.
    static void forget(int job);
    // Cancels the jobs still held that processes no longer running noted; how many.
    static int cancelLeftOver();
    // At start: cancels them and tells the operator how many, when any.
    static void cancelLeftOverAndTell();

    static QString folder();
};

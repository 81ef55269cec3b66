#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// A job as the scheduler that CUPS_SERVER names received it, read back by IPP
// Get-Job-Attributes.
namespace CupsJobInfo {

// IPP job states.
enum State {
    Pending = 3,
    Held = 4,
    Processing = 5,
    Stopped = 6,
    Cancelled = 7,
    Aborted = 8,
    Completed = 9
};

// Each attribute's first value as text (keywords, names, numbers); empty when the scheduler
// knows no such job.
QMap<QByteArray, QString> attributes(int job);
int state(int job);
// Waits up to `ms` for the job to reach one of `states`; the state it has then.
int waitForState(int job, const QList<int>& states, int ms = 30000);

}  // namespace CupsJobInfo

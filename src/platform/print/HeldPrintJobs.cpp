/*
 * Keeps one small file per held job, named after the process and the job, with the queue's name
 * inside. Noting and forgetting use this process's own number, while the sweep at start reads the
 * notes that other processes left behind. The sweep has to run before this process notes a job,
 * since its own number counts as dead there and its held jobs would be cancelled.
 */
#include "platform/print/HeldPrintJobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/print/CupsJob.h"
#include "platform/ui/Dialogs.h"

namespace {

// "<pid>-<job>.held", holding the queue's name.
QString noteName(qint64 pid, int job) {
    return QStringLiteral("%1-%2.held").arg(pid).arg(job);
}

// Zero and negative numbers stop before kill, which would take them for process groups.
bool isRunning(qint64 pid) {
    // The process starting now noted nothing yet: a note under its number is a dead one's.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it does, under
    // another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

QString HeldPrintJobs::folder() {
    return Paths::inProgramFolder(QStringLiteral("HeldJobs"));
}

bool HeldPrintJobs::note(const QString& printer, int job, AppError* error) {
    if (!QDir().mkpath(folder())) {
        if (error)
            *error =
                AppError{AppError::PathNotFound, QStringLiteral("Path not found: ") + folder()};
        return false;
    }
    const QString path = folder() + u'/' + noteName(QCoreApplication::applicationPid(), job);
    return RecordFile::writeAtomically(path, printer.toUtf8(), error);
}

void HeldPrintJobs::forget(int job) {
    QFile::remove(folder() + u'/' + noteName(QCoreApplication::applicationPid(), job));
}

int HeldPrintJobs::cancelLeftOver() {
    int cancelled = 0;
    const QDir dir(folder());
    for (const QString& name : dir.entryList({QStringLiteral("*.held")}, QDir::Files)) {
        // Dropping the five characters of ".held" turns "4120-87.held" into "4120-87", so pid 4120
        // and job 87. A name that does not split into exactly two numbers is passed over and its
        // file stays.
        const QStringList parts = name.chopped(5).split(u'-');
        bool pidOk = false;
        bool jobOk = false;
        const qint64 pid = parts.value(0).toLongLong(&pidOk);
        const int job = parts.value(1).toInt(&jobOk);
        if (parts.size() != 2 || !pidOk || !jobOk || isRunning(pid))
            continue;
        QFile file(dir.filePath(name));
        const QString printer =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        file.close();
        // Only a job still held: one released before the process died is a recorded card.
        if (!printer.isEmpty() && CupsJob::isHeld(printer, job) && CupsJob::cancel(printer, job))
            ++cancelled;
        file.remove();
    }
    return cancelled;
}

void HeldPrintJobs::cancelLeftOverAndTell() {
    const int cancelled = cancelLeftOver();
    if (cancelled == 0)
        return;
    Dialogs::message(QStringLiteral("지난번에 프로그램이 발급을 마치지 못하고 끝나, 인쇄를 "
                                    "기다리던 카드 %1장의 인쇄 작업을 취소했습니다.\n발급 "
                                    "내역을 확인하고 필요하면 다시 발급하십시오.")
                         .arg(cancelled),
                     MsgIcon::Warning);
}

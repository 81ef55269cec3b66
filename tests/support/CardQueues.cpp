/*
 * Brings up the printing side of a card test and inspects the jobs that reach it. start installs
 * the fonts, starts the scheduler and adds the queues, in that order; the layout writers produce a
 * front and a back to print. Job numbers are asked of libcups' default server and not of cups_,
 * which serves the documents.
 */
#include "support/CardQueues.h"

#include <cups/cups.h>

#include "support/StripeFonts.h"
#include "support/TestPrintFixture.h"

const QColor CardQueues::picture(255, 0, 0);

bool CardQueues::start(QString* error) {
    if (!StripeFonts::install(error))
        return false;
    const QString driver = QStringLiteral(TEST_SOURCE_DIR "/support/fixtures/cardprinter-pdf.ppd");
    bool ok = cups_.start();
    for (const char* queue : {Smart, Rp90, Office}) {
        // After a failure the remaining queues are skipped, so the error read below is that of the
        // step that failed.
        if (ok)
            ok = cups_.addQueue(QString::fromLatin1(queue), driver);
    }
    if (!ok && error)
        *error = cups_.error();
    return ok;
}

QByteArray CardQueues::received(int job) {
    return cups_.jobDocument(job);
}

int CardQueues::jobCount() {
    cups_job_t* jobs = nullptr;
    // Asks for the jobs of all users and in all states, so a job that has finished or been
    // cancelled still counts.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

// Works by difference, so act must have submitted its jobs by the time it returns; later ones are
// missed.
int CardQueues::jobsGiven(const std::function<void()>& act) {
    const int before = jobCount();
    act();
    return jobCount() - before;
}

int CardQueues::lastJob() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    // Takes the highest id and so does not depend on the order in which the scheduler lists the
    // jobs.
    for (int i = 0; i < count; ++i)
        last = qMax(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

QString CardQueues::writeFront(const QString& programFolder, const QString& head,
                               const QString& name) {
    const QString picturePath = programFolder + QStringLiteral("/pictures/red.png");
    CompositionFixture::writePicture(picturePath, picture);
    const QRectF box = pictureBox();
    // The path is filled in last, so percent signs in it cannot be mistaken for one of the other
    // placeholders.
    return CompositionFixture::writeLines(
        programFolder + QStringLiteral("/Cards/") + name,
        {head,
         QStringLiteral("IMAGE#IMAGE1#%1#%2#%3#%4#%5")
             .arg(box.left())
             .arg(box.top())
             .arg(box.width())
             .arg(box.height())
             .arg(picturePath),
         QStringLiteral("STATIC#LABEL1#0#400#2000#2000#300#NanumGothic#12#0#0#16777215#FRONT")});
}

QString CardQueues::writeBack(const QString& programFolder, const QString& frontName) {
    // Cuts four characters whatever they are, so the name must end in a suffix as long as .cdf:
    // card.cdf becomes card뒤.cdf.
    return CompositionFixture::writeLines(
        programFolder + QStringLiteral("/Cards/") + frontName.chopped(4) + QStringLiteral("뒤.cdf"),
        {QStringLiteral("1#가로#N##"),
         QStringLiteral("STATIC#LABEL1#0#400#600#2000#300#NanumGothic#12#0#0#16777215#BACK")});
}

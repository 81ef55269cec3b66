/*
 * Reads a print job back from the scheduler over IPP. attributes() sends one request and flattens
 * the response into a map of text; state() takes job-state out of that map, and waitForState()
 * repeats state() until a wanted value or the deadline comes.
 */
#include "support/CupsJobInfo.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cups/cups.h>

namespace CupsJobInfo {

QMap<QByteArray, QString> attributes(int job) {
    QMap<QByteArray, QString> found;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    // cupsDoRequest() has freed the request by now, so the response is the one thing left to
    // delete.
    if (!response)
        return found;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // The response also carries operation attributes and nameless group separators, which are
        // not the job's.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a) || ippGetCount(a) < 1)
            continue;
        QString value;
        switch (ippGetValueTag(a)) {
            case IPP_TAG_INTEGER:
            case IPP_TAG_ENUM:
                value = QString::number(ippGetInteger(a, 0));
                break;
            case IPP_TAG_BOOLEAN:
                value = ippGetBoolean(a, 0) ? QStringLiteral("true") : QStringLiteral("false");
                break;
            default:
                if (const char* text = ippGetString(a, 0, nullptr))
                    value = QString::fromUtf8(text);
                break;
        }
        found.insert(QByteArray(ippGetName(a)), value);
    }
    ippDelete(response);
    return found;
}

int state(int job) {
    // A missing job-state becomes an empty string and so 0, which is no State.
    return attributes(job).value("job-state").toInt();
}

int waitForState(int job, const QList<int>& states, int ms) {
    const QDeadlineTimer deadline(ms);
    int now = state(job);
    // The state was read once before this, so ms = 0 still returns a reading; after a timeout the
    // last one comes back, wanted or not.
    while (!states.contains(now) && !deadline.hasExpired()) {
        QThread::msleep(50);
        now = state(job);
    }
    return now;
}

}  // namespace CupsJobInfo

#include "support/FileOpens.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>

FileOpens::FileOpens(const QString& path) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0)
        // Closes are watched too: inotify merges an event with an identical one still queued
        // before it, so that opens in a row would count as one.
        watch_ = inotify_add_watch(fd_, QFile::encodeName(path).constData(),
                                   IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
}

FileOpens::~FileOpens() {
    if (fd_ >= 0)
        close(fd_);
}

int FileOpens::count() {
    if (fd_ < 0)
        return 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW)
                overflowed_ = true;
            else if (event->mask & IN_OPEN)
                ++count_;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return overflowed_ ? INT_MAX : count_;
}

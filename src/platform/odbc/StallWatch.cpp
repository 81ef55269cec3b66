/*
 * Shuts a socket down once its deadline passes, so that a call blocked on it returns. A StallWatch
 * arms an entry in the process-wide Watcher and disarms it in end(), at the latest from its
 * destructor. The Watcher's thread sleeps until the earliest deadline and marks the entries it has
 * fired, which is what end() reports. One mutex guards all that the thread and the callers share.
 */
#include "platform/odbc/StallWatch.h"

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// One thread for every watch of the process; it sleeps until the earliest deadline.
class Watcher {
  public:
    static Watcher& instance() {
        // Never destroyed: the detached thread may still wait on it while the process ends.
        static Watcher* watcher = new Watcher;
        return *watcher;
    }

    std::uint64_t arm(int socket, Clock::time_point deadline) {
        std::lock_guard lock(mutex_);
        // Ids start at 1, which leaves 0 to mean that a StallWatch has nothing armed.
        const std::uint64_t id = ++lastId_;
        watches_[id] = {socket, deadline, false};
        // Statements come one after the other, each deadline later than the last: the thread
        // is woken only when it would otherwise sleep past this one.
        if (deadline < sleepingUntil_)
            wake_.notify_one();
        return id;
    }

    bool disarm(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        const auto found = watches_.find(id);
        const bool fired = found != watches_.end() && found->second.fired;
        if (found != watches_.end())
            watches_.erase(found);
        return fired;
    }

  private:
    struct Watch {
        int socket;
        Clock::time_point deadline;
        bool fired;
    };

    Watcher() {
        // Started in the constructor's body, when the mutex, the condition and the map are already
        // initialised.
        std::thread([this] { watch(); }).detach();
    }

    Clock::time_point earliestDeadline() const {
        Clock::time_point earliest = Clock::time_point::max();
        for (const auto& [id, w] : watches_) {
            // A fired entry stays in the map until it is disarmed; counting its past deadline
            // would make every wait return at once and the thread spin.
            if (!w.fired && w.deadline < earliest)
                earliest = w.deadline;
        }
        return earliest;
    }

    void watch() {
        std::unique_lock lock(mutex_);
        for (;;) {
            const Clock::time_point next = earliestDeadline();
            // Set under the lock that the wait releases, so arm() compares with the real sleep: if
            // the thread sleeps for 10 s more, a deadline in 5 s wakes it and one in 15 s does
            // not.
            sleepingUntil_ = next;
            if (next == Clock::time_point::max())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, next);
            const Clock::time_point now = Clock::now();
            for (auto& [id, w] : watches_) {
                // Under the lock: a watch that is disarmed no longer owns its socket.
                if (!w.fired && w.deadline <= now) {
                    // Shut down, not closed: the descriptor stays with its owner, so its number
                    // cannot pass to another file meanwhile.
                    shutdown(w.socket, SHUT_RDWR);
                    w.fired = true;
                }
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::uint64_t, Watch> watches_;
    std::uint64_t lastId_ = 0;
    Clock::time_point sleepingUntil_ = Clock::time_point::max();
};

}  // namespace

StallWatch::StallWatch(int socket, std::chrono::milliseconds timeout) {
    if (socket >= 0 && timeout.count() > 0)
        id_ = Watcher::instance().arm(socket, Clock::now() + timeout);
}

StallWatch::~StallWatch() {
    end();
}

// Clearing the id makes a second call return false, so the destructor does nothing after an
// explicit end().
bool StallWatch::end() {
    if (!id_)
        return false;
    const bool fired = Watcher::instance().disarm(id_);
    id_ = 0;
    return fired;
}

QSet<int> StallWatch::streamSockets() {
    QSet<int> sockets;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return sockets;
    const int own = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which hold no number, and the descriptor that this listing itself
        // opened.
        if (end == entry->d_name || *end != '\0' || fd == own)
            continue;
        struct stat info {};
        int type = 0;
        socklen_t length = sizeof type;
        if (fstat(static_cast<int>(fd), &info) == 0 && S_ISSOCK(info.st_mode) &&
            getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &length) == 0 &&
            type == SOCK_STREAM)
            sockets.insert(static_cast<int>(fd));
    }
    closedir(dir);
    return sockets;
}

bool StallWatch::closedWhileIdle(int socket) {
    if (socket < 0)
        return false;
    pollfd link{socket, POLLIN | POLLRDHUP, 0};
    // The zero time-out makes poll() answer at once. Readable data counts as closed too, so this
    // is meaningful only while no reply is awaited.
    return poll(&link, 1, 0) > 0 && (link.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR));
}

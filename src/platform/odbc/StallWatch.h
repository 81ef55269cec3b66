#pragma once

#include <QSet>

#include <chrono>
#include <cstdint>

// A driver call on a server connection waits on the server's socket for as long as it takes:
// a server whose processes are stopped, or a link that died without a word, would hold the
// program for good (the server's own statement time-out cannot help a server that does not
// run). While a StallWatch lives, a watch thread shuts the connection's socket down once the
// time-out has passed; the call then returns with the driver's broken-link error.
class StallWatch {
  public:
    // A negative socket watches nothing.
    StallWatch(int socket, std::chrono::milliseconds timeout);
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // Ends the watch before the socket may close; whether the time-out had passed and the
    // socket was shut down.
    bool end();

    // The stream sockets the process holds: the one a new connection adds is its link.
    static QSet<int> streamSockets();
    // Whether the server closed an idle link (it sent its farewell or the link's end while
    // nothing was asked): a server that restarted leaves such links behind.
    static bool closedWhileIdle(int socket);

  private:
    std::uint64_t id_ = 0;
};

/*
 * Caps file size process-wide until destruction restores limit and handler.
 */
#include "support/WriteFailure.h"

#include <csignal>

WriteFailure::WriteFailure(rlim_t maxBytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default this signal kills the process; ignored, oversized writes fail with EFBIG.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = maxBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

WriteFailure::~WriteFailure() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

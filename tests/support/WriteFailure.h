#pragma once

#include <sys/resource.h>

// While it lives, no file can grow beyond a few bytes, so that writes fail even for root
// (which ignores folder permissions).
class WriteFailure {
  public:
    explicit WriteFailure(rlim_t maxBytes = 8);
    ~WriteFailure();
    WriteFailure(const WriteFailure&) = delete;
    WriteFailure& operator=(const WriteFailure&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

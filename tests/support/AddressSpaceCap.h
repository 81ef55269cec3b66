#pragma once

#include <QtGlobal>

#include <sys/resource.h>

// While it lives, the process may map at most `margin` bytes more than it has mapped now, so
// that an allocation beyond that fails (a QImage comes out null) instead of growing the
// process. Root is held to it too.
class AddressSpaceCap {
  public:
    explicit AddressSpaceCap(qint64 margin);
    ~AddressSpaceCap();
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

    // Whether the cap could be set.
    bool active() const { return active_; }

  private:
    rlimit old_{};
    bool active_ = false;
};

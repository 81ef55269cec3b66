#pragma once

#include <array>

// While it lives, the calling thread is held to file permission bits even when the tests run
// as root (which writes a read-only file otherwise): the capabilities that override them are
// dropped from its effective set and put back afterwards.
class PermissionBitsEnforced {
  public:
    PermissionBitsEnforced();
    ~PermissionBitsEnforced();
    PermissionBitsEnforced(const PermissionBitsEnforced&) = delete;
    PermissionBitsEnforced& operator=(const PermissionBitsEnforced&) = delete;

  private:
    bool dropped_ = false;
    std::array<unsigned, 2> effective_{};
};

/*
 * Saves the thread's effective capabilities, clears the two that override file permissions, and on
 * destruction reads the sets again and puts the effective part back.
 */
#include "support/PermissionBits.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
    // Version 3 splits each set into two 32-bit words, hence the array of two; process id 0 means
    // the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

PermissionBitsEnforced::PermissionBitsEnforced() {
    __user_cap_data_struct data[2]{};
    if (!capabilities(data, false))
        return;
    effective_ = {data[0].effective, data[1].effective};
    // Both capability numbers are below 32, so their bits lie in the first word. The permitted set
    // is left alone, which is what allows the destructor to raise them again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    dropped_ = capabilities(data, true);
}

PermissionBitsEnforced::~PermissionBitsEnforced() {
    if (!dropped_)
        return;
    __user_cap_data_struct data[2]{};
    if (!capabilities(data, false))
        return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    capabilities(data, true);
}

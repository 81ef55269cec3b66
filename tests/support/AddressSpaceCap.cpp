/*
 * Caps the address space by lowering the soft RLIMIT_AS to the size mapped now plus the margin,
 * and restores the saved limit on destruction.
 */
#include "support/AddressSpaceCap.h"

#include <QFile>

#include <unistd.h>

namespace {

// The process's mapped size now, from the first field of /proc/self/statm (in pages).
qint64 mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // The count is in pages, hence the multiplication below; an unreadable number gives -1, which
    // leaves the cap unset.
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong(&ok);
    return ok ? pages * sysconf(_SC_PAGESIZE) : -1;
}

}  // namespace

AddressSpaceCap::AddressSpaceCap(qint64 margin) {
    const qint64 mapped = mappedBytes();
    if (mapped < 0 || getrlimit(RLIMIT_AS, &old_) != 0)
        return;
    rlimit capped = old_;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    capped.rlim_cur = rlim_t(mapped + margin);
    // setrlimit refuses a soft limit above the hard one; active_ stays false and the destructor
    // then changes nothing.
    if (old_.rlim_max != RLIM_INFINITY && capped.rlim_cur > old_.rlim_max)
        return;
    active_ = setrlimit(RLIMIT_AS, &capped) == 0;
}

AddressSpaceCap::~AddressSpaceCap() {
    if (active_)
        setrlimit(RLIMIT_AS, &old_);
}

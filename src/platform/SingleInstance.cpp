#include "platform/SingleInstance.h"

#include <QDir>

#include "platform/Paths.h"

SingleInstance::SingleInstance(const QString& folder)
    : path_(QDir(folder).filePath(QStringLiteral("carddesk.lock"))) {
    Paths::ensureFolder(folder);
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

bool SingleInstance::acquire() {
    if (lock_->isLocked())
        return true;
    if (!lock_->tryLock(0))
        return false;
    // Created under the umask, like every file of the program folder it is owner-only.
    Paths::makeOwnerOnly(path_);
    return true;
}

void SingleInstance::release() {
    lock_->unlock();
}

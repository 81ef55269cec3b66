#include "platform/SingleInstance.h"

#include <QDir>

#include "platform/Paths.h"

SingleInstance::SingleInstance(const QString& folder) {
    Paths::ensureFolder(folder);
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("carddesk.lock")));
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

bool SingleInstance::acquire() {
    return lock_->isLocked() || lock_->tryLock(0);
}

void SingleInstance::release() {
    lock_->unlock();
}

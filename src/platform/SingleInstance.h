#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per program folder: an owner-only lock file that the running copy holds.
class SingleInstance {
  public:
    explicit SingleInstance(const QString& folder);
    // True when this copy now holds the lock; false when another running copy holds it.
    bool acquire();
    void release();

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

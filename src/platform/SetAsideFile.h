#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"

// A file moved aside under a hidden name in its own folder, so that a unit of work can still
// undo its removal: put back when the work fails, removed once the work has succeeded.
class SetAsideFile {
  public:
    // Moves the file at `path` aside; nothing and `error` when it cannot be moved.
    static std::optional<SetAsideFile> take(const QString& path, AppError* error);

    // The file back under its own name.
    std::optional<AppError> putBack() const;
    // Removes the file for good.
    void discard() const;

    const QString& original() const { return original_; }
    const QString& aside() const { return aside_; }

  private:
    QString original_;
    QString aside_;
};

#pragma once

#include <QString>

#include <optional>

#include "platform/AppError.h"

// A person's photo file in the photo folder, found ignoring letter case, as the commands that
// remove photos take it. Only a regular file is ever removed: a folder or a link under the
// photo's name is refused.
class DeskPhotoFiles {
  public:
    // The photo's path; empty when there is none, or with `error` when the entry of that name
    // is no regular file.
    static QString regularFile(const QString& folder, const QString& name, AppError* error);
    // Removes the photo `name` of `folder`; FileNotFound when there is none.
    static std::optional<AppError> remove(const QString& folder, const QString& name);
};

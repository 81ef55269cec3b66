#pragma once

#include <optional>

#include "platform/AppError.h"

// What loading the settings met, for the start-up to show; the loading went on after each.
struct SettingsLoad {
    bool fileMissing = false;       // no settings file: every copy is empty
    std::optional<AppError> error;  // the file could not be read, or the photo folder not made
};

// Copies the environment settings file into the shared variables, once at start-up.
class SettingsLoader {
  public:
    // Sets the settings copies from ISSUESETTING.cfg and creates the photo folder. Shows
    // nothing.
    static SettingsLoad UnivName_Get();
};

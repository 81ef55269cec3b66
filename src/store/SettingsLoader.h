#pragma once

// Copies the environment settings file into the shared variables, once at start-up.
class SettingsLoader {
  public:
    // The settings loader (MDIMainForm.UnivName_Get).
    static void UnivName_Get();
};

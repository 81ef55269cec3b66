#pragma once

// Copies the environment settings file into the shared variables, once at start-up.
class SettingsLoader {
  public:
    // Sets the settings copies from ISSUESETTING.cfg and creates the photo folder.
    static void UnivName_Get();
};

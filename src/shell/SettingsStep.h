#pragma once

// The start-up's loading of the environment settings.
namespace SettingsStep {

// SettingsLoader::UnivName_Get, then what it met in its message boxes: "환경설정 화일을 찾을 수
// 없습니다." (critical) for a missing file, the error box for a failure. The start-up goes on.
void loadSettings();

}  // namespace SettingsStep

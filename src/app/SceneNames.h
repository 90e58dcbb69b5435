/*
 * Gives each scene name one spelling, shared by the code that reads a scene ahead and the code
 * that loads it.
 */
#pragma once

/// The scenes that start-up moves through.
namespace scene_names
{

// GameSession reads this scene ahead on a worker thread and then loads it as the first one, so
// both steps must use the same name.
inline constexpr const char* Prelaunch = "prelaunch";
inline constexpr const char* Logo = "logo";
inline constexpr const char* Launch = "launch";
inline constexpr const char* Relaunch = "relaunch";
inline constexpr const char* Prologue = "prologue";
inline constexpr const char* PrologueSkip = "prologueskip";
inline constexpr const char* TutorialEntry = "tutorialentry";
inline constexpr const char* TutorialInitialize = "tutorialinitialize";
inline constexpr const char* Tutorial = "tutorial";
inline constexpr const char* UserCreate = "usercreate";
inline constexpr const char* AssetWaitDefault = "assetwait_default";
inline constexpr const char* AssetWaitAfterTutorial = "assetwait_aftertutorial";
inline constexpr const char* AssetWaitBeforeSuddenMulti = "assetwait_beforesuddenmulti";
inline constexpr const char* Battle = "battle";
inline constexpr const char* HomeInitialize = "homeinitialize";

} // namespace scene_names

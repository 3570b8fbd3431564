#pragma once

#include <string>

#include "engine/tasks.h"

namespace game {

// Tab 2 as the engine's second scene, shared by both tabs: created and shown on request,
// switched back and forth with tab 1's scene, and destroyed. Tab 1 lives in "Main" (the scene
// the application starts with), tab 2 in "Main2", build index 1. Both stay loaded and run;
// the active scene reads input, paints and plays sounds. Main thread only, except
// activeSceneName.
class SceneLoader {
 public:
  static constexpr int kSecondTabBuildIndex = 1;
  // What the menu shows once tab 2 was closed, whatever the outcome.
  static constexpr const char* kClosedText = "Đã tắt Tab 2 và giải phóng tài nguyên";

  // A task that loads the scene of that build index if it is not loaded yet (across frames)
  // and shows it; nothing when it is already the active scene. Run it with the task runner.
  static engine::Tasks::Task loadNewScene(int buildIndex);
  static void switchToNew();
  static void switchToOld();
  // Runs tab 2's application exit and unloads its scene; at the next frame its root goes, and
  // with it every thread, connection and piece of state of tab 2.
  static void unloadNew();

  // The active scene's name on the main thread; the empty text elsewhere or with no engine.
  static std::string activeSceneName();
  static bool newSceneLoaded();

  // The menu entries: create or show tab 2; back to tab 1; close tab 2 (returns kClosedText
  // for the caller to show). The first two also stop every sound.
  static void createOrSwitchSecondTab();
  static void switchBackToFirstTab();
  static std::string closeSecondTab();
};

}  // namespace game

/*
 * Keeps a second scene beside the starting one and moves the active role between them. The task
 * from loadNewScene loads over several calls, then hands over to switchToNew; switchToOld goes
 * back and unloadNew removes the scene. They share one static LoaderState, reached through
 * state(), which first checks it against the running engine.
 */
#include "core/scene_loader.h"

#include <memory>
#include <stdexcept>

#include "core/scene_view.h"
#include "core/sound_player.h"
#include "core/task_runner.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tab/tab_root.h"

namespace game {
namespace {

struct LoaderState {
  engine::Engine* engine = nullptr;  // the state belongs to this engine's scenes
  bool oldTaken = false;
  engine::Scene oldScene;
  engine::Scene newScene;
  bool newSceneLoaded = false;
};

// The loader's state for the running engine; a new engine starts it afresh.
LoaderState& state() {
  static LoaderState s;
  engine::Engine* e = engine::Engine::current();
  if (s.engine != e) {
    s = LoaderState{};
    s.engine = e;
  }
  // Handles never repeat in a process, so stale ones (an engine made where an old one was)
  // read as not valid.
  if (!s.newScene.isValid()) s.newSceneLoaded = false;
  // The old scene is whichever is active on the first call with an engine, so that call must
  // precede any switch; loadNewScene makes it before starting a load.
  if (e && (!s.oldTaken || !s.oldScene.isValid())) {
    s.oldScene = e->scenes().active();
    s.oldTaken = true;
  }
  return s;
}

// Binds the given tab for the call, so that TabLink finds its view whichever tab the caller runs
// in.
void setWorldShown(int tabNumber, bool shown) {
  TabRoot* root = TabRoot::of(tabNumber);
  if (!root) return;
  TabScope scope(root->tab());
  TabLink<SceneView>::get().setShown(shown);
}

}  // namespace

engine::Tasks::Task SceneLoader::loadNewScene(int buildIndex) {
  std::shared_ptr<engine::SceneOperation> load;
  // The captured pointer keeps the load alive between calls; true asks for another call, false
  // ends the task.
  return [buildIndex, load]() mutable {
    engine::Engine* e = engine::Engine::current();
    if (!e) return false;
    LoaderState& s = state();
    if (!load) {
      if (e->scenes().active().buildIndex() == buildIndex) return false;
      // With the scene loaded but not active, load stays null and control falls through to the
      // switch.
      if (!s.newSceneLoaded) load = e->scenes().loadAdditive(buildIndex);
    }
    if (load) {
      // Throws before the shared state changes, so newSceneLoaded stays false and a later request
      // can load again.
      if (load->failed())
        throw std::runtime_error("the scene " + std::to_string(buildIndex) + " cannot be loaded");
      if (!load->done()) return true;
      s.newScene = load->scene();
      s.newSceneLoaded = true;
      load.reset();
    }
    switchToNew();
    return false;
  };
}

void SceneLoader::switchToNew() {
  LoaderState& s = state();
  if (s.oldScene.isValid()) setWorldShown(1, false);
  if (!s.newScene.isValid() || !s.engine) {
    engine::log::warning("the new scene is not valid");
    return;
  }
  s.engine->scenes().setActive(s.newScene);
  setWorldShown(2, true);
  engine::log::debug("switched to the new scene " + s.newScene.name());
}

void SceneLoader::switchToOld() {
  LoaderState& s = state();
  if (s.newScene.isValid()) setWorldShown(2, false);
  if (!s.oldScene.isValid() || !s.engine) {
    engine::log::warning("the old scene is not valid");
    return;
  }
  s.engine->scenes().setActive(s.oldScene);
  setWorldShown(1, true);
  engine::log::debug("switched back to the old scene " + s.oldScene.name());
}

void SceneLoader::unloadNew() {
  LoaderState& s = state();
  if (!s.newSceneLoaded || !s.newScene.isValid() || !s.engine) {
    engine::log::warning("the new scene is not loaded or not valid");
    return;
  }
  // Never leave the screen on a scene that is going away.
  if (s.engine->scenes().active() == s.newScene) switchToOld();
  // The exit needs the tab's root, which goes with the scene, so it comes before the unload.
  if (TabRoot* root = TabRoot::of(2)) root->applicationExit();
  s.engine->scenes().unload(s.newScene);
  // Cleared so that the next request loads afresh.
  s.newScene = engine::Scene{};
  s.newSceneLoaded = false;
  engine::log::debug("unloaded the new scene");
}

std::string SceneLoader::activeSceneName() {
  engine::Engine* e = engine::Engine::current();
  return e ? e->scenes().activeName() : std::string();
}

bool SceneLoader::newSceneLoaded() { return state().newSceneLoaded; }

void SceneLoader::createOrSwitchSecondTab() {
  TaskRunner::getRunner().run(loadNewScene(kSecondTabBuildIndex));
  SoundFunc::stopAll();
}

void SceneLoader::switchBackToFirstTab() {
  switchToOld();
  SoundFunc::stopAll();
}

std::string SceneLoader::closeSecondTab() {
  unloadNew();
  return kClosedText;
}

}  // namespace game

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/behaviour.h"

// Scenes by name and build index. A scene is a set of behaviours made by the factory that
// was registered for it; the build index is the order of registration. The scene with build
// index 0 is loaded when the engine starts. Loads and unloads take effect at the start of
// the next frame, so a caller sees them complete across frames.
namespace engine {

class Scenes;

// A handle to a loaded scene; it turns invalid once the scene is unloaded (or the engine
// is gone: handles are unique in the process, so a stale one never names a new scene). The
// null handle (id 0) is never valid.
class Scene {
 public:
  Scene() = default;

  uint32_t handle() const { return id_; }
  bool isValid() const;
  // Empty for an invalid handle.
  std::string name() const;
  // -1 for an invalid handle.
  int buildIndex() const;

  friend bool operator==(const Scene&, const Scene&) = default;

 private:
  friend class Scenes;
  explicit Scene(uint32_t id) : id_(id) {}
  uint32_t id_ = 0;
};

// The progress of a load or an unload.
class SceneOperation {
 public:
  bool done() const { return done_; }
  // The loaded scene once done (invalid for an unload or a failed load).
  Scene scene() const { return scene_; }
  bool failed() const { return failed_; }

 private:
  friend class Scenes;
  bool done_ = false;
  bool failed_ = false;
  Scene scene_;
};

class Scenes {
 public:
  using Factory = std::function<std::vector<std::unique_ptr<Behaviour>>()>;

  Scenes();
  ~Scenes();
  Scenes(const Scenes&) = delete;
  Scenes& operator=(const Scenes&) = delete;

  // Adds a scene to the build list; returns its build index.
  int add(std::string name, Factory factory);
  int buildCount() const { return static_cast<int>(build_.size()); }
  // -1 when no scene of that name is registered.
  int buildIndexOf(const std::string& name) const;

  // Asks for the scene to be loaded beside the loaded ones. An unknown index fails at once.
  std::shared_ptr<SceneOperation> loadAdditive(int buildIndex);
  // Asks for a loaded scene to be unloaded; its behaviours are destroyed at the next frame.
  // Null when the handle is not valid or an unload is already pending for it.
  std::shared_ptr<SceneOperation> unload(Scene scene);

  // The loaded scenes in load order.
  int loadedCount() const { return static_cast<int>(loaded_.size()); }
  Scene at(int position) const;
  Scene byName(const std::string& name) const;

  // False for a handle that is not loaded.
  bool setActive(Scene scene);
  Scene active() const;
  // The active scene's name on the main thread (the one that made the engine); the empty
  // text on any other thread, where scene state must not be read.
  std::string activeName() const;

  // Applies pending unloads then loads: called by the engine at the start of each frame.
  void applyPending();
  bool hasPending() const { return !pendingLoads_.empty() || !pendingUnloads_.empty(); }

  // Every behaviour of every loaded scene, in load order; of the active scene only.
  void forEachBehaviour(const std::function<void(Behaviour&)>& visit) const;
  void forEachActiveBehaviour(const std::function<void(Behaviour&)>& visit) const;
  void clear();

 private:
  friend class Scene;
  struct Build {
    std::string name;
    Factory factory;
  };
  struct Loaded {
    uint32_t id;
    int buildIndex;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
    bool unloading = false;
  };
  struct PendingLoad {
    int buildIndex;
    std::shared_ptr<SceneOperation> op;
  };
  struct PendingUnload {
    uint32_t id;
    std::shared_ptr<SceneOperation> op;
  };

  const Loaded* find(uint32_t id) const;

  std::vector<Build> build_;
  std::vector<Loaded> loaded_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<PendingUnload> pendingUnloads_;
  uint32_t activeId_ = 0;
  std::thread::id mainThread_;
  bool registered_ = false;
};

}  // namespace engine

/*
 * Keeps the registered scenes and the loaded ones made from them, and answers scene handles
 * through one process-wide pointer. Valid requests to load or unload are only queued; applyPending
 * carries them out later, unloads first, and marks their operations done. A handle holds just an
 * id that is looked up afresh at each question, so an unloaded scene is simply not found. The
 * pointer and the id counter are atomic, but the lists have no lock.
 */
#include "engine/scenes.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/log.h"

namespace engine {
namespace {

// The scenes that handles refer to: one engine at a time owns them.
std::atomic<const Scenes*> gScenes{nullptr};
// Starts at 1 because 0 is the null handle. A load that fails still uses up its id.
std::atomic<uint32_t> gNextId{1};

}  // namespace

// Stays true while an unload is pending: the scene leaves the list only in applyPending.
bool Scene::isValid() const {
  const Scenes* s = gScenes.load(std::memory_order_acquire);
  return s && s->find(id_) != nullptr;
}

std::string Scene::name() const {
  const Scenes* s = gScenes.load(std::memory_order_acquire);
  const Scenes::Loaded* l = s ? s->find(id_) : nullptr;
  // Build entries are only ever appended, so a stored build index stays in range.
  return l ? s->build_[static_cast<std::size_t>(l->buildIndex)].name : std::string();
}

int Scene::buildIndex() const {
  const Scenes* s = gScenes.load(std::memory_order_acquire);
  const Scenes::Loaded* l = s ? s->find(id_) : nullptr;
  return l ? l->buildIndex : -1;
}

Scenes::Scenes() : mainThread_(std::this_thread::get_id()) {
  const Scenes* expected = nullptr;
  registered_ = gScenes.compare_exchange_strong(expected, this, std::memory_order_acq_rel);
  if (!registered_) log::warning("a second scene list was made; its handles do not resolve");
}

Scenes::~Scenes() {
  // Runs while handles still resolve, so a behaviour's destructor can ask about the scenes that
  // remain.
  clear();
  // A list that never registered must leave the pointer alone, or it would cut off the handles of
  // the one that did.
  if (registered_) gScenes.store(nullptr, std::memory_order_release);
}

int Scenes::add(std::string name, Factory factory) {
  build_.push_back(Build{std::move(name), std::move(factory)});
  return static_cast<int>(build_.size()) - 1;
}

// Names may repeat, as add does not check them; the first one registered wins.
int Scenes::buildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// A bad index gives an operation already done and failed, not null. Asking twice for the same
// index loads two scenes, each with its own id.
std::shared_ptr<SceneOperation> Scenes::loadAdditive(int buildIndex) {
  auto op = std::make_shared<SceneOperation>();
  if (buildIndex < 0 || buildIndex >= buildCount()) {
    log::warning("no scene with build index " + std::to_string(buildIndex));
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  pendingLoads_.push_back(PendingLoad{buildIndex, op});
  return op;
}

std::shared_ptr<SceneOperation> Scenes::unload(Scene scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(),
                         [&](const Loaded& l) { return l.id == scene.id_; });
  if (it == loaded_.end() || it->unloading) return nullptr;
  it->unloading = true;
  auto op = std::make_shared<SceneOperation>();
  pendingUnloads_.push_back(PendingUnload{scene.id_, op});
  return op;
}

Scene Scenes::at(int position) const {
  if (position < 0 || position >= loadedCount()) return Scene();
  return Scene(loaded_[static_cast<std::size_t>(position)].id);
}

Scene Scenes::byName(const std::string& name) const {
  for (const Loaded& l : loaded_) {
    if (build_[static_cast<std::size_t>(l.buildIndex)].name == name) return Scene(l.id);
  }
  return Scene();
}

bool Scenes::setActive(Scene scene) {
  if (!find(scene.id_)) return false;
  activeId_ = scene.id_;
  return true;
}

Scene Scenes::active() const { return find(activeId_) ? Scene(activeId_) : Scene(); }

std::string Scenes::activeName() const {
  if (std::this_thread::get_id() != mainThread_) return {};
  const Loaded* l = find(activeId_);
  return l ? build_[static_cast<std::size_t>(l->buildIndex)].name : std::string();
}

// The result points into loaded_ and holds only until a scene is added or removed.
const Scenes::Loaded* Scenes::find(uint32_t id) const {
  if (id == 0) return nullptr;
  for (const Loaded& l : loaded_) {
    if (l.id == id) return &l;
  }
  return nullptr;
}

void Scenes::applyPending() {
  std::vector<PendingUnload> unloads;
  // Swapped out first, so an unload asked for by a dying behaviour joins a fresh queue for the
  // next call and leaves the list being walked alone.
  unloads.swap(pendingUnloads_);
  for (PendingUnload& u : unloads) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.id == u.id; });
    if (it != loaded_.end()) {
      // Take the behaviours out first so that a destructor asking about scenes sees a
      // consistent list.
      std::vector<std::unique_ptr<Behaviour>> dying = std::move(it->behaviours);
      loaded_.erase(it);
      while (!dying.empty()) dying.pop_back();
    }
    u.op->done_ = true;
  }
  // With scenes 1, 2 and 3 loaded and 2 active, unloading 2 makes 1 active. With none left the id
  // is 0, and the first load below takes its place.
  if (!find(activeId_)) activeId_ = loaded_.empty() ? 0 : loaded_.front().id;

  std::vector<PendingLoad> loads;
  // Taken after the unloads: a load asked for by a dying behaviour still happens in this call,
  // while one asked for by a factory waits for the next.
  loads.swap(pendingLoads_);
  for (PendingLoad& p : loads) {
    const Build& b = build_[static_cast<std::size_t>(p.buildIndex)];
    Loaded l{gNextId.fetch_add(1), p.buildIndex, {}, false};
    try {
      // A scene without a factory loads with no behaviours. The new scene is not in the list yet
      // while its factory runs.
      if (b.factory) l.behaviours = b.factory();
    } catch (const std::exception& e) {
      log::error("scene " + b.name + " failed to load: " + e.what());
      p.op->failed_ = true;
      p.op->done_ = true;
      continue;
    }
    // The visiting methods dereference each pointer unchecked, so nulls must go here.
    l.behaviours.erase(std::remove(l.behaviours.begin(), l.behaviours.end(), nullptr), l.behaviours.end());
    p.op->scene_ = Scene(l.id);
    p.op->done_ = true;
    loaded_.push_back(std::move(l));
    if (activeId_ == 0) activeId_ = loaded_.back().id;
  }
}

// The visitor may call loadAdditive or unload, which only queue, but not applyPending or clear,
// which change the lists being walked.
void Scenes::forEachBehaviour(const std::function<void(Behaviour&)>& visit) const {
  for (const Loaded& l : loaded_) {
    for (const auto& b : l.behaviours) visit(*b);
  }
}

void Scenes::forEachActiveBehaviour(const std::function<void(Behaviour&)>& visit) const {
  if (const Loaded* l = find(activeId_)) {
    for (const auto& b : l->behaviours) visit(*b);
  }
}

void Scenes::clear() {
  pendingLoads_.clear();
  pendingUnloads_.clear();
  // Scenes go last to first, each leaving the list before its behaviours are destroyed, also from
  // the last.
  while (!loaded_.empty()) {
    std::vector<std::unique_ptr<Behaviour>> dying = std::move(loaded_.back().behaviours);
    loaded_.pop_back();
    while (!dying.empty()) dying.pop_back();
  }
  activeId_ = 0;
}

}  // namespace engine

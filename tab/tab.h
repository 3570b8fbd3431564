#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/thread.h"

namespace game {

class Tab;

// A thread started for a tab. It runs with its tab bound, so Tab::current() is that tab.
class TabThread {
 public:
  ~TabThread();
  TabThread(const TabThread&) = delete;
  TabThread& operator=(const TabThread&) = delete;

  const std::string& name() const { return name_; }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Waits for the thread to end. From the thread itself it does nothing: a thread cannot
  // wait for itself, and its owner joins it later.
  void join();
  bool isCurrentThread() const;

 private:
  friend class Tab;
  TabThread() = default;
  std::string name_;
  std::atomic<bool> finished_{false};
  // Set by the thread itself before anything else (other threads may ask while the starter
  // is still storing thread_), cleared once it was joined.
  std::atomic<std::thread::id> id_{};
  std::mutex joinMutex_;  // guards thread_
  std::thread thread_;
};

// One game session. Every per-tab object lives in the tab's state, reached through
// Tab::current().get<T>(): constructed on first use, destroyed with the tab in the reverse
// order of construction.
class Tab {
 public:
  explicit Tab(int number);
  ~Tab();
  Tab(const Tab&) = delete;
  Tab& operator=(const Tab&) = delete;

  int number() const { return number_; }
  bool isSecond() const { return number_ == 2; }

  // The root names the engine's main thread so when it starts; work that only the main thread
  // may do (playing sounds, opening packaged resources) recognises it by this name.
  static constexpr const char* kMainThreadName = "Main";
  static bool onMainThread();

  // The tab bound to the running thread; a thread with no tab bound is a programming error.
  static Tab& current();
  static Tab* currentOrNull();

  template <class T>
  T& get() {
    const std::size_t id = typeId<T>();
    if (Holder* h = slots_[id].load(std::memory_order_acquire)) return *static_cast<T*>(h->object);
    return *static_cast<T*>(create(id, [] {
      auto object = std::make_unique<T>();
      return Holder::of(std::move(object));
    }));
  }

  // The state of T if it was made, else null.
  template <class T>
  T* find() const {
    Holder* h = slots_[typeId<T>()].load(std::memory_order_acquire);
    return h ? static_cast<T*>(h->object) : nullptr;
  }

  // Destroys T's state now; the next get<T>() makes a fresh one.
  template <class T>
  void reset() {
    destroy(typeId<T>());
  }

  // Starts a named thread bound to this tab. Exceptions that escape the body are logged
  // and end the thread; they never cross to another thread.
  std::shared_ptr<TabThread> startThread(
      std::string name, std::function<void()> body,
      engine::ThreadPriority priority = engine::ThreadPriority::Normal);

  // Set once the tab begins to close; loops of the tab's threads end when they see it.
  bool closing() const { return closing_.load(std::memory_order_acquire); }

  // Hooks run when the tab closes, newest first, before its threads are joined: they stop
  // blocking work (for example shut a socket down) so that the joins return.
  int addCloseHook(std::function<void()> hook);
  void removeCloseHook(int id);

  static constexpr std::size_t kMaxStateTypes = 1024;

 private:
  struct Holder {
    void* object = nullptr;
    std::unique_ptr<void, void (*)(void*)> owner{nullptr, [](void*) {}};

    template <class T>
    static std::unique_ptr<Holder> of(std::unique_ptr<T> object) {
      auto h = std::make_unique<Holder>();
      h->object = object.get();
      h->owner = std::unique_ptr<void, void (*)(void*)>(object.release(),
                                                        [](void* p) { delete static_cast<T*>(p); });
      return h;
    }
  };

  static std::size_t nextTypeId();
  template <class T>
  static std::size_t typeId() {
    static const std::size_t id = nextTypeId();
    return id;
  }

  void* create(std::size_t id, const std::function<std::unique_ptr<Holder>()>& make);
  void destroy(std::size_t id);

  const int number_;
  std::atomic<bool> closing_{false};
  std::array<std::atomic<Holder*>, kMaxStateTypes> slots_{};
  std::recursive_mutex stateMutex_;
  std::vector<std::pair<std::size_t, std::unique_ptr<Holder>>> created_;  // construction order

  std::mutex threadMutex_;
  std::vector<std::shared_ptr<TabThread>> threads_;

  std::mutex hookMutex_;
  int nextHookId_ = 1;
  std::vector<std::pair<int, std::function<void()>>> closeHooks_;
};

// Binds a tab to the running thread for a scope; the previous binding returns after it.
class TabScope {
 public:
  explicit TabScope(Tab& tab);
  ~TabScope();
  TabScope(const TabScope&) = delete;
  TabScope& operator=(const TabScope&) = delete;

 private:
  Tab* previous_;
};

}  // namespace game

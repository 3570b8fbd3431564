/*
 * Keeps each tab's state objects, threads and close hooks, and binds a tab to the running thread
 * through a thread-local pointer. State is made under stateMutex_, listed in created_ for its
 * later destruction and published in slots_, which get() and find() read without a lock. A started
 * thread binds its tab before it runs its body. Closing has a fixed order: the closing flag, the
 * hooks, the joins, then the state objects, so a thread being joined can still use the state.
 */
#include "tab/tab.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/log.h"

namespace game {
namespace {
thread_local Tab* tCurrent = nullptr;
// Shared by all tabs, so a type has the same slot index in each of them.
std::atomic<std::size_t> gNextTypeId{0};
}  // namespace

TabThread::~TabThread() {
  // The last handle can go with state that the thread itself destroys.
  if (isCurrentThread()) {
    // Destroying a std::thread that is still joinable ends the program, and a thread cannot join
    // itself.
    thread_.detach();
    return;
  }
  join();
}

void TabThread::join() {
  if (isCurrentThread()) return;
  std::lock_guard lock(joinMutex_);
  // Of two callers, the second waits for the mutex and then finds nothing left to join.
  if (!thread_.joinable()) return;
  thread_.join();
  // A later thread may be given the same id.
  id_.store(std::thread::id{}, std::memory_order_release);
}

bool TabThread::isCurrentThread() const {
  return id_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

bool Tab::onMainThread() { return engine::currentThreadName() == kMainThreadName; }

Tab::Tab(int number) : number_(number) {}

Tab::~Tab() {
  closing_.store(true, std::memory_order_release);
  TabScope scope(*this);

  std::vector<std::pair<int, std::function<void()>>> hooks;
  {
    std::lock_guard lock(hookMutex_);
    // The hooks are moved out and run without hookMutex_, which is not recursive: a hook may call
    // removeCloseHook() without deadlock.
    hooks.swap(closeHooks_);
  }
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) it->second();

  std::vector<std::shared_ptr<TabThread>> threads;
  {
    std::lock_guard lock(threadMutex_);
    threads.swap(threads_);
  }
  for (auto& t : threads) t->join();

  // Destructors may reach other state of the tab (or even make some): keep going until
  // nothing is left.
  std::unique_lock lock(stateMutex_);
  while (!created_.empty()) {
    auto [id, holder] = std::move(created_.back());
    created_.pop_back();
    // The slot is emptied before the object dies, so find() answers null instead of a
    // half-destroyed object. If the destructor of B, made after A, asks for a new C, then C joins
    // the end of created_ and goes before A.
    slots_[id].store(nullptr, std::memory_order_release);
    lock.unlock();
    holder.reset();
    lock.lock();
  }
}

Tab& Tab::current() {
  if (!tCurrent) {
    std::fputs("fatal: no tab is bound to this thread\n", stderr);
    std::abort();
  }
  return *tCurrent;
}

Tab* Tab::currentOrNull() { return tCurrent; }

std::size_t Tab::nextTypeId() {
  const std::size_t id = gNextTypeId.fetch_add(1);
  if (id >= kMaxStateTypes) {
    std::fputs("fatal: too many kinds of tab state\n", stderr);
    std::abort();
  }
  return id;
}

void* Tab::create(std::size_t id, const std::function<std::unique_ptr<Holder>()>& make) {
  std::lock_guard lock(stateMutex_);
  // get() looked without the lock, so another thread may have made the object since.
  if (Holder* h = slots_[id].load(std::memory_order_acquire)) return h->object;
  // Construct with this tab bound, so that state made from a foreign thread still lands here.
  TabScope scope(*this);
  std::unique_ptr<Holder> holder = make();
  // The constructor may itself have asked for this state; keep the first one made.
  if (Holder* h = slots_[id].load(std::memory_order_acquire)) return h->object;
  Holder* raw = holder.get();
  // Listed only once constructed: if A's constructor asks for B, B is listed first, and A is
  // destroyed while B still exists.
  created_.emplace_back(id, std::move(holder));
  slots_[id].store(raw, std::memory_order_release);
  return raw->object;
}

void Tab::destroy(std::size_t id) {
  std::unique_ptr<Holder> victim;
  {
    std::lock_guard lock(stateMutex_);
    for (auto it = created_.begin(); it != created_.end(); ++it) {
      if (it->first == id) {
        slots_[id].store(nullptr, std::memory_order_release);
        // Moved out so that the destructor runs after the lock is released. A state that was never
        // made leaves victim empty.
        victim = std::move(it->second);
        created_.erase(it);
        break;
      }
    }
  }
  TabScope scope(*this);
  victim.reset();
}

std::shared_ptr<TabThread> Tab::startThread(std::string name, std::function<void()> body,
                                            engine::ThreadPriority priority) {
  std::shared_ptr<TabThread> handle(new TabThread());
  handle->name_ = name;
  TabThread* raw = handle.get();
  {
    std::lock_guard lock(threadMutex_);
    // Each start also joins and drops the threads that have finished, so the list does not keep
    // them until the tab closes.
    std::erase_if(threads_, [](const std::shared_ptr<TabThread>& t) {
      if (!t->finished()) return false;
      t->join();
      return true;
    });
    threads_.push_back(handle);
  }
  std::lock_guard joinLock(raw->joinMutex_);
  raw->thread_ = std::thread([this, raw, name = std::move(name), body = std::move(body), priority] {
    raw->id_.store(std::this_thread::get_id(), std::memory_order_release);
    TabScope scope(*this);
    engine::setCurrentThreadName(name);
    engine::setCurrentThreadPriority(priority);
    // An exception leaving a std::thread's function would end the whole program.
    try {
      body();
    } catch (const std::exception& e) {
      engine::log::error("thread " + name + " ended by an error: " + e.what());
    } catch (...) {
      engine::log::error("thread " + name + " ended by an unknown error");
    }
    raw->finished_.store(true, std::memory_order_release);
  });
  // Whoever looks for the thread by its name finds it as soon as it was started.
  engine::setThreadName(raw->thread_, handle->name_);
  return handle;
}

int Tab::addCloseHook(std::function<void()> hook) {
  std::lock_guard lock(hookMutex_);
  const int id = nextHookId_++;
  closeHooks_.emplace_back(id, std::move(hook));
  return id;
}

void Tab::removeCloseHook(int id) {
  std::lock_guard lock(hookMutex_);
  std::erase_if(closeHooks_, [id](const auto& h) { return h.first == id; });
}

TabScope::TabScope(Tab& tab) : previous_(tCurrent) { tCurrent = &tab; }
TabScope::~TabScope() { tCurrent = previous_; }

}  // namespace game

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "tab/tab.h"

namespace game {

// Reaching a link that was never set: logs the error and throws std::logic_error. A forgotten
// link is a fault of the composition root, never a silent no-op.
[[noreturn]] void failUnsetLink(const std::type_info& interface);

// How a strict layer reaches up: it declares one small interface for one need, and the
// composition root sets the tab's implementation once when the tab starts (a test sets a
// dummy). The tab owns the implementation; it goes with the tab. get() may run on any thread
// of the tab once the link is set; an implementation set again replaces the old one for later
// calls and keeps it alive until the tab closes, so a call in flight never loses its object.
template <class Interface>
class TabLink {
 public:
  static void set(std::unique_ptr<Interface> target) {
    Slot& s = Tab::current().get<Slot>();
    std::lock_guard lock(s.mutex);
    s.current.store(target.get(), std::memory_order_release);
    if (target) s.owned.push_back(std::move(target));
  }

  static Interface& get() {
    Interface* target = Tab::current().get<Slot>().current.load(std::memory_order_acquire);
    if (target == nullptr) failUnsetLink(typeid(Interface));
    return *target;
  }

  static bool isSet() {
    return Tab::current().get<Slot>().current.load(std::memory_order_acquire) != nullptr;
  }

 private:
  struct Slot {
    std::mutex mutex;  // guards owned
    std::atomic<Interface*> current{nullptr};
    std::vector<std::unique_ptr<Interface>> owned;
  };
};

}  // namespace game

#include "engine/tasks.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

bool Tasks::step(Entry& entry) {
  try {
    return entry.task();
  } catch (const std::exception& e) {
    log::error(std::string("task failed: ") + e.what());
  } catch (...) {
    log::error("task failed");
  }
  return false;
}

Tasks::Id Tasks::run(Task task) {
  if (!task) return 0;
  Entry entry{nextId_++, std::move(task)};
  if (!step(entry)) return 0;
  const Id id = entry.id;
  tasks_.push_back(std::move(entry));
  return id;
}

bool Tasks::cancelled(Id id) const {
  return std::find(cancelled_.begin(), cancelled_.end(), id) != cancelled_.end();
}

bool Tasks::cancel(Id id) {
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == tasks_.end() || cancelled(id)) return false;
  if (advancing_) {
    // The entry may be the one being stepped: mark it, advance() drops it afterwards.
    cancelled_.push_back(id);
  } else {
    tasks_.erase(it);
  }
  return true;
}

bool Tasks::running(Id id) const {
  if (cancelled(id)) return false;
  return std::any_of(tasks_.begin(), tasks_.end(), [id](const Entry& e) { return e.id == id; });
}

std::size_t Tasks::count() const { return tasks_.size() - cancelled_.size(); }

void Tasks::advance() {
  if (advancing_) return;
  advancing_ = true;
  // Tasks started during this pass are appended and wait for the next frame; the entries
  // are stepped from a moved-out callable so that appending cannot move them under us. A
  // finished entry is left without a callable (a running one always has one) and dropped after.
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Id id = tasks_[i].id;
    if (cancelled(id)) continue;
    Entry entry{id, std::move(tasks_[i].task)};
    const bool more = step(entry);
    tasks_[i].task = more ? std::move(entry.task) : nullptr;
  }
  std::erase_if(tasks_, [this](const Entry& e) { return !e.task || cancelled(e.id); });
  cancelled_.clear();
  advancing_ = false;
}

void Tasks::clear() {
  if (advancing_) {
    for (const Entry& e : tasks_) {
      if (!cancelled(e.id)) cancelled_.push_back(e.id);
    }
    return;
  }
  tasks_.clear();
  cancelled_.clear();
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace net {

// A FIFO from worker threads to the main thread. The lock is held for one push or pop only,
// so whatever the main thread does with an item runs without it.
template <class T>
class HandOffQueue {
 public:
  void push(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  std::optional<T> tryPop() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    std::optional<T> item(std::move(items_.front()));
    items_.pop_front();
    return item;
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }
  void clear() {
    std::deque<T> gone;
    {
      std::lock_guard lock(mutex_);
      gone.swap(items_);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::deque<T> items_;
};

}  // namespace net

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "net/message.h"

namespace net {

// The received messages on their way to the main thread, bounded in bytes. While the queue is
// full the reader waits before it reads on, so the server is held back by TCP instead of the
// client's memory growing, and nothing is lost. The lock is held for one step only.
class ReceiveQueue {
 public:
  struct Bounds {
    std::size_t maxBytes = std::size_t{32} << 20;
    // A reader kept waiting this long gives up: the main thread no longer takes messages.
    std::chrono::milliseconds maxWait{60000};
  };
  // What a message takes, beside its payload, so that a flood of empty ones is bounded too.
  static constexpr std::size_t kOverheadBytes = 64;
  static std::size_t costOf(Message& m) { return m.reader().size() + kOverheadBytes; }

  enum class Room { Made, Stopped, WaitedTooLong };

  void setBounds(Bounds bounds) {
    std::lock_guard lock(mutex_);
    bounds_ = bounds;
    changed_.notify_all();
  }
  Bounds bounds() const {
    std::lock_guard lock(mutex_);
    return bounds_;
  }

  // Reader: waits until a message of this cost fits (an empty queue takes any), until
  // `running` is false (looked at whenever wake() is called), or for the longest wait.
  Room waitForRoom(std::size_t cost, const std::atomic<bool>& running) {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + bounds_.maxWait;
    for (;;) {
      if (!running.load(std::memory_order_acquire)) return Room::Stopped;
      if (items_.empty() || bytes_ + cost <= bounds_.maxBytes) return Room::Made;
      if (changed_.wait_until(lock, deadline) == std::cv_status::timeout &&
          std::chrono::steady_clock::now() >= deadline) {
        return Room::WaitedTooLong;
      }
    }
  }

  void push(Message m) {
    const std::size_t cost = costOf(m);
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(m));
    bytes_ += cost;
  }

  std::optional<Message> tryPop() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    std::optional<Message> m(std::move(items_.front()));
    items_.pop_front();
    bytes_ -= costOf(*m);
    changed_.notify_all();
    return m;
  }

  // A waiting reader looks at its running flag again.
  void wake() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
  }

  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }
  std::size_t bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Message> items_;
  std::size_t bytes_ = 0;
  Bounds bounds_;
};

}  // namespace net

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace net {

// A one-slot mailbox for work that only the main thread may do. A worker asks and waits; the
// main thread serves the slot once per fixed step. Each request carries its own ticket, so an
// answer always goes to the request it was made for: a worker that gave up takes its request
// back, and an answer finished after that is dropped.
template <class Request, class Result>
class MainThreadSlot {
 public:
  enum class Outcome { Answered, SlotBusy, TimedOut };

  struct Answer {
    Outcome outcome;
    std::optional<Result> result;  // set when Answered
  };

  // Worker side. Waits up to waitForSlot for the slot to be free, then up to waitForAnswer for
  // the main thread to serve this request.
  Answer ask(Request request, std::chrono::milliseconds waitForSlot,
             std::chrono::milliseconds waitForAnswer) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, waitForSlot, [&] { return state_ == State::Idle; })) {
      return {Outcome::SlotBusy, std::nullopt};
    }
    const uint64_t ticket = ++lastTicket_;
    ticket_ = ticket;
    request_ = std::move(request);
    result_.reset();
    state_ = State::Requested;
    changed_.notify_all();
    const bool done = changed_.wait_for(
        lock, waitForAnswer, [&] { return ticket_ == ticket && state_ == State::Answered; });
    if (!done) {
      // Take the request back. If the main thread is serving it right now, it sees the ticket
      // gone when it finishes and drops the answer.
      if (ticket_ == ticket) {
        ticket_ = 0;
        request_.reset();
        result_.reset();
        if (state_ == State::Requested || state_ == State::Answered)
          state_ = State::Idle;
        else
          state_ = State::Abandoned;
      }
      changed_.notify_all();
      return {Outcome::TimedOut, std::nullopt};
    }
    std::optional<Result> result = std::move(result_);
    ticket_ = 0;
    request_.reset();
    result_.reset();
    state_ = State::Idle;
    changed_.notify_all();
    return {Outcome::Answered, std::move(result)};
  }

  // Main thread: runs work on a waiting request, if there is one, without the lock held.
  // Returns whether a request was served.
  bool serve(const std::function<Result(const Request&)>& work) {
    Request request;
    uint64_t ticket;
    {
      std::lock_guard lock(mutex_);
      if (state_ != State::Requested) return false;
      state_ = State::Serving;
      ticket = ticket_;
      request = *request_;
    }
    std::optional<Result> result;
    try {
      result.emplace(work(request));
    } catch (...) {
      result.reset();
    }
    std::lock_guard lock(mutex_);
    if (state_ == State::Serving && ticket_ == ticket) {
      result_ = std::move(result);
      state_ = State::Answered;
    } else if (state_ == State::Abandoned) {
      state_ = State::Idle;
    }
    changed_.notify_all();
    return true;
  }

  // The request waiting or being served, if any.
  std::optional<Request> current() const {
    std::lock_guard lock(mutex_);
    return request_;
  }

  // A request is waiting to be served.
  bool pending() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Requested;
  }

 private:
  enum class State { Idle, Requested, Serving, Answered, Abandoned };

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Idle;
  uint64_t lastTicket_ = 0;
  uint64_t ticket_ = 0;
  std::optional<Request> request_;
  std::optional<Result> result_;
};

}  // namespace net

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Work that spans several frames. A task is a callable that does one step each time it is
// called and returns true while it is not done yet. Its first step runs when it is started;
// after that the engine advances every task once per frame, in the order they started.
namespace engine {

class Tasks {
 public:
  using Task = std::function<bool()>;
  using Id = uint64_t;

  // Runs the first step now. Returns 0 when the task ended in that step (or threw).
  Id run(Task task);
  // Stops a task before its next step; true if it was still running.
  bool cancel(Id id);
  bool running(Id id) const;
  std::size_t count() const;

  // One step of every task that was running when the call began. A task that throws is
  // logged and dropped; the others go on.
  void advance();
  void clear();

 private:
  struct Entry {
    Id id;
    Task task;
  };
  // Returns false when the task is finished (done, or failed).
  static bool step(Entry& entry);
  bool cancelled(Id id) const;

  std::vector<Entry> tasks_;
  std::vector<Id> cancelled_;  // cancelled while advance() holds the list
  bool advancing_ = false;
  Id nextId_ = 1;
};

}  // namespace engine

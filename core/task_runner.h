#pragma once

#include "engine/tasks.h"

namespace game {

// Runs work that spans several frames for both tabs: the engine advances each task once per
// frame, across scene changes, until it ends. A task that fails is logged and dropped.
class TaskRunner {
 public:
  static TaskRunner& getRunner();

  // Runs the first step now; 0 when there is no engine or the task ended in that step.
  engine::Tasks::Id run(engine::Tasks::Task task);

 private:
  TaskRunner() = default;
};

}  // namespace game

/*
 * Passes each task to the engine current at that moment, keeping no state itself; with no engine
 * the task is logged and destroyed unrun.
 */
#include "core/task_runner.h"

#include <utility>

#include "engine/engine.h"
#include "engine/log.h"

namespace game {

TaskRunner& TaskRunner::getRunner() {
  static TaskRunner runner;
  return runner;
}

engine::Tasks::Id TaskRunner::run(engine::Tasks::Task task) {
  engine::Engine* e = engine::Engine::current();
  if (!e) {
    engine::log::warning("a task was started with no engine running");
    return 0;
  }
  return e->tasks().run(std::move(task));
}

}  // namespace game

/*
 * Checks the frame-stepped task runner: run() makes a task's first step at once, and each
 * advance() makes one more step for every task still kept. A step returns true to go on and false
 * to finish. The tests follow the order of steps through a log, including when tasks start, cancel
 * or throw during a step.
 */
#include "engine/tasks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/fixtures/log_capture.h"

namespace {

using engine::Tasks;

// A task that logs "name:step" and is done after `steps` steps.
Tasks::Task counting(std::vector<std::string>& log, std::string name, int steps) {
  // The counter lives in the closure, hence mutable. With steps = 3 the calls return true, true,
  // false. The log is held by reference and must outlive the task.
  return [&log, name, steps, n = 0]() mutable {
    log.push_back(name + ":" + std::to_string(++n));
    return n < steps;
  };
}

TEST(Tasks, TheFirstStepRunsAtOnceThenOneStepPerAdvanceInStartOrder) {
  Tasks tasks;
  std::vector<std::string> log;
  const auto a = tasks.run(counting(log, "a", 3));
  const auto b = tasks.run(counting(log, "b", 2));
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
  tasks.advance();
  tasks.advance();
  tasks.advance();
  // b finishes in the first advance and a in the second, so the third adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "a:3"}));
  EXPECT_FALSE(tasks.running(a));
  EXPECT_FALSE(tasks.running(b));
  EXPECT_EQ(tasks.count(), 0u);
}

TEST(Tasks, ATaskDoneInItsFirstStepIsNeverKept) {
  Tasks tasks;
  int calls = 0;
  EXPECT_EQ(tasks.run([&] {
    ++calls;
    return false;
  }),
            0u);
  // An empty task is accepted and also yields 0, the id that means nothing was kept.
  EXPECT_EQ(tasks.run(nullptr), 0u);
  tasks.advance();
  EXPECT_EQ(calls, 1);
}

TEST(Tasks, StartingAndCancellingFromInsideATask) {
  Tasks tasks;
  std::vector<std::string> log;
  Tasks::Id self = 0;
  Tasks::Id victim = 0;
  tasks.run([&, n = 0]() mutable {
    ++n;
    if (n == 2) tasks.run(counting(log, "child", 3));  // first step now, then from the next advance
    if (n == 3) tasks.cancel(victim);
    return n < 4;
  });
  victim = tasks.run(counting(log, "victim", 100));
  // During this first step self is still 0, so the cancel ends nothing and the task is kept. In
  // the first advance self holds the real id, and the cancel wins over the returned true.
  self = tasks.run([&] {
    log.push_back("self");
    tasks.cancel(self);  // a task may end itself this way
    return true;
  });
  log.clear();
  tasks.advance();  // n = 2
  // The child's first step runs inside the parent's, hence before the victim's, and the child is
  // not stepped again in the same advance.
  EXPECT_EQ(log, (std::vector<std::string>{"child:1", "victim:2", "self"}));
  log.clear();
  tasks.advance();  // n = 3: the victim goes before its step
  EXPECT_EQ(log, (std::vector<std::string>{"child:2"}));
  EXPECT_FALSE(tasks.running(victim));
  EXPECT_FALSE(tasks.running(self));
}

TEST(Tasks, AFailingTaskIsLoggedAndDroppedWhileTheOthersGoOn) {
  Tasks tasks;
  std::vector<std::string> log;
  fixtures::LogCapture capture;
  const auto bad = tasks.run([n = 0]() mutable {
    if (++n == 2) throw std::runtime_error("scene missing");
    return true;
  });
  tasks.run(counting(log, "good", 3));
  tasks.advance();
  tasks.advance();
  const std::vector<std::string> errors = capture.texts(engine::log::Level::Error);
  EXPECT_FALSE(tasks.running(bad));
  EXPECT_EQ(log.back(), "good:3");
  // One error after two advances shows that the failed task was not stepped again.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("scene missing"), std::string::npos);
}

}  // namespace

/*
 * Checks a tab's per-type state, its threads and its closing. State is made on the first get() and
 * looked up through the current tab, which a TabScope sets for its block and a tab's own thread
 * finds already set. Closing runs the hooks, joins the threads and destroys the state, newest
 * first.
 */
#include "app/tab.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/thread.h"

namespace {

struct Counter {
  int value = 0;
};

// Destructors can't reach a test's locals, so they write here; it must point at a live vector
// until the last First or Second is gone.
std::vector<std::string>* gEvents = nullptr;

struct First {
  ~First() { gEvents->push_back("first"); }
};
struct Second {
  Second() { app::Tab::current().get<First>(); }
  ~Second() { gEvents->push_back("second"); }
};

TEST(Tab, StateIsPerTab) {
  app::Tab one(1), two(2);
  {
    app::TabScope scope(two);
    app::Tab::current().get<Counter>().value = 7;
    EXPECT_TRUE(app::Tab::current().isSecond());
  }
  app::TabScope scope(one);
  EXPECT_EQ(one.find<Counter>(), nullptr);
  EXPECT_EQ(app::Tab::current().get<Counter>().value, 0);
  EXPECT_EQ(two.get<Counter>().value, 7);
}

TEST(Tab, ThreadSeesItsTabAndName) {
  app::Tab one(1), two(2);
  app::TabScope scope(one);
  std::atomic<int> seen{0};
  std::string name;
  auto t = two.startThread("reader", [&] {
    seen = app::Tab::current().number();
    name = engine::currentThreadName();
  });
  t->join();
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(name, "reader");
  EXPECT_EQ(&app::Tab::current(), &one);
}

TEST(Tab, DestroysStateInReverseOrderAndKeepsOtherTab) {
  std::vector<std::string> events;
  gEvents = &events;
  app::Tab one(1);
  one.get<Counter>().value = 3;
  {
    auto two = std::make_unique<app::Tab>(2);
    // No TabScope is open, so First lands in this tab because it is current while Second is being
    // built.
    two->get<Second>();  // makes First inside, so First was made first
    two.reset();
  }
  EXPECT_EQ(events, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(one.get<Counter>().value, 3);
  gEvents = nullptr;
}

TEST(Tab, CloseRunsHooksThenJoinsThreads) {
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};
  {
    app::Tab two(2);
    two.startThread("blocked", [&] {
      while (!stop) std::this_thread::yield();
      ended = true;
    });
    // The thread's loop ends on this flag alone: were threads joined before the hooks ran, closing
    // the tab would hang.
    two.addCloseHook([&] { stop = true; });
  }
  EXPECT_TRUE(ended);
}

TEST(Tab, ResetMakesFreshState) {
  app::Tab one(1);
  one.get<Counter>().value = 5;
  one.reset<Counter>();
  EXPECT_EQ(one.find<Counter>(), nullptr);
  EXPECT_EQ(one.get<Counter>().value, 0);
}

TEST(Tab, ThreadErrorIsContained) {
  app::Tab one(1);
  auto t = one.startThread("thrower", [] { throw std::runtime_error("boom"); });
  t->join();
  EXPECT_TRUE(t->finished());
}

}  // namespace

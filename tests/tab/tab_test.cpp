/*
 * Checks that a tab owns one object per type, made on the first get, and that its threads run with
 * that tab as the current one. TabScope chooses the current tab for the calling thread, while get,
 * find and reset also work directly on a tab. Closing a tab must run its hooks, join its threads
 * and destroy its state in reverse order of creation.
 */
#include "tab/tab.h"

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

// Both destructors below write through this without a null check, so it must point at a live
// vector until the last of their objects is gone.
std::vector<std::string>* gEvents = nullptr;

struct First {
  ~First() { gEvents->push_back("first"); }
};
struct Second {
  Second() { game::Tab::current().get<First>(); }
  ~Second() { gEvents->push_back("second"); }
};

TEST(Tab, StateIsPerTab) {
  game::Tab one(1), two(2);
  {
    game::TabScope scope(two);
    game::Tab::current().get<Counter>().value = 7;
    EXPECT_TRUE(game::Tab::current().isSecond());
  }
  game::TabScope scope(one);
  // find only looks and gives null for state not yet made; the get on the next line creates it.
  EXPECT_EQ(one.find<Counter>(), nullptr);
  EXPECT_EQ(game::Tab::current().get<Counter>().value, 0);
  EXPECT_EQ(two.get<Counter>().value, 7);
}

TEST(Tab, ThreadSeesItsTabAndName) {
  game::Tab one(1), two(2);
  game::TabScope scope(one);
  std::atomic<int> seen{0};
  std::string name;
  auto t = two.startThread("reader", [&] {
    seen = game::Tab::current().number();
    name = engine::currentThreadName();
  });
  t->join();
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(name, "reader");
  EXPECT_EQ(&game::Tab::current(), &one);
}

TEST(Tab, DestroysStateInReverseOrderAndKeepsOtherTab) {
  std::vector<std::string> events;
  gEvents = &events;
  game::Tab one(1);
  one.get<Counter>().value = 3;
  {
    auto two = std::make_unique<game::Tab>(2);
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
    game::Tab two(2);
    two.startThread("blocked", [&] {
      while (!stop) std::this_thread::yield();
      ended = true;
    });
    // Nothing else sets stop, so joining before running the hooks would hang here forever.
    two.addCloseHook([&] { stop = true; });
  }
  EXPECT_TRUE(ended);
}

TEST(Tab, ResetMakesFreshState) {
  game::Tab one(1);
  one.get<Counter>().value = 5;
  one.reset<Counter>();
  EXPECT_EQ(one.find<Counter>(), nullptr);
  EXPECT_EQ(one.get<Counter>().value, 0);
}

TEST(Tab, ThreadErrorIsContained) {
  game::Tab one(1);
  auto t = one.startThread("thrower", [] { throw std::runtime_error("boom"); });
  t->join();
  EXPECT_TRUE(t->finished());
}

}  // namespace

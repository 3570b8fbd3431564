/*
 * Exercises the ways work and results pass between threads: queues filled on one thread and
 * emptied on another, flags that are set and taken, and a slot where one thread asks and another
 * answers. The tests start real threads and steer them by waiting for a visible state, such as a
 * pending request, before the next step. The last test runs the whole path, with a worker that
 * asks for resource files and a main loop that serves it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/resources.h"
#include "net/connection_events.h"
#include "net/hand_off_queue.h"
#include "net/main_thread_slot.h"
#include "net/receive_queue.h"
#include "net/resource_hand_off.h"
#include "tab/tab.h"
#include "tests/fixtures/temp_dir.h"

namespace net {
namespace {

using namespace std::chrono_literals;

// Only the order within one producer is promised, so each item carries its producer's number and
// its own count, and the two runs may interleave freely.
TEST(HandOffQueue, KeepsEachProducersOrder) {
  HandOffQueue<std::pair<int, int>> q;
  constexpr int kEach = 2000;
  std::vector<std::thread> producers;
  for (int p = 0; p < 2; ++p) {
    producers.emplace_back([&q, p] {
      for (int i = 0; i < kEach; ++i) q.push({p, i});
    });
  }
  int next[2] = {0, 0};
  int taken = 0;
  while (taken < 2 * kEach) {
    if (auto item = q.tryPop()) {
      EXPECT_EQ(item->second, next[item->first]++);
      ++taken;
    }
  }
  for (auto& t : producers) t.join();
  EXPECT_TRUE(q.empty());
}

TEST(ReceiveQueue, AFullQueueHoldsTheReaderUntilRoomIsMadeOrItIsStopped) {
  ReceiveQueue q;
  // Ten seconds is far longer than the steps below take, so a reader that returns early was
  // released and did not time out.
  q.setBounds({.maxBytes = 1000, .maxWait = 10s});
  std::atomic<bool> running{true};
  auto message = [](std::size_t n) { return Message(1, Bytes(n, 7)); };
  // An empty queue takes a message of any size, so one larger than the bound still passes.
  ASSERT_EQ(q.waitForRoom(5000, running), ReceiveQueue::Room::Made);
  q.push(message(5000));
  auto reader = std::async(std::launch::async, [&] { return q.waitForRoom(100, running); });
  EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout);
  ASSERT_TRUE(q.tryPop());
  EXPECT_EQ(reader.get(), ReceiveQueue::Room::Made);
  // Asking for room reserves nothing: the reader was granted 100 bytes, yet only a push adds to
  // the count.
  EXPECT_EQ(q.bytes(), 0u);

  // A close stops a waiting reader; a main thread that takes nothing times it out.
  q.push(message(900));
  // 900 and 100 would just fill the 1000, so it is the overhead counted for each message that
  // makes this reader wait.
  reader = std::async(std::launch::async, [&] { return q.waitForRoom(100, running); });
  // The flag changes before the wake, or the reader could wake, still see it true and go on
  // waiting.
  running = false;
  q.wake();
  EXPECT_EQ(reader.get(), ReceiveQueue::Room::Stopped);
  running = true;
  q.setBounds({.maxBytes = 1000, .maxWait = 20ms});
  EXPECT_EQ(q.waitForRoom(100, running), ReceiveQueue::Room::WaitedTooLong);
  EXPECT_EQ(q.bytes(), 900 + ReceiveQueue::kOverheadBytes);
}

// Two signals before a take count as one, and taking one flag leaves the others as they were.
TEST(ConnectionEvents, EachFlagIsTakenOnceHoweverOftenItWasSet) {
  ConnectionEvents events;
  events.signalDisconnected();
  events.signalDisconnected();
  EXPECT_FALSE(events.takeConnected());
  EXPECT_TRUE(events.takeDisconnected());
  EXPECT_FALSE(events.takeDisconnected());
  EXPECT_FALSE(events.takeConnectFailed());
}

using Slot = MainThreadSlot<std::string, std::string>;

TEST(MainThreadSlot, AnswersTheRequestThatAsked) {
  Slot slot;
  // The first time is how long to wait for the slot to be free, the second how long to wait for
  // the answer.
  auto asked = std::async(std::launch::async, [&] { return slot.ask("a", 1s, 2s); });
  while (!slot.pending()) std::this_thread::yield();
  EXPECT_TRUE(slot.serve([](const std::string& r) { return r + "!"; }));
  const Slot::Answer answer = asked.get();
  EXPECT_EQ(answer.outcome, Slot::Outcome::Answered);
  EXPECT_EQ(answer.result, "a!");
  EXPECT_FALSE(slot.serve([](const std::string& r) { return r; }));  // nothing waits
}

// The fault this class exists for: after a time-out, a late answer must never reach the next
// requester.
TEST(MainThreadSlot, ALateAnswerIsDroppedNotGivenToTheNextRequest) {
  // The request times out either before anyone picks it up or while its handler is already
  // running.
  for (const bool servingWhenItTimesOut : {false, true}) {
    SCOPED_TRACE(servingWhenItTimesOut);
    Slot slot;
    const Slot::Answer first = [&] {
      if (!servingWhenItTimesOut) return slot.ask("a", 1s, 20ms);
      std::promise<void> timedOut;
      auto asked = std::async(std::launch::async, [&] {
        auto a = slot.ask("a", 1s, 20ms);
        timedOut.set_value();
        return a;
      });
      while (!slot.pending()) std::this_thread::yield();
      // The main thread is still busy with "a" when its requester gives up.
      slot.serve([&](const std::string& r) {
        // The handler is held until ask has returned to the requester, so its answer is certain to
        // come too late.
        timedOut.get_future().wait();
        return r + " answer";
      });
      return asked.get();
    }();
    EXPECT_EQ(first.outcome, Slot::Outcome::TimedOut);
    EXPECT_FALSE(first.result);

    auto second = std::async(std::launch::async, [&] { return slot.ask("b", 1s, 2s); });
    while (!slot.pending()) std::this_thread::yield();
    // Seeing "b" here shows that the abandoned "a" no longer occupies the slot.
    EXPECT_EQ(slot.current(), "b");
    slot.serve([](const std::string& r) { return r + " answer"; });
    EXPECT_EQ(second.get().result, "b answer");
  }
}

TEST(MainThreadSlot, ASecondRequesterWaitsForTheSlotOrGivesUp) {
  Slot slot;
  auto first = std::async(std::launch::async, [&] { return slot.ask("a", 1s, 2s); });
  while (!slot.pending()) std::this_thread::yield();
  // The slot still holds "a", which this thread serves only afterwards, so "b" gives up after 20
  // ms without disturbing it.
  EXPECT_EQ(slot.ask("b", 20ms, 1s).outcome, Slot::Outcome::SlotBusy);
  slot.serve([](const std::string& r) { return r; });
  EXPECT_EQ(first.get().result, "a");
}

TEST(ResourceHandOff, AWorkerGetsTheResourceFromTheMainThread) {
  fixtures::TempDir dir;
  ASSERT_TRUE(engine::files::writeAtomically(dir.path() / "Mob" / "1", {0x00, 0x05}));
  const auto previous = engine::files::resourceFolder();
  engine::files::setResourceFolder(dir.path());
  // The cache is emptied on both sides of the test, so that neither an earlier resource nor one
  // from the temporary folder is found under the wrong root.
  engine::resources::clearCache();
  game::Tab tab(1);
  game::TabScope scope(tab);

  // The worker writes both and this thread reads them only after the join, so they need no lock.
  std::optional<DataReader> found, missing;
  auto worker = tab.startThread("loader", [&] {
    found = ResourceHandOff::fromResourceViaMainThread("/Mob/1");
    missing = ResourceHandOff::fromResourceViaMainThread("/Mob/2");
  });
  // Each request blocks the worker until this thread serves it, so joining before this loop would
  // leave it without an answer.
  while (!worker->finished()) {
    ResourceHandOff::serveResourceRequest();  // the root's fixed step
    std::this_thread::sleep_for(1ms);
  }
  worker->join();
  ASSERT_TRUE(found);
  // The file's bytes 0x00 0x05 are read with the high byte first, which gives 5.
  EXPECT_EQ(found->readShort(), 5);
  EXPECT_FALSE(missing);
  engine::files::setResourceFolder(previous);
  engine::resources::clearCache();
}

}  // namespace
}  // namespace net

// The task's steps and progress, the hunt tasks, the timed lines of text and the battlefield's
// board, from bytes through the tab's dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/handler_world.h"
#include "world/battlefield_event.h"
#include "world/char.h"
#include "world/effects/skill_effect.h"
#include "world/effects/skill_effect_list.h"
#include "world/game_records.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::TimedEffect;
using game::World;

// A task of three named steps at the given step.
net::Message threeStepTask(int stepIndex) {
  return messageOf(40, [&](net::DataWriter& w) {
    w.writeShort(12);
    w.writeByte(stepIndex);
    w.writeUTF("Hạt giống lạ");
    w.writeUTF("Tìm người trồng cây");
    // The count must equal the number of steps written below, and one goal per step closes the
    // message.
    w.writeByte(3);
    for (const char* step : {"Hỏi ông Lự", "Ra đồi gió", "Về làng"}) {
      w.writeUTF(step);
      w.writeByte(4);
      w.writeShort(21);
      w.writeUTF(std::string("Gợi ý: ") + step);
    }
    w.writeShort(2);
    for (int goal : {1, 6, 1}) w.writeShort(goal);
  });
}

// Count, x and y are separate shorts, so a message can end after the count and still carry a
// usable value.
net::Message taskUpdate(int count, int x, int y) {
  return messageOf(43, [&](net::DataWriter& w) {
    w.writeShort(count);
    w.writeShort(x);
    w.writeShort(y);
  });
}

class TaskMessagesTest : public HandlerWorldTest {};

// The task goes from step 0 to 2 in two messages, and the count of 4 falls back to 0 when the step
// changes. With three steps the last index is 2, so the third message has nowhere to go.
TEST_F(TaskMessagesTest, StepsAdvanceAndProgressComesWithItsPoint) {
  game::PlayerLists& own = game::World::instance().playerLists();
  receive(threeStepTask(0));
  ASSERT_TRUE(own.task);
  receive(taskUpdate(4, 310, 288));
  EXPECT_EQ(own.task->count, 4);
  EXPECT_EQ(own.taskX, 310);
  EXPECT_EQ(own.taskY, 288);

  receive(messageOf(41, [](net::DataWriter&) {}));
  receive(messageOf(41, [](net::DataWriter&) {}));
  EXPECT_EQ(own.task->stepIndex, 2);
  EXPECT_EQ(own.task->count, 0);
  // The step never passes the last one the task has.
  receive(messageOf(41, [](net::DataWriter&) {}));
  EXPECT_EQ(own.task->stepIndex, 2);
}

TEST_F(TaskMessagesTest, WithoutATaskTheStepAndProgressChangeNothing) {
  game::PlayerLists& own = game::World::instance().playerLists();
  // The task lives in the shared world, so the test drops it explicitly rather than counting on
  // its absence.
  own.task.reset();
  receive(messageOf(41, [](net::DataWriter&) {}));
  receive(taskUpdate(4, 310, 288));
  EXPECT_FALSE(own.task);
  // The update carried x 310, so 0 shows that the point is not stored either when there is no
  // task.
  EXPECT_EQ(own.taskX, 0);
  // A short update keeps the count it read.
  receive(threeStepTask(1));
  // Only the count is sent; it is stored as soon as it is read and does not wait for the point.
  receive(messageOf(43, [](net::DataWriter& w) { w.writeShort(5); }));
  EXPECT_EQ(own.task->count, 5);
}

// Each task message starts the task notice at its own count before it reads a field, so a
// player without a task or a message cut short starts it too.
TEST_F(TaskMessagesTest, EachTaskMessageStartsTheTaskNoticeAtItsOwnCount) {
  // The message is kept as a function, so it is built when its case runs. The flag says whether a
  // task is received first, and the last field is the notice length expected.
  struct Case {
    const char* what;
    bool hasTask;
    std::function<net::Message()> message;
    int frames;
  };
  const Case cases[] = {
      {"a new task", false, [] { return threeStepTask(0); }, 150},
      {"a new task cut short", false,
       [] { return messageOf(40, [](net::DataWriter& w) { w.writeShort(12); }); }, 150},
      {"the next step", true, [] { return messageOf(41, [](net::DataWriter&) {}); }, 100},
      {"the next step of no task", false, [] { return messageOf(41, [](net::DataWriter&) {}); },
       100},
      {"progress", true, [] { return taskUpdate(4, 310, 288); }, 50},
      {"progress of no task, cut short", false,
       [] { return messageOf(43, [](net::DataWriter&) {}); }, 50},
  };
  game::PlayerLists& own = World::instance().playerLists();
  for (const Case& c : cases) {
    own.task.reset();
    if (c.hasTask) receive(threeStepTask(0));
    // Receiving the preparatory task starts a notice of 150 itself; without this clearing it would
    // be counted along with the one under test.
    ui.calls.clear();
    receive(c.message());
    std::vector<std::string> notices;
    // Other screen calls may be recorded too, so only those beginning with the notice's name are
    // kept. Comparing the whole list then also catches a notice started twice.
    for (const std::string& call : ui.calls)
      if (call.rfind("startTaskNotice", 0) == 0) notices.push_back(call);
    EXPECT_EQ(notices, std::vector<std::string>{"startTaskNotice " + std::to_string(c.frames)})
        << c.what;
  }
}

TEST_F(TaskMessagesTest, HuntTasksAddUpAndTheFirstOfAnIdTakesTheProgress) {
  // Each call yields a complete hunt task with goal 20 and monster template 3; the id, progress
  // and title vary so that tasks sharing an id can be told apart.
  const auto add = [](int id, int progress, const char* title) {
    return messageOf(96, [&](net::DataWriter& w) {
      w.writeByte(id);
      w.writeShort(progress);
      w.writeShort(20);
      w.writeUTF(title);
      w.writeUTF("Ở rừng trúc");
      w.writeByte(3);
      w.writeByte(-1);
    });
  };
  // Two tasks share id 0 on purpose: a repeated id is appended and does not replace the earlier
  // task.
  receive(add(0, 2, "Dọn rừng"));
  receive(add(0, 5, "Dọn rừng lần hai"));
  receive(add(1, 0, "Bắt cáo"));
  auto& tasks = World::instance().playerLists().huntTasks;
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[1].title, "Dọn rừng lần hai");
  EXPECT_EQ(tasks[2].monsterTemplate, 3);
  EXPECT_EQ(tasks[2].extra, -1);
  EXPECT_EQ(tasks[2].goal, 20);

  // The search stops at the first task with id 0, so tasks[0] goes from 2 to 9 while tasks[1],
  // with the same id, stays at 5.
  receive(messageOf(97, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(9);
  }));
  EXPECT_EQ(tasks[0].progress, 9);
  EXPECT_EQ(tasks[1].progress, 5);
  // An id no task has stops after its byte.
  receive(messageOf(97, [](net::DataWriter& w) { w.writeByte(7); }));
  EXPECT_EQ(tasks.size(), 3u);
}

TEST_F(TaskMessagesTest, TimedLinesAreAddedSetAgainAndTakenAway) {
  const auto line = [](int id, const char* text, int seconds) {
    return messageOf(65, [&](net::DataWriter& w) {
      w.writeByte(id);
      w.writeUTF(text);
      w.writeShort(seconds);
    });
  };
  auto& lines = TimedEffect::effectTexts();
  // The list is shared by the whole program, so lines left from elsewhere would shift the indexes
  // checked below.
  lines.clear();
  // 125 seconds is split for display into 2 minutes and 5 seconds.
  receive(line(3, "Nhân đôi kinh nghiệm", 125));
  // A duration of -1 marks the line as untimed instead of expired.
  receive(line(5, "Lễ hội", -1));
  // Zero seconds for an id not listed adds a line of zero seconds.
  receive(line(6, "Hết giờ", 0));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->minutes, 2);
  EXPECT_EQ(lines[0]->seconds, 5);
  EXPECT_TRUE(lines[1]->untimed);
  EXPECT_EQ(lines[2]->secondsLeft, 0);

  // Time moves on so that the tick of the renewed line differs from the one it got when added;
  // otherwise the lastTick check would pass without a renewal.
  clock.advanceMillis(5'000);
  receive(line(3, "Nhân ba kinh nghiệm", 30));
  // A listed id is updated in place: the count stays 3 and the line keeps index 0.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->text, "Nhân ba kinh nghiệm");
  EXPECT_EQ(lines[0]->totalSeconds, 30);
  EXPECT_EQ(lines[0]->lastTick, clock.millis());

  // Zero seconds for a listed id takes the line away, unlike id 6 above, which was not listed yet.
  receive(line(5, "", 0));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(TimedEffect::hasEffectText(5));
  // Id 14 is the thin bar.
  receive(line(14, "Thời gian", 60));
  EXPECT_TRUE(TimedEffect::findEffectText(14)->isBar);
}

// Every board message opens with a 0 byte and the action; the callback writes what that action
// carries, which lets a test leave fields out.
net::Message battle(int action, const std::function<void(net::DataWriter&)>& fields) {
  return messageOf(20, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(action);
    fields(w);
  });
}

// Only the score limit and the cell count vary; map 47 and 300 seconds are fixed and are what the
// tests compare with.
net::Message battleStart(int maxScore, int cells) {
  return battle(0, [&](net::DataWriter& w) {
    w.writeShort(47);
    w.writeUTF("Đồi Sương");
    w.writeUTF("Suối Đá");
    w.writeInt(maxScore);
    w.writeShort(300);
    w.writeByte(cells);
  });
}

TEST_F(TaskMessagesTest, TheBattlefieldBoardStartsChangesAndEnds) {
  // This is a reference to the world's own pointer, not a copy, so it turns null here when a
  // message ends the event.
  std::shared_ptr<game::BattlefieldEvent>& event = World::instance().battlefieldEvent;
  receive(battleStart(0, 3));
  ASSERT_TRUE(event);
  EXPECT_EQ(event->mapId, 47);
  EXPECT_EQ(event->leftName, "Đồi Sương");
  // The limit was sent as 0 and is raised to 1, so a maximum score is at least 1 after this start.
  EXPECT_EQ(event->maxScore, 1);
  EXPECT_EQ(event->durationSeconds, 300);
  // The start's last byte is the life cells per side; the bar shows on the event's map.
  EXPECT_EQ(event->lifeCells, 3);
  EXPECT_EQ(event->leftFilled, 0);
  EXPECT_TRUE(event->showsBarOn(47));

  receive(battle(1, [](net::DataWriter& w) {
    w.writeInt(40);
    w.writeInt(55);
  }));
  receive(battle(4, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(1);
  }));
  // The clock is set before the new duration arrives, because action 5 also restarts the count:
  // startedAt becomes 90'000 and the duration goes from 300 to 60.
  view->clock = 90'000;
  receive(battle(5, [](net::DataWriter& w) { w.writeShort(60); }));
  EXPECT_EQ(event->leftScore, 40);
  EXPECT_EQ(event->rightScore, 55);
  EXPECT_EQ(event->leftFilled, 2);
  EXPECT_EQ(event->rightFilled, 1);
  EXPECT_EQ(event->durationSeconds, 60);
  EXPECT_EQ(event->startedAt, 90'000);
  EXPECT_EQ(event->mode, 0);

  auto& top = game::SkillEffectList::of(0).effects;
  // Emptied first so that the banner is the only effect left to find.
  top.clear();
  // The byte after the action names the outcome, and 2 gives the losing banner.
  receive(battle(2, [](net::DataWriter& w) { w.writeByte(2); }));
  EXPECT_FALSE(event);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]->kind, game::SkillEffect::kBannerLose);
}

TEST_F(TaskMessagesTest, BattlefieldMessagesThatCarryNoBoardOrBreakChangeNothing) {
  std::shared_ptr<game::BattlefieldEvent>& event = World::instance().battlefieldEvent;
  event.reset();
  // Changes without a running event are read and dropped.
  receive(battle(1, [](net::DataWriter& w) {
    w.writeInt(40);
    w.writeInt(55);
  }));
  receive(battle(5, [](net::DataWriter& w) { w.writeShort(60); }));
  EXPECT_FALSE(event);
  // A first byte other than 0 carries nothing; a start cut short starts nothing.
  receive(messageOf(20, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
  }));
  // The start stops after the first name, and the event must not exist half filled.
  receive(battle(0, [](net::DataWriter& w) {
    w.writeShort(47);
    w.writeUTF("Đồi Sương");
  }));
  EXPECT_FALSE(event);

  receive(battleStart(100, 3));
  // Only the left side's byte is sent. Both are needed before either is applied, so the 2 that did
  // arrive is not shown and the left side stays at 0.
  receive(battle(4, [](net::DataWriter& w) { w.writeByte(2); }));
  EXPECT_EQ(event->leftFilled, 0);
}

}  // namespace
}  // namespace incomingtest

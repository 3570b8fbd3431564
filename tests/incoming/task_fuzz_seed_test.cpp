// The dispatcher fuzz target's seeds of the task, the hunt tasks, the timed lines, the
// battlefield and the disciple, each replayed in the world scenario's map as the fuzz target
// stands in it. The committed seed files are the same bytes (CLIENT_WRITE_FUZZ_SEEDS=1 writes
// them again after the builders changed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "incoming/controller.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/meadow_model_seed.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_task.h"
#include "world/char.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace incomingtest {
namespace {

// Three builders each return an ordered list of messages, and seeds() pairs each list with the
// name the test later branches on. Order inside a list matters: the step, progress and end
// messages act on a task, hunt task or event that an earlier message of the same list created. The
// checks run on the model after the whole list, so an expected value is what the last message
// touching it left behind.
std::vector<net::Message> tasks() {
  std::vector<net::Message> m;
  m.push_back(messageOf(40, [](net::DataWriter& w) {
    w.writeShort(20);
    w.writeByte(0);
    w.writeUTF("Ba bó lúa");
    w.writeUTF("Gom lúa cho kho làng");
    // The step count has to match the names in the loop, because each step is four fields read
    // back to back.
    w.writeByte(2);
    for (const char* step : {"Gặp thủ kho", "Gom lúa"}) {
      w.writeUTF(step);
      w.writeByte(0);
      w.writeShort(meadowMap().mapId);
      w.writeUTF("#Đi nhanh lên");
    }
    // One short follows the steps and then one goal per step, so the two steps end with goals 1
    // and 3.
    w.writeShort(0);
    w.writeShort(1);
    w.writeShort(3);
  }));
  m.push_back(taskProgress(2));
  // It has no fields and moves the task from step 0, sent above, to step 1, which the test
  // expects.
  m.push_back(messageOf(41, [](net::DataWriter&) {}));
  m.push_back(messageOf(65, [](net::DataWriter& w) {
    w.writeByte(14);
    w.writeUTF("Mưa sao");
    w.writeShort(90);
  }));
  // Hunt task 0 starts with progress 1 of 10. It has to precede the progress message, which finds
  // its task by this id.
  m.push_back(messageOf(96, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(1);
    w.writeShort(10);
    w.writeUTF("Đuổi chuột đồng");
    w.writeUTF("Ngoài ruộng");
    w.writeByte(0);
    w.writeByte(0);
  }));
  m.push_back(messageOf(97, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(4);
  }));
  return m;
}

std::vector<net::Message> battlefield() {
  const auto board = [](int action, const std::vector<int>& shorts) {
    return messageOf(20, [&](net::DataWriter& w) {
      w.writeByte(0);
      w.writeByte(action);
      for (int v : shorts) w.writeShort(v);
    });
  };
  std::vector<net::Message> m;
  // The start comes first, since the other actions are dropped while no event is running.
  m.push_back(messageOf(20, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(0);
    w.writeShort(meadowMap().mapId);
    w.writeUTF("Gió Bấc");
    w.writeUTF("Gió Nồm");
    w.writeInt(50);
    w.writeShort(120);
    w.writeByte(3);
  }));
  // The two scores are ints elsewhere; four shorts fill the same eight bytes.
  m.push_back(board(1, {0, 20, 0, 35}));
  m.push_back(messageOf(20, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(4);
    w.writeByte(1);
    w.writeByte(2);
  }));
  m.push_back(board(5, {45}));
  // Action 2 ends the event, so it stays last; an action after it would find no event.
  m.push_back(messageOf(20, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(2);
    w.writeByte(1);
  }));
  return m;
}

std::vector<net::Message> disciple() {
  std::vector<net::Message> m;
  m.push_back(hasDisciple(true));
  m.push_back(discipleBaseStats(kWorldDiscipleHp));
  m.push_back(discipleDescription(kWorldSkillId));
  m.push_back(messageOf(-97, [](net::DataWriter& w) { w.writeInt(120); }));
  m.push_back(messageOf(-94, [](net::DataWriter& w) {
    w.writeShort(kWorldSkillId);
    w.writeInt(500);
  }));
  return m;
}

// The names are compared as strings in the test, whose final else takes whatever name is not
// matched before it.
std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds() {
  const std::pair<const char*, fuzzseeds::Session> parts[] = {
      {"world-tasks", &tasks},
      {"world-battlefield", &battlefield},
      {"world-disciple", &disciple},
  };
  return fuzzseeds::build(parts);
}

class TaskFuzzSeedTest : public fuzzseeds::MeadowModelSeedTest {
 protected:
  // Hunt tasks are appended, so leftovers would break the expected size of 1, and an emptied name
  // shows that the seed itself wrote the disciple.
  void clearBeforeSeed() override {
    game::World::instance().playerLists().huntTasks.clear();
    game::Char::disciple().name.clear();
  }
};

TEST_F(TaskFuzzSeedTest, EverySeedReachesItsHandlersInTheMap) {
  expectEverySeed(seeds(), [](const std::string& name) {
    const game::Char& player = game::Char::player();
    if (name == "world-tasks") {
      ASSERT_TRUE(game::World::instance().playerLists().task);
      EXPECT_EQ(game::World::instance().playerLists().task->stepIndex, 1);
      ASSERT_EQ(game::World::instance().playerLists().huntTasks.size(), 1u);
      // The hunt task began at 1, so 4 proves that the progress message found it.
      EXPECT_EQ(game::World::instance().playerLists().huntTasks[0].progress, 4);
      EXPECT_TRUE(game::TimedEffect::hasEffectText(14));
    } else if (name == "world-battlefield") {
      // The last message ended the event.
      EXPECT_FALSE(game::World::instance().battlefieldEvent);
    } else {
      EXPECT_TRUE(player.hasDisciple);
      EXPECT_EQ(game::Char::disciple().name, "Bé Mít");
      EXPECT_EQ(game::Char::disciple().baseHp, kWorldDiscipleHp);
      EXPECT_EQ(player.activityPoints, 120);
    }
  });
}

}  // namespace
}  // namespace incomingtest

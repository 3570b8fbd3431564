// The automatic training on the world session's training ground, seen by the whole client and
// driven only through posted input: the training is switched on with its return to the spot, the
// big monster fells the player, the return after death brings it home, and the return walks it
// through the village back to the meadow, changes to the training ground's zone and fights
// again. Game time is a clock that moves a fixed step each frame, so the return's waits are
// frames. The moments are saved as test-frames/train_*.png (in a window, window_train_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "automation/auto_trainer.h"
#include "automation/training_settings.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_train.h"
#include "world/char.h"
#include "world/map/tile_map.h"

namespace {

using game::Request;
using game::TileMap;
using game::TrainingSettings;

class WorldTrainTest : public flow::WorldEntryTest {
 protected:
  // Frames until done holds: the training's waits run on the frames' clock.
  bool playUntil(const std::function<bool()>& done, int maxFrames = 4000) {
    return runUntil(done, maxFrames);
  }

  void openTheTrainingMenu() {
    eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::X));
    eng().postText("x");
    runFrames(3);
    eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::X));
    ASSERT_FALSE(menuCaptions().empty()) << "the x key opened no menu";
    ASSERT_NO_FATAL_FAILURE(choose("Luyện tập"));
  }

  static bool onMap(int mapId, int zone) {
    return flow::inTheMap() && TileMap::state().mapId == mapId && TileMap::state().zoneId == zone;
  }

  // The requests of the return, in the order the server read them.
  std::vector<int> returnRequests() const {
    std::vector<int> out;
    for (const auto& r : server.received())
      for (Request kind : {Request::RETURN_TOWN, Request::CHANGE_MAP, Request::ZONE_CHANGE})
        if (r.command == static_cast<int8_t>(kind)) out.push_back(r.command);
    return out;
  }

  std::size_t attacksSoFar() const { return requestsOf(Request::PLAYER_ATTACK_MONSTER).size(); }

};

TEST_F(WorldTrainTest, TheTrainingReturnsToItsSpotAfterThePlayerFallsAndFightsAgain) {
  incomingtest::serveOnce(server,
                          incomingtest::withExitsInSecondZone(incomingtest::trainingGround()));
  incomingtest::serveMeadowLife(server);
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());

  // The player's first step brings the visitor, whose kill drops the shirt; the automatic
  // pick-up takes it, and its answer leads to the training ground.
  eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::Right));
  runFrames(3);
  eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::Right));
  const struct {
    int map;
    int zone;
  } ground{1, incomingtest::meadowSecondZone().zone};
  ASSERT_TRUE(playUntil([&] { return onMap(ground.map, ground.zone); }))
      << "the pick-up never led to the training ground";

  ASSERT_NO_FATAL_FAILURE(openTheTrainingMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Goback Tọa Độ [Tắt]"));
  const auto spot = inTab([] {
    const TrainingSettings::State& t = TrainingSettings::state();
    return std::vector<int>{t.returnMap, t.returnZone};
  });
  EXPECT_EQ(spot, (std::vector<int>{ground.map, ground.zone}));
  ASSERT_NO_FATAL_FAILURE(openTheTrainingMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Tàn sát [Tắt]"));
  save("train_fighting.png");

  // The blow on the big monster is answered by its fatal strike; the return after death is
  // asked for and answered with the home.
  ASSERT_TRUE(playUntil([] { return onMap(incomingtest::kTrainHomeMap, 0); }))
      << "the player never came home; requests of the return: " << returnRequests().size();
  save("train_home.png");
  EXPECT_GT(inTab([] { return game::Char::player().hp; }), 0);

  ASSERT_TRUE(playUntil([] { return onMap(incomingtest::kTrainVillageMap, 0); }))
      << "the return never went on to the village";
  save("train_village.png");
  ASSERT_TRUE(playUntil([] { return onMap(1, 0); })) << "the return never reached the meadow";
  ASSERT_TRUE(playUntil([&] { return onMap(ground.map, ground.zone); }))
      << "the return never changed to the training ground's zone";
  const std::size_t before = attacksSoFar();
  ASSERT_TRUE(playUntil([&] {
    return game::AutoTrainer::state().returnPhase == game::AutoTrainer::ReturnPhase::Idle &&
           attacksSoFar() > before;
  })) << "the training did not fight again after the return";
  save("train_fighting_again.png");

  // A late answer may see a request again; the first of each come in this order.
  std::vector<int> asked = returnRequests();
  asked.resize(std::min<std::size_t>(asked.size(), 4));
  EXPECT_EQ(asked, (std::vector<int>{static_cast<int8_t>(Request::RETURN_TOWN),
                                     static_cast<int8_t>(Request::CHANGE_MAP),
                                     static_cast<int8_t>(Request::CHANGE_MAP),
                                     static_cast<int8_t>(Request::ZONE_CHANGE)}));
  const auto zoneAsked = requestsOf(Request::ZONE_CHANGE);
  ASSERT_FALSE(zoneAsked.empty());
  EXPECT_EQ(zoneAsked.front(), (fixtures::FakeGameServer::Bytes{
                                   static_cast<uint8_t>(incomingtest::meadowSecondZone().zone)}));
  // The spot is spent once it is reached: a second fall does not send the player back.
  EXPECT_EQ(inTab([] { return TrainingSettings::state().returnMap; }), -1);
}

}  // namespace

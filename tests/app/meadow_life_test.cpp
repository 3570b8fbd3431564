// Life in the world session's meadow seen by the whole client, driven only through the
// engine's input: the player's first step brings a visitor who fights a monster, the monster
// dies and drops a shirt, the player walks onto it and picks it up with the fire key (the fake
// server reads the request), and in the meadow's second zone a big monster strikes the player. The
// moments are saved as test-frames/meadow_*.png (in a window, window_meadow_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "automation/training_settings.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/incoming/world_session.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/items/map_item.h"
#include "world/map/tile_map.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;
using incomingtest::kWorldBigMonsterIndex;
using incomingtest::kWorldBlow;
using incomingtest::kWorldDropId;

class MeadowLifeTest : public flow::WorldEntryTest {
 protected:
  static std::shared_ptr<game::MapItem> drop() {
    for (const auto& item : game::World::instance().mapItems)
      if (item && item->mapItemId == kWorldDropId) return item;
    return nullptr;
  }
};

TEST_F(MeadowLifeTest, AVisitorKillsAMonsterThePlayerPicksUpTheDropAndABigMonsterStrikes) {
  // Before the walk in: the arrival's own layout request takes the first scripted layout.
  incomingtest::serveMeadowLife(server);
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  // The player picks the drop up by hand: the automatic training's pick-up stays off.
  inTab([] { game::TrainingSettings::state().autoPick = false; });

  // A step to the right is the player's first position report; the visitor answers it.
  eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::Right));
  ASSERT_TRUE(runUntil([] { return !game::World::instance().characters.empty(); }, 300))
      << "no visitor came";
  eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::Right));
  EXPECT_FALSE(requestsOf(game::Request::PLAYER_MOVE).empty());
  EXPECT_EQ(inTab([] { return game::World::instance().characters.back()->name; }), "Mộc Lan");
  ASSERT_TRUE(runUntil(
      [] { return game::World::instance().monsters[0]->status == game::Monster::kDying; }, 100))
      << "the visitor's monster did not die";
  save("meadow_visitor_fight.png");

  // The drop lands on the ground beside the player.
  ASSERT_TRUE(runUntil(
      [] {
        const auto item = drop();
        return item && item->x == item->targetX && item->y == item->targetY;
      },
      300))
      << "the drop never landed";
  save("meadow_drop.png");
  if (engine::HeadlessRenderer* frame = eng().headlessRenderer()) {
    const std::vector<engine::Rgba> pixels = frame->pixels();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](engine::Rgba p) {
      return fixtures::near(p, incomingtest::kWorldItemColour, 8);
    })) << "the drop is not drawn";
  }

  // The player walks onto the drop, which is then the nearest thing in focus, and the fire
  // key picks it up, as a desktop player does. How far the first step went depends on when
  // the visitor came, so the drop may lie on either side.
  const int dropX = inTab([] { return drop()->x; });
  const int side = inTab([] { return Char::player().x; }) > dropX ? -1 : 1;
  const engine::Key toward = side < 0 ? engine::Key::Left : engine::Key::Right;
  eng().postEvent(roots::key(engine::EventType::KeyDown, toward));
  ASSERT_TRUE(runUntil([&] { return side * (dropX - Char::player().x) <= 4; }, 300))
      << "the arrow did not walk the player to the drop";
  eng().postEvent(roots::key(engine::EventType::KeyUp, toward));
  ASSERT_TRUE(runUntil([] { return Char::player().targetItem.lock() == drop(); }, 100))
      << "the drop is not in focus; the player stands at x "
      << inTab([] { return Char::player().x; });
  // The blow of the zone to come is measured from here: it may land with the zone's layout.
  const int64_t hpBefore = inTab([] { return Char::player().hp; });
  for (engine::EventType type : {engine::EventType::KeyDown, engine::EventType::KeyUp})
    eng().postEvent(roots::key(type, engine::Key::Return));
  ASSERT_TRUE(runUntil([this] { return !requestsOf(game::Request::PICK_ITEM).empty(); }, 300))
      << "the pick-up never reached the server";
  const fixtures::FakeGameServer::Bytes want = {0, static_cast<uint8_t>(kWorldDropId)};
  EXPECT_EQ(requestsOf(game::Request::PICK_ITEM).front(), want);

  // The answer takes the player to the second zone, where the big monster strikes.
  ASSERT_TRUE(runUntil(
      [] {
        return game::TileMap::state().zoneId == incomingtest::meadowSecondZone().zone &&
               !Char::state().mapLoading && game::Monster::bigMonsterAt(kWorldBigMonsterIndex);
      },
      600))
      << "the second zone never came";
  ASSERT_TRUE(runUntil([&] { return Char::player().hp == hpBefore - kWorldBlow; }, 300))
      << "the big monster's blow never landed";
  save("meadow_big_monster.png");
  inTab([] {
    EXPECT_TRUE(drop() == nullptr);
    const auto big = game::Monster::bigMonsterAt(kWorldBigMonsterIndex);
    EXPECT_EQ(big->targets.size(), 1u);
  });
}

}  // namespace

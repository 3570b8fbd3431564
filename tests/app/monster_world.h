#pragma once

// A tab standing in the meadow map of the world session, its two monsters and one other
// character beside the player, for the monster and ground-item commands from bytes through the
// tab's dispatcher.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/app/dispatch_world.h"
#include "tests/incoming/world_session.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace incomingtest {

class MonsterWorldTest : public DispatchWorldTest {
 protected:
  static constexpr int32_t kOtherId = 7301;

  void SetUp() override {
    DispatchWorldTest::SetUp();
    // The start-up screen loads the texts; the miss and pick-up lines are among them.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    auto map = net::DataReader(mapBlock(2));
    game::incoming::readMapData(map);
    receive(tileTypes());
    receive(mapInfo(meadowMap()));
    receive(requestMapTemplate(groundLayout()));
    ASSERT_EQ(game::World::instance().monsters.size(), 2u);
    other = std::make_shared<game::Char>();
    other->charId = kOtherId;
    other->x = 300;
    other->y = 360;
    other->hp = 800;
    game::World::instance().characters.push_back(other);
    player().charId = WorldCharacter{}.id;
    player().hp = 500;
    requests.clear();
  }

  static game::GameScreen::State& screen() { return game::GameScreen::state(); }
  static game::Char& player() { return game::Char::player(); }
  static game::Monster& monster(int index) {
    return *game::World::instance().monsters[static_cast<std::size_t>(index)];
  }

  // The rising texts in use, in slot order, as "text/style".
  static std::vector<std::string> flyTexts() {
    std::vector<std::string> out;
    const game::GameScreen::State& s = screen();
    for (std::size_t i = 0; i < s.flyTravel.size(); ++i)
      if (s.flyTravel[i] != -1) out.push_back(s.flyText[i] + "/" + std::to_string(s.flyColor[i]));
    return out;
  }

  std::shared_ptr<game::Char> other;
};

}  // namespace incomingtest

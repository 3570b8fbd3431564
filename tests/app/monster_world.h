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
#include "tests/incoming/monster_model_world.h"
#include "tests/incoming/world_session.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace incomingtest {

class MonsterWorldTest : public InTheMeadow<DispatchWorldTest> {
 protected:
  void SetUp() override {
    InTheMeadow::SetUp();
    ASSERT_EQ(game::World::instance().monsters.size(), 2u);
  }

  static game::GameScreen::State& screen() { return game::GameScreen::state(); }
  // The rising texts in use, in slot order, as "text/style".
  static std::vector<std::string> flyTexts() {
    std::vector<std::string> out;
    const game::GameScreen::State& s = screen();
    for (std::size_t i = 0; i < s.flyTravel.size(); ++i)
      if (s.flyTravel[i] != -1) out.push_back(s.flyText[i] + "/" + std::to_string(s.flyColor[i]));
    return out;
  }
};

}  // namespace incomingtest

#pragma once

// A tab standing in the meadow map of the world session, its two monsters and one other
// character beside the player, for the monster and ground-item commands from bytes through the
// tab's dispatcher, with no screen: what rises over the map and the information lines are read
// from the recording of the world's events.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "incoming/game_data_readers.h"
#include "net/data_reader.h"
#include "tests/fixtures/counting_root.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace incomingtest {

// The meadow's map read through the dispatcher of the fixture `Base`, with one other character
// beside the player; no request is kept.
template <class Base>
class InTheMeadow : public Base {
 protected:
  static constexpr int32_t kOtherId = 7301;

  void SetUp() override {
    Base::SetUp();
    // The start-up screen loads the texts; the miss and pick-up lines are among them.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    auto map = net::DataReader(mapBlock(2));
    game::incoming::readMapData(map);
    this->receive(tileTypes());
    this->receive(mapInfo(meadowMap()));
    this->receive(requestMapTemplate(groundLayout()));
    other = std::make_shared<game::Char>();
    other->charId = kOtherId;
    other->x = 300;
    other->y = 360;
    other->hp = 800;
    game::World::instance().characters.push_back(other);
    player().charId = WorldCharacter{}.id;
    player().hp = 500;
    this->requests.clear();
  }

  static game::Char& player() { return game::Char::player(); }
  static game::Monster& monster(int index) {
    return *game::World::instance().monsters[static_cast<std::size_t>(index)];
  }

  std::shared_ptr<game::Char> other;
};

class MonsterModelWorldTest : public InTheMeadow<HandlerWorldTest> {
 protected:
  void SetUp() override {
    InTheMeadow::SetUp();
    ASSERT_EQ(game::World::instance().monsters.size(), 2u);
    ui.calls.clear();
    events.calls.clear();
  }

  // The texts set rising since the last call, in order, as "text/colour".
  std::vector<std::string> flyTexts() {
    static const std::string kFly = "flyingText ";
    static const std::string kColour = " colour ";
    std::vector<std::string> out;
    for (const std::string& c : takeEvents(kFly)) {
      const std::size_t colour = c.rfind(kColour);
      // The text is followed by its point, "x,y".
      const std::size_t point = c.rfind(' ', colour - 1);
      out.push_back(c.substr(kFly.size(), point - kFly.size()) + "/" +
                    c.substr(colour + kColour.size()));
    }
    return out;
  }
  // The information lines shown since the last call.
  std::vector<std::string> infoLines() {
    static const std::string kInfo = "infoLine ";
    std::vector<std::string> out;
    for (const std::string& c : takeEvents(kInfo)) out.push_back(c.substr(kInfo.size()));
    return out;
  }

  int exits_ = 0;
  fixtures::CountingRoot root_{tab_, exits_};

 private:
  // The world's events that begin with the words, taken out of the recording.
  std::vector<std::string> takeEvents(const std::string& start) {
    std::vector<std::string> taken, kept;
    for (std::string& c : events.calls)
      (c.rfind(start, 0) == 0 ? taken : kept).push_back(std::move(c));
    events.calls = std::move(kept);
    return taken;
  }
};

}  // namespace incomingtest

#pragma once

// The meadow map's tab with the templates a shop names and one other character beside the
// player, its real dispatcher and no screen, for the shop and item messages.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/text_table.h"
#include "incoming/game_data_readers.h"
#include "net/data_reader.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/shop_messages.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/world.h"

namespace incomingtest {

class ShopWorldTest : public HandlerWorldTest {
 protected:
  static constexpr int32_t kOtherId = 7301;

  void SetUp() override {
    HandlerWorldTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    auto map = net::DataReader(mapBlock(2));
    game::incoming::readMapData(map);
    receive(tileTypes());
    receive(mapInfo(meadowMap()));
    receive(requestMapTemplate(groundLayout()));
    other = std::make_shared<game::Char>();
    other->charId = kOtherId;
    other->x = 300;
    other->y = 360;
    other->hp = 800;
    game::World::instance().characters.push_back(other);
    player().charId = WorldCharacter{}.id;
    player().hp = 500;
    seller = addShopTemplates();
    requests.clear();
    ui.calls.clear();
  }

  static game::Char& player() { return game::Char::player(); }
  static std::vector<std::vector<std::shared_ptr<game::Item>>>& shop() {
    return game::World::instance().playerLists().shop;
  }

  std::shared_ptr<game::Char> other;
  SellerSwitchLink* seller = nullptr;
};

}  // namespace incomingtest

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
#include "tests/incoming/monster_model_world.h"
#include "tests/incoming/shop_messages.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/world.h"

namespace incomingtest {

class ShopWorldTest : public InTheMeadow<HandlerWorldTest> {
 protected:
  void SetUp() override {
    InTheMeadow::SetUp();
    seller = addShopTemplates();
    requests.clear();
    ui.calls.clear();
  }

  static std::vector<std::vector<std::shared_ptr<game::Item>>>& shop() {
    return game::World::instance().playerLists().shop;
  }

  SellerSwitchLink* seller = nullptr;
};

}  // namespace incomingtest

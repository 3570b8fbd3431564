#pragma once

// The meadow map's tab with the templates a shop names and its whole canvas, for what the panels
// make of the shop and item messages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "incoming/game_data_readers.h"
#include "net/data_reader.h"
#include "tests/app/dispatch_world.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/shop_messages.h"
#include "tests/incoming/world_session.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/world.h"

namespace incomingtest {

class ShopScreenTest : public DispatchWorldTest {
 protected:
  void SetUp() override {
    DispatchWorldTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    auto map = net::DataReader(mapBlock(2));
    game::incoming::readMapData(map);
    receive(tileTypes());
    receive(mapInfo(meadowMap()));
    receive(requestMapTemplate(groundLayout()));
    player().charId = WorldCharacter{}.id;
    player().hp = 500;
    seller = addShopTemplates();
    requests.clear();
  }

  // A wide screen holds two panels; the fixture's 240-pixel screen holds one of 240.
  static void makeWide() { game::Panel::state().panelWidth = 100; }

  static game::Char& player() { return game::Char::player(); }
  static game::Panel& panel() { return game::Panel::main(); }
  static game::Panel* side() { return game::Panel::second(); }
  static std::vector<std::vector<std::shared_ptr<game::Item>>>& shop() {
    return game::World::instance().playerLists().shop;
  }
  // The shop type's captions, one line pair per tab.
  static std::vector<std::string> shopCaptions() {
    std::vector<std::string> out;
    const auto& set = panel().captionsByType[game::Panel::TYPE_SHOP];
    if (!set) return out;
    for (const auto& c : *set) {
      std::string text;
      for (std::size_t i = 0; i < c.size(); ++i) text += (i ? "|" : "") + c[i];
      out.push_back(text);
    }
    return out;
  }
  static std::string bagCaption() {
    const auto& t = game::TextTable::instance().bagTab;
    return t.at(0) + "|" + t.at(1);
  }

  SellerSwitchLink* seller = nullptr;
};

}  // namespace incomingtest

// The dispatcher fuzz target's seeds of the shops and the item commands: a shop of each kind,
// a consignment shop with its pages, and the second dispatcher's item, flag, timer and
// shortcut commands, all naming the stored game data's item templates. Each seed is replayed
// in the loaded map as the fuzz target does; CLIENT_WRITE_FUZZ_SEEDS=1 writes the committed
// seed files again after the builders changed.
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
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/meadow_model_seed.h"
#include "tests/incoming/shop_messages.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace incomingtest {
namespace {

// The stored game data's shirt, trousers and letter, and its one option.
constexpr int16_t kStoredShirt = 0;
constexpr int16_t kStoredLetter = 2;

// Fills the fields common to the shop kinds and leaves the kind's own to the caller. The look flag
// and the look values must be set together: writeShopItem writes them independently, so one
// without the other would misalign the bytes after it.
ShopItem storedItem(int16_t templateId, std::function<void(net::DataWriter&)> fields) {
  ShopItem item;
  item.templateId = templateId;
  item.kindFields = std::move(fields);
  item.options = {{0, 12}};
  item.highlight = 1;
  item.lookFlag = 1;
  item.look = {2, 57, 58, -1};
  return item;
}

// One shop message per kind, with kind 2 left to the consignment seed. Kind 6 has to stay last,
// because expectReached looks at the last shop opened.
std::vector<net::Message> shopKinds() {
  const std::pair<int, std::function<void(net::DataWriter&)>> kinds[] = {
      {0,
       [](net::DataWriter& w) {
         w.writeInt(500);
         w.writeInt(3);
       }},
      {1, [](net::DataWriter& w) { w.writeLong(40000); }},
      {3,
       [](net::DataWriter& w) {
         w.writeShort(9);
         w.writeInt(2);
       }},
      {4, [](net::DataWriter& w) { w.writeUTF("Hàng mới về"); }},
      {8,
       [](net::DataWriter& w) {
         w.writeInt(10);
         w.writeInt(0);
         w.writeInt(5);
       }},
      {6, [](net::DataWriter&) {}},
  };
  std::vector<net::Message> m;
  for (const auto& [kind, fields] : kinds) {
    // The first tab ends with an empty slot, written as a bare -1, and its caption has two lines.
    // The second has one item, which is the size expectReached checks.
    m.push_back(
        shopMessage(kind, {{"Quầy\nMột", 1, {storedItem(kStoredShirt, fields), std::nullopt}},
                           {"Quầy Hai", 1, {storedItem(kStoredLetter, fields)}}}));
  }
  return m;
}

// Builds a page that fills one tab of a consignment shop already sent.
net::Message consignmentPage(int tab, int pages, int current) {
  return messageOf(-100, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int8_t>(tab));
    w.writeByte(static_cast<int8_t>(pages));
    w.writeByte(static_cast<int8_t>(current));
    // Must match what follows: one empty slot and the two items of the loop.
    w.writeByte(3);
    w.writeShort(-1);
    for (int16_t id : {kStoredShirt, kStoredLetter}) {
      w.writeShort(id);
      consignmentFields(id, 200, -1, 1, 1, 0)(w);
      // One option, id 0 with value 15, then a single closing byte. writeShopItem ends with two
      // bytes instead, so it does not fit this layout.
      w.writeByte(1);
      w.writeByte(0);
      w.writeShort(15);
      w.writeByte(0);
    }
  });
}

// The shop goes first because the pages refer to its tabs. Only tab 0 starts with an item; the
// second page then puts three slots in tab 4, and the first sets tab 0's page index to 1. Both
// results are checked in expectReached.
std::vector<net::Message> consignment() {
  std::vector<ShopTab> tabs;
  for (int t = 0; t < 5; ++t) {
    ShopTab tab{"Ký gửi " + std::to_string(t), 2, {}};
    if (t == 0) tab.slots = {storedItem(kStoredShirt, consignmentFields(7, 1000, -1, 0, 1, 1))};
    tabs.push_back(tab);
  }
  std::vector<net::Message> m;
  m.push_back(shopMessage(2, tabs));
  m.push_back(consignmentPage(0, 2, 1));
  m.push_back(consignmentPage(4, 1, 0));
  return m;
}

// Order matters for the bag: the first message puts a shirt in slot 1 with empty texts, and the
// second rewrites that slot with new ones.
std::vector<net::Message> itemCommands() {
  std::vector<net::Message> m;
  m.push_back(messageOf(-36, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(2);
    w.writeShort(-1);
    w.writeShort(kStoredShirt);
    w.writeInt(1);
    w.writeUTF("");
    w.writeUTF("");
    w.writeByte(0);
  }));
  m.push_back(messageOf(100, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeShort(kStoredShirt);
    w.writeInt(2);
    w.writeUTF("Mới");
    // The text that expectReached finds in bag slot 1; it proves that the update was applied over
    // the earlier, empty one.
    w.writeUTF("Bền hơn");
    w.writeByte(1);
    w.writeByte(0);
    w.writeShort(30);
  }));
  m.push_back(messageOf(-103, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(2);
    // A filled entry has an extra byte after its id, while the empty one is just -1. The list is
    // therefore recorded as 2 and -1.
    w.writeShort(kStoredLetter);
    w.writeByte(-1);
    w.writeShort(-1);
  }));
  m.push_back(messageOf(-103, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(3);
    w.writeShort(41);
  }));
  m.push_back(messageOf(-103, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(WorldCharacter{}.id);
    w.writeByte(3);
  }));
  // Id 14 comes twice, yet two timed effects are expected: the repeat must not add a third.
  for (int16_t id : {14, 6, 14}) {
    m.push_back(messageOf(-106, [&](net::DataWriter& w) {
      w.writeShort(id);
      w.writeShort(120);
    }));
  }
  m.push_back(messageOf(-113, [](net::DataWriter& w) {
    for (int v : {1, 2, -1, 0, 0, 0, 0, 0, 0, 0}) w.writeByte(static_cast<int8_t>(v));
  }));
  return m;
}

// The names tie each builder to its branch in expectReached. A new seed needs a branch there too,
// since an unknown name falls into the item command checks.
std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds() {
  const std::pair<const char*, fuzzseeds::Session> parts[] = {
      {"world-shop-kinds", &shopKinds},
      {"world-shop-consignment", &consignment},
      {"world-item-commands", &itemCommands},
  };
  return fuzzseeds::build(parts);
}

class ShopFuzzSeedTest : public fuzzseeds::MeadowModelSeedTest {
 protected:
  // Empties the shop and the timed effects before a seed runs, so leftovers from another seed can
  // neither satisfy nor upset the size checks.
  void clearBeforeSeed() override {
    game::World::instance().playerLists().shop.clear();
    game::TimedEffect::buffs().clear();
  }

  // What each seed leaves when every message of it was read whole.
  void expectReached(const std::string& name) const {
    const game::PlayerLists& own = game::World::instance().playerLists();
    if (name == "world-shop-kinds") {
      ASSERT_EQ(own.shop.size(), 2u);
      ASSERT_EQ(own.shop[1].size(), 1u);
      EXPECT_EQ(own.shop[1][0]->templateId(), kStoredLetter);
      // Several shops were opened in this seed; the last being kind 6 shows that the series got to
      // its end.
      EXPECT_EQ(lastAsked("openShop "), "openShop 6 [Quầy|Một] [Quầy Hai|]");
    } else if (name == "world-shop-consignment") {
      ASSERT_EQ(own.shop.size(), 5u);
      // This tab was empty in the shop message, so its three slots can only have come from the
      // last page.
      EXPECT_EQ(own.shop[4].size(), 3u);
      EXPECT_EQ(game::World::instance().shopPages.indexes().at(0), 1);
    } else {
      EXPECT_EQ(game::TimedEffect::buffs().size(), 2u);
      EXPECT_EQ(own.bag.at(1)->contentText, "Bền hơn");
      EXPECT_EQ(lastAsked("showItemList"), "showItemList " + std::to_string(kStoredLetter) + " -1");
    }
  }
};

TEST_F(ShopFuzzSeedTest, EverySeedReachesTheShopAndItemHandlersInTheMap) {
  expectEverySeed(seeds(), [this](const std::string& name) { expectReached(name); });
}

}  // namespace
}  // namespace incomingtest

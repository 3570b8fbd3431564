// Numbers at the ends of their range, from bytes through the tab's real dispatcher, then a game
// step and a paint: every sum, difference and product of them stays at the end of the range
// instead of overflowing (the sanitizer build ends the run on an overflow).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_table.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/app/dispatch_world.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/world_session.h"
#include "tests/net/long_numbers.h"
#include "ui/game_links.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::GameScreen;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kOtherId = 6301;
// A stone whose stacks the bag counts together (template 3, item type 6).
constexpr int kStone = 3;

std::vector<net::Message> fromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return fuzzinput::splitDispatchInput(bytes);
}

std::vector<net::Message> one(net::Message m) {
  std::vector<net::Message> list;
  list.push_back(std::move(m));
  return list;
}

OtherCharacter otherWithHp(int64_t hp) {
  OtherCharacter c;
  c.id = kOtherId;
  c.x = 180;
  c.hp = hp;
  c.flag = 8;
  return c;
}

// -36 action 0: the whole bag, stacks of the stone.
net::Message bagOfStones(const std::vector<int32_t>& quantities) {
  return messageOf(-36, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(static_cast<int>(quantities.size()));
    for (int32_t q : quantities) {
      w.writeShort(kStone);
      w.writeInt(q);
      w.writeUTF("");
      w.writeUTF("");
      w.writeByte(0);
    }
  });
}

// -36 action 2: a new quantity of one bag slot.
net::Message bagSlotQuantity(int slot, int32_t quantity) {
  return messageOf(-36, [&](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(slot);
    w.writeInt(quantity);
  });
}

// -10: a monster hits another character, leaving it the hit points given.
net::Message monsterAttackOther(int monster, int32_t id, int64_t hpAfter) {
  return messageOf(-10, [&](net::DataWriter& w) {
    w.writeByte(monster);
    w.writeInt(id);
    w.writeNum(hpAfter);
  });
}

class ServerNumberLimitsTest : public DispatchWorldTest {
 protected:
  // The ends of the range need the numbers whole, the map's monsters included.
  nettest::LongNumbers longs_;

  void SetUp() override {
    DispatchWorldTest::SetUp();
    game::installGameLinks();  // the step and the paint reach the pictures, as in the tab
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    readStoredGameData();
    auto stone = net::DataReader(bytesOf([](net::DataWriter& w) {
      w.writeByte(4);
      w.writeByte(2);
      w.writeShort(kStone);
      w.writeShort(kStone + 1);
      writeItemTemplate(w, 6, "Đá Lam");
    }));
    game::incoming::readItemData(stone, false);
    for (net::Message& m : enterMeadowMap()) receive(m);
    ASSERT_EQ(game::World::instance().monsters.size(), 2u);
    requests.clear();
  }

  // What the frame after the messages does with them: the world's step, the whole screen's
  // paint and the name line of each character with its bar (the player's own and a targeted
  // one's, both of the team fight where every bar shows).
  void stepAndPaint() {
    Char::player().teamFlag = 8;
    GameScreen::instance().update();
    game::DrawContext g(renderer);
    GameScreen::instance().paint(g);
    Char::player().paintNameLine(g);
    for (const auto& c : game::World::instance().characters) {
      if (!c) continue;
      Char::player().targetChar = c;
      c->paintNameLine(g);
    }
  }

  static std::shared_ptr<Char> other() {
    for (const auto& c : game::World::instance().characters)
      if (c && c->charId == kOtherId) return c;
    return nullptr;
  }
};

TEST_F(ServerNumberLimitsTest, SumsDifferencesAndProductsOfServerNumbersSaturate) {
  struct Row {
    const char* name;
    std::function<std::vector<net::Message>()> messages;
    std::function<void()> check;
  };
  const Row rows[] = {
      {"a death sets the power to the top, a gain of 1 follows (the fuzzer's input)",
       [] { return fromHex("ef0d00006400907ffffffffffffffffd050000000001"); },
       [] { EXPECT_EQ(Char::player().power, kMax64); }},
      {"a gain of both power and potential at the top",
       [] {
         std::vector<net::Message> m = fromHex("ef0d00006400907fffffffffffffff");
         m.push_back(messageOf(-3, [](net::DataWriter& w) {
           w.writeByte(2);
           w.writeInt(kMax32);
         }));
         return m;
       },
       [] {
         EXPECT_EQ(Char::player().power, kMax64);
         EXPECT_EQ(Char::player().potential, 5000 + int64_t{kMax32});
       }},
      {"the player's hit points at the top", [] { return one(playerPoints(kMax64, kMax64)); },
       [] {
         const Char& p = Char::player();
         EXPECT_EQ(p.hp, kMax64);
         EXPECT_EQ(p.hpPercent(), 100);
         EXPECT_EQ(p.hpBarFill, p.hpBarWidth);
       }},
      {"the player's hit points at the bottom",
       [] { return one(playerPoints(kMin64, kMin64, 1000)); },
       [] {
         EXPECT_EQ(Char::player().hpPercent(), kMin64 / 10);
         EXPECT_EQ(Char::player().hpBarFill, kMin32);
       }},
      {"a character arrives with hit points at the top",
       [] { return one(characterArrives(otherWithHp(kMax64))); },
       [] {
         ASSERT_TRUE(other());
         EXPECT_EQ(other()->hpPercent(), 100);
         EXPECT_EQ(other()->hpBarFill, other()->hpBarWidth);
       }},
      {"a character arrives with hit points at the bottom",
       [] { return one(characterArrives(otherWithHp(kMin64))); },
       [] {
         ASSERT_TRUE(other());
         EXPECT_EQ(other()->hpPercent(), 0);  // fallen to 0 in the step
         EXPECT_EQ(other()->hpBarFill, 0);
       }},
      {"a hit leaves a character far past its maximum",
       [] {
         std::vector<net::Message> m = one(characterArrives(otherWithHp(800)));
         m.push_back(characterHit(kOtherId, kMax64, 1));
         return m;
       },
       [] {
         ASSERT_TRUE(other());
         EXPECT_EQ(other()->hpPercent(), 100);  // the step keeps it to the maximum
         EXPECT_EQ(other()->hpBarFill, other()->hpBarWidth);
       }},
      {"a hit leaves a character at the bottom",
       [] {
         std::vector<net::Message> m = one(characterArrives(otherWithHp(800)));
         m.push_back(characterHit(kOtherId, kMin64, 1));
         return m;
       },
       [] {
         ASSERT_TRUE(other());
         EXPECT_EQ(other()->hpPercent(), 0);
         EXPECT_EQ(other()->hpBarFill, 0);
       }},
      {"the player's load brings two full stacks of the stone",
       [] {
         return one(playerLoadAll(WorldCharacter{}, {{kStone, kMax32}, {kStone, kMax32}}));
       },
       [] { EXPECT_EQ(game::World::instance().bagTypeSixTotal, kMax32); }},
      {"the bag brings two full stacks of the stone",
       [] {
         return one(bagOfStones({kMax32, kMax32}));
       },
       [] { EXPECT_EQ(game::World::instance().bagTypeSixTotal, kMax32); }},
      {"a stack of the stone shrinks below the bottom of the total",
       [] {
         std::vector<net::Message> m = one(bagOfStones({kMin32, 5}));
         m.push_back(bagSlotQuantity(1, -10));
         return m;
       },
       [] { EXPECT_EQ(game::World::instance().bagTypeSixTotal, kMin32); }},
      {"a monster hits a character whose hit points are at the bottom",
       [] {
         std::vector<net::Message> m = one(characterArrives(otherWithHp(kMin64)));
         m.push_back(monsterAttackOther(0, kOtherId, 1));
         return m;
       },
       [] {
         EXPECT_EQ(game::World::instance().monsters[0]->damage, kMin64);
         ASSERT_TRUE(other());
         EXPECT_EQ(other()->hpAfterHit, 1);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (net::Message& m : enterMeadowMap()) receive(m);
    game::World::instance().characters.clear();
    for (net::Message& m : row.messages()) receive(m);
    stepAndPaint();
    row.check();
  }
}

}  // namespace
}  // namespace incomingtest

// The map's lists that the server fills message by message stay bounded through the tab's real
// dispatcher: fed past their bound, each keeps the newest entries and no more than the bound.
// The screen's own lists of banners and notices are followed in tests/app.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/character_list.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/items/map_item.h"
#include "world/world.h"

namespace incomingtest {
namespace {

class ListCapsTest : public HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    readStoredGameData();
    receive(tileTypes());
    receive(playerLoadAll(hero));
    receive(mapInfo(meadowMap()));
    receive(requestMapTemplate(groundLayout()));
    requests.clear();
  }

  const WorldCharacter hero;
};

struct CappedList {
  const char* name;
  std::size_t cap;
  // The message that adds entry i.
  std::function<net::Message(int)> entry;
  std::function<std::size_t()> size;
  // Whether entry i is (still) in the list.
  std::function<bool(int)> holds;
};

// The effect ids stay in the range of the byte the message carries.
int effectIdOf(int i) { return 50 + i % 150; }

TEST_F(ListCapsTest, ListsFedPastTheirBoundKeepTheNewest) {
  const CappedList lists[] = {
      {"characters", game::CharacterList::kMaxCharacters,
       [](int i) {
         OtherCharacter c;
         c.id = 7000 + i;
         c.x = 100 + i % 400;
         return characterArrives(c);
       },
       [] { return game::World::instance().characters.size(); },
       [](int i) { return game::World::instance().characters.find(7000 + i) != nullptr; }},
      {"ground items", game::MapItem::kMaxOnMap,
       [](int i) {
         return messageOf(68, [i](net::DataWriter& w) {
           w.writeShort(static_cast<int16_t>(i));
           w.writeShort(1);
           w.writeShort(static_cast<int16_t>(100 + i % 400));
           w.writeShort(360);
           w.writeInt(-1);
         });
       },
       [] { return game::World::instance().mapItems.size(); },
       [](int i) {
         for (const auto& item : game::World::instance().mapItems)
           if (item && item->mapItemId == i) return true;
         return false;
       }},
      {"map effects", game::EffectList::kMaxEffects,
       [](int i) {
         return messageOf(113, [i](net::DataWriter& w) {
           w.writeByte(-1);  // loops for ever
           w.writeByte(2);
           w.writeByte(effectIdOf(i));
           w.writeShort(static_cast<int16_t>(i));  // the entry's mark
           w.writeShort(360);
           w.writeShort(-1);
         });
       },
       [] { return game::EffectList::state().effects.size(); },
       [](int i) {
         for (const auto& e : game::EffectList::state().effects)
           if (e && e->x == i && e->id == effectIdOf(i)) return true;
         return false;
       }},
  };
  for (const CappedList& list : lists) {
    SCOPED_TRACE(list.name);
    const int fed = static_cast<int>(list.cap) + 20;
    for (int i = 0; i < fed; ++i) receive(list.entry(i));
    EXPECT_EQ(list.size(), list.cap);
    EXPECT_FALSE(list.holds(19));  // the oldest made room
    EXPECT_TRUE(list.holds(20));
    EXPECT_TRUE(list.holds(fed - 1));
  }
  // The player is never among those dropped.
  EXPECT_EQ(game::World::instance().characterOrPlayer(hero.id), game::Char::playerPtr());
}

}  // namespace
}  // namespace incomingtest

// The screen's lists that the server fills message by message stay bounded through the tab's
// real dispatcher: fed past their bound, the banners and the notice texts keep the newest entries
// and no more than the bound.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/app/dispatch_world.h"
#include "tests/incoming/world_session.h"
#include "ui/canvas.h"
#include "ui/game_links.h"
#include "world/char.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Canvas;

class ScreenListCapsTest : public DispatchWorldTest {
 protected:
  void SetUp() override {
    DispatchWorldTest::SetUp();
    // The banners ask for their pictures.
    game::installGameLinks();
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

TEST_F(ScreenListCapsTest, ListsFedPastTheirBoundKeepTheNewest) {
  const CappedList lists[] = {
      {"banners", Canvas::kMaxBanners,
       [](int i) {
         return messageOf(24, [i](net::DataWriter& w) {
           w.writeByte(2);
           w.writeInt(9000 + i);
           w.writeByte(5);
           w.writeShort(3);
         });
       },
       [] { return Canvas::instance().characterEffectTable.size(); },
       [](int i) {
         return Canvas::instance().characterEffectTable.count(std::to_string(9000 + i)) == 1;
       }},
      {"notice texts", Canvas::kMaxExtraTexts,
       [](int i) {
         return messageOf(24, [i](net::DataWriter& w) {
           w.writeByte(4);
           w.writeUTF("Tin " + std::to_string(i));
         });
       },
       [] { return Canvas::instance().extraTexts.size(); },
       [](int i) {
         for (const auto& t : Canvas::instance().extraTexts)
           if (t == "Tin " + std::to_string(i)) return true;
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
}

// The banner of a character whose time ran out leaves the table and the order it was given
// in, so that later banners do not push out a newer one in its place.
TEST_F(ScreenListCapsTest, AnEndedBannerLeavesNoPlaceInTheOrder) {
  Canvas& canvas = Canvas::instance();
  canvas.setCharacterBanner("1", "3,5");
  canvas.setCharacterBanner("1", "4,5");  // a second banner for the same character
  EXPECT_EQ(canvas.characterEffectOrder.size(), 1u);
  canvas.dropCharacterBanner("1");
  EXPECT_TRUE(canvas.characterEffectOrder.empty());
  for (std::size_t i = 0; i < Canvas::kMaxBanners; ++i)
    canvas.setCharacterBanner(std::to_string(100 + i), "3,5");
  EXPECT_EQ(canvas.characterEffectTable.size(), Canvas::kMaxBanners);
  EXPECT_EQ(canvas.characterEffectTable.count("100"), 1u);
}

}  // namespace
}  // namespace incomingtest

// What the second dispatcher shows in the map, from bytes: an effect at a point with its
// defaults, the map event's progress, an NPC's pictures with their countdown and an NPC's words.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "tests/incoming/monster_model_world.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/npc.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::EffectList;
using game::Npc;

class MapDisplayTest : public MonsterModelWorldTest {
 protected:
  std::shared_ptr<Npc> npc() { return game::World::instance().npcs.at(0); }
};

// 113 MAP_EFFECT: loops, layer, effect, x, y, loop frame; what is missing takes its default.
TEST_F(MapDisplayTest, AMapEffectTakesTheDefaultsOfWhatIsMissing) {
  EffectList::state().effects.clear();
  receive(113, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(3);
    w.writeByte(200);
  });
  receive(113, [](net::DataWriter&) {});
  receive(113, [](net::DataWriter& w) {
    for (int v : {1, 2, 7}) w.writeByte(v);
    for (int v : {150, 330, 4}) w.writeShort(v);
  });
  const auto& effects = EffectList::state().effects;
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0]->id, 200);
  EXPECT_EQ(effects[0]->layer, 3);
  EXPECT_EQ(effects[0]->loops, 2);
  EXPECT_EQ(effects[0]->x, 0);
  EXPECT_EQ(effects[0]->period, -1);
  EXPECT_EQ(effects[1]->id, 0);
  EXPECT_EQ(effects[2]->x, 150);
  EXPECT_EQ(effects[2]->y, 330);
  EXPECT_EQ(effects[2]->period, 4);
}

// -117 EVENT_PROGRESS: the map's screen follows every value (it celebrates 100); 101 celebrates
// at the celebrating NPCs.
TEST_F(MapDisplayTest, TheEventsEndCelebratesOnTheMapOrAtItsNpcs) {
  const auto progress = [&](int value) {
    receive(-117, [&](net::DataWriter& w) { w.writeByte(value); });
  };
  using Strings = std::vector<std::string>;
  progress(60);
  EXPECT_EQ(game::World::instance().eventProgress, 60);
  EXPECT_EQ(asked(), (Strings{"eventProgressed 60"}));
  EXPECT_FALSE(Npc::state().burstActive);
  progress(101);
  EXPECT_TRUE(Npc::state().burstActive);
  EXPECT_EQ(asked(), (Strings{"eventProgressed 101"}));
  progress(100);
  EXPECT_EQ(game::World::instance().eventProgress, 100);
  EXPECT_EQ(asked(), (Strings{"eventProgressed 100"}));
}

// -122 NPC_IMAGE_TIMER and 124 NPC_SAY name the NPC by its template.
TEST_F(MapDisplayTest, AnNpcTakesItsPicturesCountdownAndWords) {
  receive(-122, [](net::DataWriter& w) {
    w.writeShort(0);
    w.writeByte(3);
    for (int v : {501, -2, 503}) w.writeShort(v);
    w.writeByte(1);
    w.writeInt(45);
  });
  ASSERT_TRUE(npc()->images.has_value());
  EXPECT_EQ(*npc()->images, (std::vector<int32_t>{501, -2, 503}));
  EXPECT_EQ(npc()->imageIndex, 1);
  EXPECT_EQ(npc()->countdown, 45);

  // A template the map does not hold changes nothing.
  receive(-122, [](net::DataWriter& w) {
    w.writeShort(9);
    w.writeByte(1);
    w.writeShort(7);
    w.writeByte(0);
    w.writeInt(5);
  });
  EXPECT_EQ(npc()->countdown, 45);

  receive(124, [](net::DataWriter& w) {
    w.writeShort(0);
    w.writeUTF("Trời sắp mưa rồi");
  });
  EXPECT_TRUE(events.saw("characterSaid Trời sắp mưa rồi"));
  events.calls.clear();
  receive(124, [](net::DataWriter& w) {
    w.writeShort(9);
    w.writeUTF("Không ai nghe");
  });
  EXPECT_FALSE(events.saw("characterSaid"));
  EXPECT_EQ(exits_, 0);
}

}  // namespace
}  // namespace incomingtest

// The demo world's opening and zones, answered from each session's state: messages fed to the
// world as the fake server hands them over, the answers' commands and payloads checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/demo_session.h"
#include "tests/incoming/demo_zones.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {
namespace {

using Bytes = fixtures::FakeGameServer::Bytes;

// A message the client sends, on a session.
struct Sent {
  int session;
  int8_t command;
  Bytes payload;
};

Bytes shortBytes(int v) { return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}; }
// A position report on the ground at x; the pick-up of an item; the character choice.
Sent walk(int session, int x) {
  Bytes p{0};
  for (uint8_t b : shortBytes(x)) p.push_back(b);
  return {session, -7, p};
}
Sent pick(int session, int id) { return {session, -20, shortBytes(id)}; }
Sent layout(int session) { return {session, -28, {10}}; }
Sent choose(int session) { return {session, -38, {0, 0, 19, 237}}; }

class DemoZonesTest : public ::testing::Test {
 protected:
  DemoZonesTest() { addOpeningAndZones(state, {{2, flatLook()}}); }

  std::optional<DemoFrames> send(const Sent& s) {
    fixtures::FakeGameServer::Received m;
    m.command = s.command;
    m.payload = s.payload;
    m.session = s.session;
    return state.answer(m);
  }
  // The commands of the answer, or {999} for none.
  std::vector<int> commands(const Sent& s) {
    const std::optional<DemoFrames> frames = send(s);
    if (!frames) return {999};
    std::vector<int> out;
    for (const auto& f : *frames) out.push_back(f.command);
    return out;
  }

  DemoWorldState state;
};

const std::vector<int> kOpening{-5, -7, 54, -9, -12};
const std::vector<int> kNone{999};
// The pick-up's answer: the item, the big monster's template, the map left, the second zone,
// the skill keys.
const std::vector<int> kPickedUp{-20, 11, -22, -24, -113};

// The opening, step by step, for one session and then beside it a second: what each message
// brings.
TEST_F(DemoZonesTest, TheOpeningWaitsForAWalkAndPlaysOncePerSession) {
  struct Step {
    const char* what;
    Sent sent;
    std::vector<int> answer;
  };
  const int arrival = meadowMap().playerX;
  const Step steps[] = {
      {"a report where the player arrived", walk(1, arrival), kNone},
      {"a jump in place", {1, -7, {1, 0, static_cast<uint8_t>(arrival)}}, kNone},
      {"a pick-up before any drop", pick(1, kWorldDropId), kNone},
      {"the first walk", walk(1, arrival + 24), kOpening},
      {"the next walk", walk(1, arrival + 48), kNone},
      {"another item's pick-up", pick(1, kWorldDropId + 1), kNone},
      {"the drop's pick-up", pick(1, kWorldDropId), kPickedUp},
      {"a second pick-up of it", pick(1, kWorldDropId), kNone},
      // The second zone's layout: the visitor stands there, then the big monster strikes.
      {"the second zone's layout", layout(1), {-28, -5, 102}},
      {"a layout asked again", layout(1), kNone},
      // The second tab's session plays its own opening.
      {"tab 2's arrival report", walk(2, arrival), kNone},
      {"tab 2's first walk", walk(2, arrival - 24), kOpening},
      {"tab 1 walks on", walk(1, arrival + 96), kNone},
  };
  for (const Step& step : steps) EXPECT_EQ(commands(step.sent), step.answer) << step.what;
}

// Each scene follows the one before it at a pace a player sees: nothing of the fight comes at
// once with the visitor's arrival, the drop lies before its pick-up is answered, the zone
// changes after it, and the blow comes after the zone is seen.
TEST_F(DemoZonesTest, TheOpeningIsPaced) {
  const DemoFrames fight = *send(walk(1, 200));
  ASSERT_EQ(fight.size(), kOpening.size());
  EXPECT_EQ(fight[0].afterMs, 0);
  int total = 0;
  for (std::size_t i = 1; i < fight.size(); ++i) {
    EXPECT_GE(fight[i].afterMs, 300) << "scene " << i;
    total += fight[i].afterMs;
  }
  EXPECT_GE(total, 2500);
  const DemoFrames picked = *send(pick(1, kWorldDropId));
  EXPECT_GE(picked[0].afterMs, 500) << "the drop must be seen lying";
  EXPECT_GE(picked[1].afterMs, 500) << "the pick-up must be seen before the zone changes";
  const DemoFrames zone = *send(layout(1));
  EXPECT_EQ(zone[0].afterMs, 0);
  EXPECT_GE(zone.back().afterMs, 500) << "the big monster strikes a player who has seen it";
}

// The second zone is the market's meadow: the keeper, the draper and the smith, with the big
// monster and the meadow's exits; the visitor comes with its layout.
TEST_F(DemoZonesTest, BothZonesHoldTheMarketAndTheSecondTheBigMonster) {
  for (const int zone : {0, 1}) {
    const WorldMap map = demoZoneMap(zone);
    EXPECT_EQ(map.zone, zone);
    std::vector<int> npcs;
    for (const WorldNpc& n : map.npcs) npcs.push_back(n.templateId);
    EXPECT_EQ(npcs, (std::vector<int>{0, kMarketDraper, kMarketSmith})) << zone;
    int big = 0;
    for (const WorldMonster& m : map.monsters) big += m.big;
    EXPECT_EQ(big, zone == 1 ? 1 : 0) << zone;
    EXPECT_EQ(map.waypoints.size(), meadowExits().size()) << zone;
  }
  send(walk(1, 200));
  const DemoFrames picked = *send(pick(1, kWorldDropId));
  EXPECT_EQ(picked[3].payload, asFrame(mapInfo(demoZoneMap(1))).payload);
  EXPECT_EQ((*send(layout(1)))[1].payload, asFrame(visitorStands()).payload);
}

// The zone list counts the player in its zone; a zone change brings that zone's map (the big
// monster's template before the second), and the list follows it. The visitor, once come,
// stands in the zone entered; a drop that lies stays in the first zone.
TEST_F(DemoZonesTest, TheZoneListAndTheZoneChangesFollowTheSession) {
  const auto zoneOf = [&](int session) {
    const DemoFrames list = *send({session, 29, {}});
    EXPECT_EQ(list.size(), 1u);
    return list[0].payload;
  };
  EXPECT_EQ(zoneOf(1), asFrame(zoneList(0)).payload);
  EXPECT_EQ(commands({1, 21, {1}}), (std::vector<int>{11, -22, -24}));
  EXPECT_EQ(zoneOf(1), asFrame(zoneList(1)).payload);
  EXPECT_EQ(zoneOf(2), asFrame(zoneList(0)).payload) << "each session its own zone";
  // Before the opening nobody comes with the layout: the scripts answer it.
  EXPECT_EQ(commands(layout(1)), kNone);
  const DemoFrames back = *send({1, 21, {0}});
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].payload, asFrame(mapInfo(demoZoneMap(0))).payload);

  // The opening's drop lies; a trip to the second zone and back finds it still there.
  send(walk(1, 200));
  EXPECT_EQ(commands({1, 21, {1}}), (std::vector<int>{11, -22, -24}));
  EXPECT_EQ(commands(layout(1)), (std::vector<int>{-28, -5}));
  EXPECT_EQ(commands(pick(1, kWorldDropId)), kNone) << "the drop lies in the first zone";
  EXPECT_EQ((*send({1, 21, {0}}))[1].payload, asFrame(mapInfo(demoZoneMap(0, true))).payload);
  EXPECT_EQ(commands(layout(1)), (std::vector<int>{-28, -5}));
  EXPECT_EQ(commands(pick(1, kWorldDropId)), kPickedUp);

  // Zones the meadow lacks and the client's -1 are not answered.
  for (const uint8_t zone : {uint8_t{2}, uint8_t{0xFF}})
    EXPECT_EQ(commands({1, 21, {zone}}), kNone);
  EXPECT_EQ(commands({1, 21, {}}), kNone);
}

// A new character choice on the same session: a drop that lay is gone with its map, so the
// opening plays again; once over, the visitor stands in the meadow entered and the big monster
// does not strike again.
TEST_F(DemoZonesTest, ANewCharacterChoiceKeepsWhatTheOpeningDid) {
  send(walk(1, 200));
  EXPECT_EQ(send(choose(1)), std::nullopt) << "the scripts answer the choice";
  EXPECT_EQ(commands(walk(1, 200)), kOpening);
  EXPECT_EQ(commands(pick(1, kWorldDropId)), kPickedUp);
  send(choose(1));
  EXPECT_EQ(commands(layout(1)), (std::vector<int>{-28, -5}));
  EXPECT_EQ(commands(walk(1, 300)), kNone);
  EXPECT_EQ(commands(layout(1)), kNone);
}

// "Đổi cờ": the flags on offer, the player's flag raised, and the picture the client asks for
// it.
TEST_F(DemoZonesTest, TheFlagsAreOfferedRaisedAndPictured) {
  const int32_t hero = WorldCharacter{}.id;
  struct Case {
    Bytes request;
    std::optional<Bytes> answer;
  };
  const Case cases[] = {
      {{0}, asFrame(flagChoices(demoFlagRows())).payload},
      {{1, 2}, asFrame(characterFlag(hero, 2)).payload},
      {{2, 2}, asFrame(flagPicture(2, kDemoFlagImage)).payload},
      {{1, 0}, asFrame(characterFlag(hero, 0)).payload},
      {{1, static_cast<uint8_t>(demoFlagRows().size())}, std::nullopt},
      {{1}, std::nullopt},
      {{7, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<DemoFrames> got = send({1, -103, c.request});
    ASSERT_EQ(got.has_value(), c.answer.has_value()) << int(c.request[0]);
    if (got) {
      ASSERT_EQ(got->size(), 1u);
      EXPECT_EQ((*got)[0].payload, *c.answer) << int(c.request[0]);
    }
  }
}

}  // namespace
}  // namespace incomingtest

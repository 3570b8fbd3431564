// The dispatcher fuzz target's seeds of a loaded map: the fuzz target stands in the world
// scenario's map (enterMeadowMap) before each input, and these recorded sessions bring the
// other characters, the fights, the player's own state and the second dispatcher's character
// commands. Each seed is replayed here the same way; the committed seed files are the same
// bytes (CLIENT_WRITE_FUZZ_SEEDS=1 writes them again after the builders changed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/meadow_model_seed.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/world.h"

namespace incomingtest {
namespace {

// Builds four named sessions of server messages, turns them into fuzz input and replays each one,
// first as built and then as committed. Three of them start from the same two arrivals, since
// their later messages name these characters by id. The world is a shared singleton, so characters
// and monsters are cleared at set points to keep one replay from passing on what another left. A
// changed session changes the bytes, and the committed file must then be written again.
constexpr int32_t kFirst = 6201;
constexpr int32_t kSecond = 6202;

// Two arrivals that differ in how they enter: the first with arrival 1 from near the top of the
// map (y 10), the second with arrival 2, on a mount and 80 pixels to the right of the default x.
std::vector<net::Message> twoArrivals() {
  std::vector<net::Message> m;
  OtherCharacter ship;
  ship.id = kFirst;
  ship.arrival = 1;
  ship.y = 10;
  ship.partId4 = 201;
  m.push_back(characterArrives(ship));
  OtherCharacter ground;
  ground.id = kSecond;
  ground.x = 280;
  ground.arrival = 2;
  ground.mount = 347;
  m.push_back(characterArrives(ground));
  return m;
}

// The order matters: both characters must be present for the messages about them, so the death,
// the travel and the leaving come last. One character has left at the end, which is why the test
// does not expect two here.
std::vector<net::Message> arrivalsAndLeaving() {
  std::vector<net::Message> m = twoArrivals();
  m.push_back(characterWalks(kFirst, 230, 360));
  m.push_back(characterChat(kSecond, "Ai đi chợ?"));
  // One message for both characters: a count of 2, then an id, a point and a number for each.
  m.push_back(messageOf(18, [](net::DataWriter& w) {
    w.writeByte(2);
    for (int32_t id : {kFirst, kSecond}) {
      w.writeInt(id);
      w.writeShort(240);
      w.writeShort(360);
      w.writeInt(600);
    }
  }));
  m.push_back(messageOf(-64, [](net::DataWriter& w) {
    w.writeInt(kSecond);
    w.writeByte(230);
  }));
  m.push_back(messageOf(-61, [](net::DataWriter& w) {
    w.writeInt(kFirst);
    w.writeInt(-2);
  }));
  m.push_back(messageOf(-90, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kFirst);
    for (int part : {-1, 12, -1}) w.writeShort(part);
    w.writeByte(1);
  }));
  m.push_back(messageOf(-73, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(0);
  }));
  m.push_back(characterDies(kSecond, 270, 360));
  m.push_back(charTravelEffect(kFirst, 3));
  m.push_back(characterLeaves(kSecond));
  return m;
}

// The player is among the targets, under the id that the world session gives it. Nothing here may
// take a character off the map: the test expects both to be there afterwards.
std::vector<net::Message> fights() {
  std::vector<net::Message> m = twoArrivals();
  const int32_t me = WorldCharacter{}.id;
  m.push_back(characterSkillOnMonstersAndCharacters(kFirst, 1, {0, 1}, {kSecond, me}));
  m.push_back(characterSkillOnCharacters(kSecond, 1, {kFirst, me}, 40));
  m.push_back(characterSkillOnMonsters(kSecond, 1, {1, 0}));
  m.push_back(characterHit(kFirst, 500, 60, true));
  // Holds monster 0 for 4 seconds, the player for 3 and the second character for 2, so both hold
  // lists have entries.
  m.push_back(skillUsedWithHolds(kFirst, 1, {{0, 4}}, {{me, 3}, {kSecond, 2}}));
  m.push_back(messageOf(-45, [&](net::DataWriter& w) {
    w.writeByte(4);
    w.writeInt(kSecond);
    w.writeShort(1);
    w.writeShort(1500);
  }));
  m.push_back(messageOf(-45, [&](net::DataWriter& w) {
    w.writeByte(21);
    w.writeInt(kFirst);
    w.writeShort(26);
    for (int v : {250, 340, 5, 2}) w.writeShort(v);
    w.writeByte(1);
    w.writeByte(2);
    w.writeByte(0);
    w.writeByte(1);
    w.writeByte(1);
    w.writeInt(me);
    w.writeByte(0);
    w.writeByte(0);
  }));
  m.push_back(messageOf(62, [&](net::DataWriter& w) { w.writeInt(kFirst); }));
  m.push_back(messageOf(64, [&](net::DataWriter& w) { w.writeInt(kFirst); }));
  m.push_back(messageOf(58, [&](net::DataWriter& w) {
    w.writeInt(kFirst);
    w.writeShort(300);
    w.writeShort(360);
    w.writeInt(kSecond);
  }));
  m.push_back(messageOf(84, [&](net::DataWriter& w) {
    w.writeInt(kSecond);
    w.writeShort(260);
    w.writeShort(360);
  }));
  return m;
}

// Messages about the player alone, so no other character has to arrive first.
std::vector<net::Message> playerState() {
  std::vector<net::Message> m;
  m.push_back(messageOf(-3, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeInt(1200);
  }));
  // A negative amount, so the signed reading is covered as well.
  m.push_back(messageOf(95, [](net::DataWriter& w) { w.writeInt(-500); }));
  m.push_back(messageOf(-2, [](net::DataWriter& w) { w.writeInt(300); }));
  m.push_back(messageOf(-1, [](net::DataWriter& w) { w.writeInt(300); }));
  m.push_back(messageOf(19, [](net::DataWriter& w) {
    w.writeShort(-1);
    w.writeShort(7);
  }));
  // The death comes first, so that the revival finds a dead player.
  m.push_back(playerDies(150, 360));
  m.push_back(revive());
  return m;
}

// Character commands of the second dispatcher. As in the fights, both characters must still be on
// the map at the end.
std::vector<net::Message> secondDispatcher() {
  std::vector<net::Message> m = twoArrivals();
  const int32_t me = WorldCharacter{}.id;
  m.push_back(charEffectAdd(kFirst, 77));
  m.push_back(messageOf(-124, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeByte(32);
    w.writeInt(kSecond);
    w.writeInt(kFirst);
  }));
  // The same command in its other shape: with 1 as the second byte no ids follow, while the
  // message before, with 0 there, names two characters.
  m.push_back(messageOf(-124, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeByte(40);
    w.writeByte(0);
  }));
  m.push_back(messageOf(-123, [&](net::DataWriter& w) {
    w.writeInt(kFirst);
    w.writeByte(40);
  }));
  m.push_back(messageOf(-115, [](net::DataWriter& w) {
    w.writeUTF("Gom đá");
    w.writeShort(3);
    w.writeShort(10);
    w.writeShort(30);
  }));
  m.push_back(messageOf(31, [&](net::DataWriter& w) {
    w.writeInt(me);
    w.writeByte(1);
    w.writeShort(5002);
  }));
  m.push_back(messageOf(52, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kSecond);
    w.writeShort(260);
    w.writeShort(360);
  }));
  m.push_back(messageOf(123, [&](net::DataWriter& w) {
    w.writeInt(kFirst);
    w.writeShort(100);
    w.writeShort(360);
    w.writeByte(3);
  }));
  m.push_back(messageOf(125, [&](net::DataWriter& w) {
    w.writeByte(6);
    w.writeInt(kSecond);
  }));
  return m;
}

// The names identify the committed seeds, and the test also picks its character check by name, so
// a renamed session needs both changed.
std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds() {
  const std::pair<const char*, fuzzseeds::Session> parts[] = {
      {"world-arrivals", &arrivalsAndLeaving},
      {"world-fights", &fights},
      {"world-player", &playerState},
      {"world-controller2", &secondDispatcher},
  };
  return fuzzseeds::build(parts);
}

class CharFuzzSeedTest : public fuzzseeds::MeadowModelSeedTest {
 protected:
  // Without this, characters of an earlier replay could add to the count of two that the test
  // expects.
  void clearBeforeSeed() override { game::World::instance().characters.clear(); }
};

TEST_F(CharFuzzSeedTest, EverySeedEntersTheMapBeforeItsCharacterMessages) {
  for (const auto& [name, bytes] : seeds()) {
    SCOPED_TRACE(name);
    // The fuzz runs keep their inputs under 4096 bytes.
    EXPECT_LT(bytes.size(), 4096u);
    replay(bytes);
    // The monster count of the meadow shows that the map was really entered, not just that the
    // bytes were accepted.
    EXPECT_EQ(game::World::instance().monsters.size(), meadowMap().monsters.size());
    EXPECT_EQ(game::Char::player().name, WorldCharacter{}.name);
    if (name == "world-fights" || name == "world-controller2") {
      // Checked for the two sessions that bring both characters and keep them.
      EXPECT_EQ(game::World::instance().characters.size(), 2u);
    }
    const std::vector<uint8_t> stored = fuzzseeds::committed(name, bytes);
    // A missing seed ends the test here, since there would be nothing to replay.
    ASSERT_FALSE(stored.empty()) << "no committed seed " << name;
    // The committed seed enters a map as well.
    game::World::instance().monsters.clear();
    replay(stored);
    // The monsters were cleared before this replay, so the count has to come from the stored bytes
    // and not from the built ones.
    EXPECT_EQ(game::World::instance().monsters.size(), meadowMap().monsters.size());
  }
}

}  // namespace
}  // namespace incomingtest

// The dispatcher fuzz target's seeds of the map's smaller events that no recorded session
// brings: the monsters' states and blows, items on the ground, what the map shows, the play
// screens and the pictures the server pushes. Each is replayed in the world scenario's map as
// the fuzz target stands in it; the committed seed files are the same bytes
// (CLIENT_WRITE_FUZZ_SEEDS=1 writes them again after the builders changed).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/meadow_model_seed.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/items/map_item.h"
#include "world/map/bg_item.h"
#include "world/monsters/grumo.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace incomingtest {
namespace {

constexpr int32_t kPlayer = WorldCharacter{}.id;
constexpr int32_t kPasserBy = 6411;
constexpr int32_t kStoneBoss = 6420;

OtherCharacter passerBy() {
  OtherCharacter c;
  c.id = kPasserBy;
  c.name = "Lục Bình";
  c.x = 280;
  return c;
}

net::Message twoBytes(int command, int a, int b) {
  return messageOf(command, [&](net::DataWriter& w) {
    w.writeByte(a);
    w.writeByte(b);
  });
}

// The meadow's two monsters: elite, marked, held, hit, one dying and coming back, the other
// striking the player and a passer-by; a summoned companion attacks; the letter creature comes
// and goes.
std::vector<net::Message> monsterStates() {
  std::vector<net::Message> m;
  m.push_back(characterArrives(passerBy()));
  m.push_back(twoBytes(-75, 0, 1));
  m.push_back(messageOf(-112, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeShort(kWorldSlashImage);
  }));
  m.push_back(messageOf(-84, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(1200);
  }));
  for (const int command : {81, 82, 85}) m.push_back(twoBytes(command, 1, 1));
  m.push_back(messageOf(-11, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeNum(40);
    w.writeInt(5);
  }));
  m.push_back(messageOf(-10, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(kPasserBy);
    w.writeNum(700);
    w.writeInt(90);
  }));
  m.push_back(monsterDie(1, 900, {}));
  m.push_back(messageOf(-13, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeByte(1);
    w.writeNum(900);
  }));
  m.push_back(messageOf(74, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(91);
    w.writeShort(0);
    w.writeShort(250);
    w.writeShort(360);
  }));
  m.push_back(messageOf(-95, [](net::DataWriter& w) {  // the player's companion arrives
    w.writeByte(0);
    w.writeInt(kPlayer);
    w.writeShort(0);
    w.writeNum(300);
  }));
  m.push_back(messageOf(83, [](net::DataWriter& w) {
    w.writeInt(kPlayer);
    w.writeByte(1);
  }));
  for (const int step : {1, 2})
    m.push_back(messageOf(-85, [&](net::DataWriter& w) { w.writeByte(step); }));
  return m;
}

// An item put down, one a passer-by drops and picks up again, one removed, and the player's
// own drop from the bag.
std::vector<net::Message> groundItems() {
  std::vector<net::Message> m;
  m.push_back(characterArrives(passerBy()));
  m.push_back(messageOf(68, [](net::DataWriter& w) {
    w.writeShort(81);
    w.writeShort(0);
    w.writeShort(160);
    w.writeShort(360);
    w.writeInt(-1);
  }));
  m.push_back(messageOf(-14, [](net::DataWriter& w) {
    w.writeInt(kPasserBy);
    w.writeShort(82);
    w.writeShort(0);
    w.writeShort(300);
    w.writeShort(360);
  }));
  m.push_back(messageOf(-19, [](net::DataWriter& w) {
    w.writeShort(82);
    w.writeInt(kPasserBy);
  }));
  m.push_back(messageOf(-21, [](net::DataWriter& w) { w.writeShort(81); }));
  m.push_back(bagItems({{0, 1}, {2, 2}}));
  m.push_back(messageOf(-18, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeShort(83);
    w.writeShort(140);
    w.writeShort(360);
  }));
  return m;
}

// What the map and the player's numbers show: a loading step, the NPC's aura, pictures and
// words, an effect, the event's progress, the travel list, the dragon coming and going, the
// stamina, the level names and the worn items.
std::vector<net::Message> mapDisplay() {
  std::vector<net::Message> m;
  m.push_back(net::Message(39, {}));
  m.push_back(messageOf(-23, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeShort(4);
  }));
  m.push_back(messageOf(-122, [](net::DataWriter& w) {
    w.writeShort(0);
    w.writeByte(2);
    w.writeShort(kWorldSlashImage);
    w.writeShort(kWorldBurstImage);
    w.writeByte(1);
    w.writeInt(30);
  }));
  m.push_back(messageOf(124, [](net::DataWriter& w) {
    w.writeShort(0);
    w.writeUTF("Trời sắp mưa rồi.");
  }));
  m.push_back(messageOf(113, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeByte(40);
    w.writeShort(200);
    w.writeShort(340);
    w.writeShort(-1);
  }));
  m.push_back(messageOf(-117, [](net::DataWriter& w) { w.writeByte(60); }));
  m.push_back(messageOf(-91, [](net::DataWriter& w) {
    w.writeByte(2);
    for (const char* text : {"Làng Sen", "Gần suối", "Núi Mây", "Xa lắm"}) w.writeUTF(text);
  }));
  m.push_back(messageOf(-83, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(meadowMap().mapId + 1);
    w.writeShort(1);
    w.writeByte(0);
    w.writeInt(kPasserBy);
    w.writeUTF("Lục Bình");
    w.writeShort(300);
    w.writeShort(300);
    w.writeByte(0);
  }));
  m.push_back(messageOf(-83, [](net::DataWriter& w) { w.writeByte(1); }));
  m.push_back(messageOf(-69, [](net::DataWriter& w) { w.writeShort(1000); }));
  m.push_back(messageOf(-68, [](net::DataWriter& w) { w.writeShort(640); }));
  m.push_back(messageOf(-41, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeUTF("Tân binh");
    w.writeUTF("Lão luyện");
  }));
  m.push_back(messageOf(-37, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(6);
    w.writeByte(0);
  }));
  return m;
}

// The play screens beside the world: a trip, the lucky draw and its result, the card
// collection, the bean tree's menu, the automation's permission and the big boss's move.
std::vector<net::Message> playScreens() {
  std::vector<net::Message> m;
  m.push_back(messageOf(-105, [](net::DataWriter& w) {
    w.writeShort(5);
    w.writeByte(0);
  }));
  m.push_back(messageOf(-127, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(2);
    w.writeShort(kWorldSlashImage);
    w.writeShort(kWorldBurstImage);
    w.writeByte(0);
    w.writeInt(1000);
    w.writeShort(3);
  }));
  m.push_back(messageOf(-127, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeShort(kWorldBurstImage);
  }));
  m.push_back(messageOf(127, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(1);
    w.writeShort(7);                 // card id
    w.writeShort(kWorldSlashImage);  // icon
    w.writeByte(0);                  // kind
    w.writeByte(1);                  // amount
    w.writeByte(5);                  // goal
    w.writeByte(0);                  // a monster's card
    w.writeShort(0);                 // monster template
    w.writeUTF("Chuột đồng");
    w.writeUTF("Hay ăn vụng lúa");
    w.writeByte(1);  // level
    w.writeByte(0);  // in use
    w.writeByte(1);  // options
    w.writeByte(6);
    w.writeShort(20);
    w.writeByte(1);
  }));
  m.push_back(messageOf(127, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeShort(7);
    w.writeByte(1);
  }));
  m.push_back(messageOf(-34, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeUTF("Hái đậu");
    w.writeUTF("Nâng cấp");
  }));
  m.push_back(messageOf(-116, [](net::DataWriter& w) { w.writeByte(1); }));
  m.push_back(messageOf(101, [](net::DataWriter& w) {
    w.writeByte(3);
    w.writeShort(400);
    w.writeShort(360);
  }));
  return m;
}

// The pictures and frame lists the server pushes: background sizes, templates and a picture,
// an effect's data asked for by the effect the map plays, a bag's and a clan picture's frames.
std::vector<net::Message> pushedPictures() {
  const std::vector<uint8_t> png = smallImagePng(4, 4, {40, 160, 60, 255});
  std::vector<net::Message> m;
  m.push_back(messageOf(-93, [](net::DataWriter& w) {
    w.writeShort(2);
    w.writeByte(3);
    w.writeByte(5);
  }));
  m.push_back(messageOf(-31, [](net::DataWriter& w) {
    w.writeShort(1);
    w.writeShort(40);
    w.writeByte(2);
    w.writeShort(-6);
    w.writeShort(8);
    w.writeByte(1);
    w.writeByte(1);
    w.writeByte(2);
  }));
  m.push_back(messageOf(-32, [&](net::DataWriter& w) {
    w.writeShort(40);
    w.writeInt(static_cast<int32_t>(png.size()));
    w.write(std::span<const uint8_t>(png));
  }));
  m.push_back(messageOf(113, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeByte(40);
    w.writeShort(200);
    w.writeShort(340);
  }));
  m.push_back(messageOf(-66, [&](net::DataWriter& w) {
    w.writeShort(40);
    w.writeInt(0);  // no frame data
    w.writeByte(0);
    w.writeInt(static_cast<int32_t>(png.size()));
    w.write(std::span<const uint8_t>(png));
  }));
  m.push_back(messageOf(-63, [](net::DataWriter& w) {
    w.writeByte(200);
    w.writeByte(2);
    w.writeShort(1);
    w.writeShort(2);
    w.writeShort(77);
    w.writeInt(70001);
    w.writeInt(70002);
  }));
  m.push_back(messageOf(-62, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(1);
    w.writeShort(5);
    w.writeShort(9);
    w.writeInt(500);
  }));
  return m;
}

// Attacks of other characters, which play skill animations: the handshake comes first (its
// versions, the general data with the animations, the maps, skills and items: the tables
// load once every version is the server's), then a passer-by's skills on the
// monsters and the player, the player's sworn target, the stone boss's strike and a monster's
// template.
std::vector<net::Message> attacks() {
  std::vector<net::Message> m;
  m.push_back(versionMessage(1, 2, 3, 4));
  m.push_back(generalData(1, flatLook()));
  m.push_back(gameData(6, mapBlock(2)));
  m.push_back(gameData(7, skillBlock(3, kWorldSkillId)));
  for (int kind : kItemKinds) m.push_back(gameData(8, itemPart(4, kind)));
  m.push_back(characterArrives(passerBy()));
  OtherCharacter boss;
  boss.id = kStoneBoss;
  boss.clanId = game::Grumo::kClanId;
  boss.name = "Lão Đá";
  boss.x = 420;
  m.push_back(characterArrives(boss));
  m.push_back(characterSkillOnMonsters(kPasserBy, 0, {0}));
  m.push_back(characterSkillOnMonstersAndCharacters(kPasserBy, 0, {1}, {kPlayer}));
  m.push_back(characterSkillOnCharacters(kPasserBy, 0, {kPlayer}, 30));
  m.push_back(messageOf(63, [](net::DataWriter& w) { w.writeInt(kPasserBy); }));
  m.push_back(messageOf(51, [](net::DataWriter& w) {
    w.writeInt(kStoneBoss);
    w.writeByte(0);
    w.writeShort(140);
    w.writeShort(360);
    w.writeByte(1);
    w.writeInt(kPlayer);
    w.writeInt(25);
  }));
  m.push_back(monsterTemplate(0, flatLook()));
  return m;
}

// The fuzz target reads the amounts of an input of even length as ints, as these seeds are
// written: an odd seed gets a last byte that makes no message.
fuzzseeds::Seeds seeds() {
  const std::pair<const char*, fuzzseeds::Session> parts[] = {
      {"world-monster-states", &monsterStates},   {"world-ground-items", &groundItems},
      {"world-map-display", &mapDisplay},         {"world-play-screens", &playScreens},
      {"world-pushed-pictures", &pushedPictures}, {"world-attacks", &attacks},
  };
  fuzzseeds::Seeds out = fuzzseeds::build(parts);
  for (auto& [name, bytes] : out)
    if (bytes.size() % 2 != 0) bytes.push_back(0);  // no message: the length alone
  return out;
}

using MapLifeFuzzSeedTest = fuzzseeds::MeadowModelSeedTest;

TEST_F(MapLifeFuzzSeedTest, EverySeedReachesItsHandlersInTheMap) {
  expectEverySeed(seeds(), [](const std::string& name) {
    game::World& world = game::World::instance();
    game::Char& player = game::Char::player();
    if (name == "world-monster-states") {
      ASSERT_GE(world.monsters.size(), 2u);
      EXPECT_EQ(world.monsters[0]->eliteLevel, 1);
      EXPECT_EQ(world.monsters[0]->maxHp, 1200);
      EXPECT_TRUE(world.monsters[1]->rooted);
      // Back from the dead with its hit points.
      EXPECT_EQ(world.monsters[1]->status, game::Monster::kWalking);
      EXPECT_EQ(world.monsters[1]->hp, 900);
      EXPECT_TRUE(player.ownMonster.lock());
    } else if (name == "world-ground-items") {
      // The player's drop lies on the ground; the removed one and the one picked up do not.
      bool dropped = false;
      for (const auto& item : world.mapItems) {
        EXPECT_NE(item->mapItemId, 81);
        dropped = dropped || item->mapItemId == 83;
      }
      EXPECT_TRUE(dropped);
    } else if (name == "world-map-display") {
      EXPECT_EQ(player.maxStamina, 1000);
      EXPECT_EQ(player.stamina, 640);
      ASSERT_TRUE(player.levelNames);
      EXPECT_EQ(player.levelNames->size(), 2u);
      EXPECT_EQ(game::World::instance().eventProgress, 60);
    } else if (name == "world-attacks") {
      EXPECT_FALSE(game::GameData::state().skillPaints.empty());
      ASSERT_FALSE(game::GameData::state().monsterTemplates.empty());
      EXPECT_TRUE(game::GameData::state().monsterTemplates[0]->data);
    } else if (name == "world-play-screens") {
      EXPECT_TRUE(world.autoFunctionAllowed);
    } else {
      EXPECT_FALSE(game::BgItem::state().imageTable.empty());
    }
  });
}

}  // namespace
}  // namespace incomingtest
